// One connection of the MCP endpoint: read the request within the time
// limit, check who sent it, forward it to the page and write the answer.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "files.h"
#include "mcp_endpoint.h"
#include "mcp_rules.h"

namespace tessary {
namespace {

using Clock = std::chrono::steady_clock;

struct Request {
  HttpRequestHead head;
  std::string body;
};

// Waits for bytes until the deadline; false on time-out or failure.
bool readable(int fd, Clock::time_point deadline) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd poll_fd{fd, POLLIN, 0};
    int ready = poll(&poll_fd, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// Appends one chunk; false when the peer closed, the read failed or the
// deadline passed.
bool read_chunk(int fd, std::string& into, Clock::time_point deadline) {
  if (!readable(fd, deadline)) return false;
  char chunk[kHttpChunk];
  ssize_t count;
  do {
    count = recv(fd, chunk, sizeof chunk, 0);
  } while (count < 0 && errno == EINTR);
  if (count <= 0) return false;
  into.append(chunk, static_cast<std::size_t>(count));
  return true;
}

// The request, or none when the connection is to be closed without an answer.
std::optional<Request> read_request(int fd, Clock::time_point deadline) {
  std::string buffer;
  std::size_t end = std::string::npos;
  while (end == std::string::npos) {
    std::size_t searched = buffer.size();
    if (!read_chunk(fd, buffer, deadline)) return std::nullopt;
    end = head_end(buffer, searched);
    if (end == std::string::npos && buffer.size() > kHttpLargestHead) return std::nullopt;
  }
  Request request;
  request.head = parse_request_head(std::string_view(buffer).substr(0, end));
  auto length = request_body_length(request.head);
  if (!length) return std::nullopt;
  request.body = buffer.substr(end + 4);
  while (request.body.size() < *length) {
    if (!read_chunk(fd, request.body, deadline)) return std::nullopt;
  }
  request.body.resize(*length);  // bytes past the length are ignored
  return request;
}

void send_all(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t count = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // the peer left, or the send timed out
    sent += static_cast<std::size_t>(count);
  }
}

// After the answer, what the client still sends is read and dropped for a
// moment, so that closing does not reset the connection under its reading.
void finish(int fd) {
  shutdown(fd, SHUT_WR);
  auto deadline = Clock::now() + std::chrono::milliseconds(500);
  std::string ignored;
  for (int chunks = 0; chunks < 64 && read_chunk(fd, ignored, deadline); ++chunks) ignored.clear();
}

}  // namespace

void McpEndpoint::serve(int connection) {
  timeval limit{};
  limit.tv_sec = static_cast<long>(limits_.receive.count() / 1000);
  limit.tv_usec = static_cast<long>((limits_.receive.count() % 1000) * 1000);
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);

  auto request = read_request(connection, Clock::now() + limits_.receive);
  if (!request) return;
  send_all(connection, response_text(answer(request->head, request->body)));
  finish(connection);
}

HttpResponse McpEndpoint::answer(const HttpRequestHead& head, const std::string& body) {
  auto origin = head.header("origin");
  if (origin && !mcp_origin_allowed(*origin)) return {403, "text/plain", "", "Forbidden origin"};
  auto host = head.header("host");
  if (!host || !mcp_host_allowed(*host, bound_port())) return {403, "text/plain", "", "Forbidden host"};
  if (head.path != "/" && head.path != "/mcp") return {404, "text/plain", "", "Not found"};
  if (head.method != "POST") return {405, "", "Allow: POST", ""};
  return forward(lossy_utf8(body));
}

HttpResponse McpEndpoint::forward(const std::string& body) {
  std::uint64_t id = nextId_++;
  auto channel = std::make_shared<std::promise<McpReply>>();
  std::future<McpReply> answered = channel->get_future();
  {
    std::lock_guard<std::mutex> lock(waitingMutex_);
    waiting_[id] = channel;
  }
  page_.evaluate_in_main(mcp_request_script(id, body), [this, id] { reply(id, {McpReply::Missing, {}}); });

  std::optional<McpReply> got;
  if (answered.wait_for(limits_.reply) == std::future_status::ready) got = answered.get();
  {
    std::lock_guard<std::mutex> lock(waitingMutex_);
    waiting_.erase(id);  // whatever happened: a late reply finds nothing
  }
  if (got && got->kind == McpReply::Text) return {200, "application/json", "", got->text};
  if (got && got->kind == McpReply::Nothing) return {202, "", "", ""};
  return mcp_not_ready_response(body);
}

}  // namespace tessary
