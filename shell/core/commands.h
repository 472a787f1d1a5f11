#pragma once
// The page's commands: guard, arguments, work and answers. Answers are JSON
// values or failure messages; the bridge turns them into the page's promise.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "body.h"
#include "files.h"
#include "guard.h"
#include "host.h"
#include "mcp_endpoint.h"
#include "opened_files.h"
#include "paths.h"

namespace tessary {

struct Invocation {
  std::string command;
  nlohmann::json args = nlohmann::json::object();
  std::optional<std::vector<std::uint8_t>> body;  // raw bytes, for save_file and mcp_write
  Headers headers;
  Sender sender;
};

struct Answer {
  bool ok = true;
  nlohmann::json value;  // when ok
  std::string error;     // when not

  static Answer of(nlohmann::json value) { return {true, std::move(value), {}}; }
  // Texts from outside (a check page's token or error, a folder's name) may
  // hold bytes that are not UTF-8; those become U+FFFD instead of stopping
  // the process in the JSON writer or reaching the page malformed.
  static Answer failure(std::string message) { return {false, nullptr, lossy_utf8(message)}; }
  // Compact, members in alphabetical order (nlohmann's object keeps keys sorted).
  std::string json_text() const {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
};

using Respond = std::function<void(Answer)>;

struct ShellEnvironment {
  KnownFolders folders;
  std::optional<std::string> selfTest;  // TESSARY_SELFTEST
};

class Commands {
 public:
  Commands(Host& host, ShellEnvironment environment);

  // Answers through respond, at once or later (dialogs, the human check).
  void invoke(const Invocation& call, Respond respond);

  OpenedFiles& opened() { return opened_; }

  // The MCP endpoint the mcp_ commands work on, and the folder of its
  // settings file; without one they answer "no MCP server".
  void register_mcp(McpEndpoint& endpoint, std::string configurationFolder);

 private:
  Answer open_page(const nlohmann::json& args);
  void open_file(const Invocation& call, Respond respond);
  void save_file(const Invocation& call, Respond respond);
  Answer mcp_read(const nlohmann::json& args);
  Answer mcp_write(const Invocation& call);
  Answer mcp_report(const nlohmann::json& args);
  Answer mcp_settings();
  void mcp_configure(const nlohmann::json& args, Respond respond);
  Answer mcp_reply(const nlohmann::json& args);
  void turnstile_token(const nlohmann::json& args, Respond respond);
  Answer self_test_report(const nlohmann::json& args);
  Answer update_check(const Invocation& call);

  Host& host_;
  ShellEnvironment environment_;
  OpenedFiles opened_;
  McpEndpoint* mcp_ = nullptr;
  std::string configurationFolder_;
};

}  // namespace tessary
