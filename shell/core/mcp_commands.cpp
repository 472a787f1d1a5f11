// The commands of the MCP endpoint: its settings, and the page's replies.
#include "command_arguments.h"
#include "commands.h"
#include "files.h"
#include "replace_file.h"

namespace tessary {
namespace {

const char* kNoServer = "no MCP server";

}  // namespace

void Commands::register_mcp(McpEndpoint& endpoint, std::string configurationFolder) {
  mcp_ = &endpoint;
  configurationFolder_ = std::move(configurationFolder);
}

Answer Commands::mcp_settings() {
  if (!mcp_) return Answer::failure(kNoServer);
  return Answer::of(mcp_->settings_answer());
}

void Commands::mcp_configure(const nlohmann::json& args, Respond respond) {
  if (!mcp_) return respond(Answer::failure(kNoServer));
  auto enabled = bool_argument(args, "mcp_configure", "enabled");
  if (!enabled) return respond(Answer::failure(enabled.error()));
  auto port = integer_argument(args, "mcp_configure", "port", 0, 65535);
  if (!port) return respond(Answer::failure(port.error()));
  if (*port < kLowestMcpPort) return respond(Answer::failure("Θύρα από 1024 έως 65535."));

  McpSettings settings{*enabled, static_cast<std::uint16_t>(*port)};
  mcp_->set_settings(settings);
  (void)create_folders(configurationFolder_);  // a failure shows in the write below
  std::string text = mcp_settings_file_text(settings);
  auto written = replace_file(mcp_settings_path(configurationFolder_),
                              std::vector<std::uint8_t>(text.begin(), text.end()));
  if (!written) return respond(Answer::failure(written.error()));

  // Starting joins the old listener, which may take one of its pauses.
  McpEndpoint* endpoint = mcp_;
  host_.run_in_background([endpoint] { endpoint->start(); },
                          [endpoint, respond] { respond(Answer::of(endpoint->settings_answer())); });
}

Answer Commands::mcp_reply(const nlohmann::json& args) {
  // Always null: a reply nobody waits for (its request timed out) is dropped.
  if (!mcp_ || !args.is_object()) return Answer::of(nullptr);
  auto id = args.find("id");
  if (id == args.end() || !id->is_number_unsigned()) return Answer::of(nullptr);
  auto missing = args.find("missing");
  auto body = args.find("body");
  McpReply reply;
  if (missing != args.end() && missing->is_boolean() && *missing->get_ptr<const bool*>()) {
    reply.kind = McpReply::Missing;
  } else if (body != args.end() && body->is_string()) {
    reply = {McpReply::Text, *body->get_ptr<const std::string*>()};
  } else {
    reply.kind = McpReply::Nothing;
  }
  mcp_->reply(*id->get_ptr<const std::uint64_t*>(), std::move(reply));
  return Answer::of(nullptr);
}

}  // namespace tessary
