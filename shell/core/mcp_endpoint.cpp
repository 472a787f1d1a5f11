#include "mcp_endpoint.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files.h"

namespace tessary {
namespace {

constexpr auto kListenerPause = std::chrono::milliseconds(40);
constexpr int kBacklog = 128;

}  // namespace

std::string mcp_request_script(std::uint64_t id, const std::string& body) {
  // The page's own world cannot reach the bridge's world, so a page without
  // a handler is told apart by the script's value rather than by an
  // mcp_reply call from the page.
  std::string literal = nlohmann::json(lossy_utf8(body)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string number = std::to_string(id);
  return "window.__tessaryMCP ? (window.__tessaryMCP(" + number + ", " + literal + "), true) : false";
}

HttpResponse mcp_not_ready_response(const std::string& body) {
  auto message = nlohmann::json::parse(body, nullptr, false);
  if (!message.is_object()) return {202, "", "", ""};
  auto id = message.find("id");
  if (id == message.end() || id->is_null()) return {202, "", "", ""};
  nlohmann::json error = {{"code", -32000}, {"message", kMcpNotReady}};
  // Members sort into the order error, id, jsonrpc.
  nlohmann::json answer = {{"error", error}, {"id", *id}, {"jsonrpc", "2.0"}};
  return {200, "application/json", "", answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

McpEndpoint::McpEndpoint(McpSettings settings, McpPage& page, McpLimits limits)
    : page_(page), limits_(limits), settings_(settings) {}

McpEndpoint::~McpEndpoint() { stop(); }

McpSettings McpEndpoint::settings() const {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  return settings_;
}

void McpEndpoint::set_settings(const McpSettings& settings) {
  std::lock_guard<std::mutex> lock(settingsMutex_);
  settings_ = settings;
}

nlohmann::json McpEndpoint::settings_answer() const {
  McpSettings settings = this->settings();
  std::lock_guard<std::mutex> lock(statusMutex_);
  return mcp_settings_answer(settings, status_.error, status_.listening);
}

void McpEndpoint::set_status(Status status) {
  std::lock_guard<std::mutex> lock(statusMutex_);
  status_ = std::move(status);
}

void McpEndpoint::start() {
  std::lock_guard<std::mutex> serialised(startMutex_);
  // A new generation tells the running listener to close its socket.
  std::uint64_t generation = ++generation_;
  std::optional<std::thread> old;
  {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    old.swap(listener_);
  }
  if (old) old->join();
  boundPort_ = 0;

  McpSettings settings = this->settings();
  if (!settings.enabled) return set_status({false, std::nullopt});

  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return set_status({false, std::string(std::strerror(errno))});
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);  // past TIME_WAIT, never a second listener
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(settings.port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, kBacklog) != 0) {
    int code = errno;
    close(fd);
    if (code == EADDRINUSE) {
      return set_status({false, "Η θύρα " + std::to_string(settings.port) +
                                    " χρησιμοποιείται ήδη (από άλλη εφαρμογή;)"});
    }
    return set_status({false, std::string(std::strerror(code))});
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    int code = errno;
    close(fd);
    return set_status({false, std::string(std::strerror(code))});
  }
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) boundPort_ = ntohs(address.sin_port);

  set_status({true, std::nullopt});
  std::lock_guard<std::mutex> lock(listenerMutex_);
  listener_.emplace([this, fd, generation] { listen(fd, generation); });
}

// Waits at most one pause for a connection: an arriving request is taken at
// once, and the generation is still checked every pause.
void McpEndpoint::listen(int socket, std::uint64_t generation) {
  while (generation_.load() == generation) {
    int connection = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      pollfd waiting{socket, POLLIN, 0};
      poll(&waiting, 1, static_cast<int>(kListenerPause.count()));
      continue;
    }
    {
      std::lock_guard<std::mutex> lock(connectionsMutex_);
      if (static_cast<int>(connections_.size()) >= limits_.connections) {
        close(connection);
        continue;
      }
      connections_.insert(connection);
    }
    std::thread([this, connection] {
      serve(connection);
      connection_ended(connection);
    }).detach();
  }
  close(socket);
}

void McpEndpoint::connection_ended(int connection) {
  std::lock_guard<std::mutex> lock(connectionsMutex_);
  close(connection);
  connections_.erase(connection);
  connectionsEnded_.notify_all();
}

void McpEndpoint::reply(std::uint64_t id, McpReply reply) {
  Channel channel;
  {
    std::lock_guard<std::mutex> lock(waitingMutex_);
    auto found = waiting_.find(id);
    if (found == waiting_.end()) return;  // timed out, or never sent
    channel = found->second;
    waiting_.erase(found);
  }
  channel->set_value(std::move(reply));
}

void McpEndpoint::stop() {
  std::lock_guard<std::mutex> serialised(startMutex_);
  ++generation_;
  std::optional<std::thread> old;
  {
    std::lock_guard<std::mutex> lock(listenerMutex_);
    old.swap(listener_);
  }
  if (old) old->join();
  set_status({false, std::nullopt});
  // Connections still reading are cut off, and requests waiting for the page
  // get the not-ready answer at once; again until every connection is done,
  // since one may have begun to wait meanwhile.
  std::unique_lock<std::mutex> lock(connectionsMutex_);
  while (!connections_.empty()) {
    for (int connection : connections_) shutdown(connection, SHUT_RD);
    lock.unlock();
    std::map<std::uint64_t, Channel> waiting;
    {
      std::lock_guard<std::mutex> hold(waitingMutex_);
      waiting.swap(waiting_);
    }
    for (auto& entry : waiting) entry.second->set_value({McpReply::Missing, {}});
    lock.lock();
    connectionsEnded_.wait_for(lock, kListenerPause, [this] { return connections_.empty(); });
  }
}

}  // namespace tessary
