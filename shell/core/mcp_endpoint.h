#pragma once
// The MCP endpoint: a loopback HTTP listener that hands each JSON-RPC message
// to the page in the "main" window and returns the page's answer. The shell
// does not read the protocol; when the page cannot answer, the endpoint
// answers with a JSON-RPC error of its own.
//
// Threads: one listener per start (it waits for connections at most 40 ms
// at a time, so that a restart needs no wake-up), one thread per connection. Each piece of shared state has its
// own mutex, held only to read, insert, remove or swap.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "http_message.h"
#include "mcp_settings.h"

namespace tessary {

// The "main" window as the endpoint reaches it. Called from connection
// threads; the implementation moves the work to the window's thread.
class McpPage {
 public:
  virtual ~McpPage() = default;
  // Evaluates `script` in the main window. The script's value is false when
  // the page has no MCP handler yet; then, and when there is no main window
  // or the evaluation fails, `unanswered` is called (from any thread).
  virtual void evaluate_in_main(const std::string& script, std::function<void()> unanswered) = 0;
};

// What the page sent back for one request.
struct McpReply {
  enum Kind { Text, Nothing, Missing } kind = Missing;  // Missing: no handler
  std::string text;
};

struct McpLimits {
  // The whole request (head and body) must arrive within this time, so a
  // slow sender cannot hold a connection thread longer; sending the answer
  // has the same limit.
  std::chrono::milliseconds receive{15000};
  std::chrono::milliseconds reply{180000};
  // Connections served at once; one more is closed as soon as it arrives.
  int connections = 32;
};

inline constexpr const char* kMcpNotReady =
    "Tessary is not ready (its window is loading, or closed); try again in a moment.";

// The script evaluated for a forwarded request.
std::string mcp_request_script(std::uint64_t id, const std::string& body);

// The endpoint's own answer when the page cannot give one: 202 for a
// notification (or a body that is not a request), else a JSON-RPC error with
// the request's id.
HttpResponse mcp_not_ready_response(const std::string& body);

class McpEndpoint {
 public:
  McpEndpoint(McpSettings settings, McpPage& page, McpLimits limits = {});
  ~McpEndpoint();
  McpEndpoint(const McpEndpoint&) = delete;
  McpEndpoint& operator=(const McpEndpoint&) = delete;

  McpSettings settings() const;
  void set_settings(const McpSettings& settings);
  // The settings object of mcp_settings and mcp_configure.
  nlohmann::json settings_answer() const;

  // Stops the listener that runs, if any, and starts one by the settings.
  void start();
  // Stops listening, releases every waiting request and waits for the
  // connection threads to end.
  void stop();

  // mcp_reply: hands the page's answer to the connection that waits for
  // `id`; an id that no longer waits is ignored.
  void reply(std::uint64_t id, McpReply reply);

  // The port actually bound (the settings' port, or the system's choice for 0).
  std::uint16_t bound_port() const { return boundPort_.load(); }

 private:
  struct Status {
    bool listening = false;
    std::optional<std::string> error;
  };
  using Channel = std::shared_ptr<std::promise<McpReply>>;

  void set_status(Status status);
  void listen(int socket, std::uint64_t generation);
  void serve(int connection);
  HttpResponse answer(const HttpRequestHead& head, const std::string& body);
  HttpResponse forward(const std::string& body);
  void connection_ended(int connection);

  McpPage& page_;
  const McpLimits limits_;

  mutable std::mutex settingsMutex_;
  McpSettings settings_;
  mutable std::mutex statusMutex_;
  Status status_;
  std::mutex startMutex_;  // one start or stop at a time
  std::mutex listenerMutex_;
  std::optional<std::thread> listener_;
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<std::uint16_t> boundPort_{0};

  std::mutex waitingMutex_;
  std::map<std::uint64_t, Channel> waiting_;
  std::atomic<std::uint64_t> nextId_{1};

  std::mutex connectionsMutex_;
  std::condition_variable connectionsEnded_;
  std::set<int> connections_;
};

}  // namespace tessary
