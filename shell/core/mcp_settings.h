#pragma once
// The MCP endpoint's settings: the record, its file "mcp.json" in the
// configuration folder, and the TESSARY_MCP override.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tessary {

inline constexpr std::uint16_t kDefaultMcpPort = 8766;
inline constexpr int kLowestMcpPort = 1024;

struct McpSettings {
  bool enabled = false;  // off until the user turns it on
  std::uint16_t port = kDefaultMcpPort;
};

// The file's text: {"enabled":…,"port":…}, members in that order.
std::string mcp_settings_file_text(const McpSettings& settings);

// A missing, unreadable or malformed file gives the defaults, member by member.
McpSettings mcp_settings_from_file_text(std::optional<std::string_view> text);

// TESSARY_MCP: a decimal port from 1024 to 65535, with an optional leading "+".
std::optional<std::uint16_t> mcp_port_from_environment(std::optional<std::string_view> value);

// The settings at start-up: the file in `configuration_folder`, then the
// environment's port, which turns the endpoint on without touching the file.
McpSettings load_mcp_settings(const std::string& configuration_folder,
                              std::optional<std::string_view> environment);

std::string mcp_settings_path(const std::string& configuration_folder);

// The object mcp_settings and mcp_configure answer (its four members sort
// into the order they are listed in).
nlohmann::json mcp_settings_answer(const McpSettings& settings,
                                           const std::optional<std::string>& error, bool listening);

}  // namespace tessary
