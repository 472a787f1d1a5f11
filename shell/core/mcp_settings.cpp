/*
 * Loads the endpoint's settings, writes them as text and reports them as JSON. Loading reads the
 * file first and lays the environment's port over it, so the environment wins. Unusable input
 * raises no error: each field of the file falls back to its default on its own, and an unusable
 * environment value changes nothing.
 */
#include "mcp_settings.h"

#include <algorithm>

#include "files.h"

namespace tessary {

std::string mcp_settings_file_text(const McpSettings& settings) {
  return std::string("{\"enabled\":") + (settings.enabled ? "true" : "false") +
         ",\"port\":" + std::to_string(settings.port) + "}";
}

McpSettings mcp_settings_from_file_text(std::optional<std::string_view> text) {
  McpSettings settings;
  if (!text) return settings;
  // With exceptions off, broken text gives a discarded value, which is not an object, so the
  // defaults are returned.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) return settings;
  auto enabled = json.find("enabled");
  if (enabled != json.end() && enabled->is_boolean()) settings.enabled = *enabled->get_ptr<const bool*>();
  auto port = json.find("port");
  if (port != json.end() && port->is_number_integer()) {
    // Unsigned and signed integers both; a float such as 8766.5 is not a port.
    std::int64_t value = port->is_number_unsigned()
                             ? static_cast<std::int64_t>(std::min<std::uint64_t>(*port->get_ptr<const std::uint64_t*>(), 70000))
                             : *port->get_ptr<const std::int64_t*>();
    // Larger unsigned values arrive here as 70000, which still fails the test, whereas a plain
    // conversion to signed could turn them negative.
    if (value >= kLowestMcpPort && value <= 65535) settings.port = static_cast<std::uint16_t>(value);
  }
  return settings;
}

std::optional<std::uint16_t> mcp_port_from_environment(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  std::string_view digits = *value;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // Five digits reach at most 99999, which fits 32 bits; "08766" gives 8766, while "008766" is
  // refused for its length.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  std::uint32_t port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (port < kLowestMcpPort || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

std::string mcp_settings_path(const std::string& configuration_folder) {
  return configuration_folder + "/mcp.json";
}

McpSettings load_mcp_settings(const std::string& configuration_folder,
                              std::optional<std::string_view> environment) {
  auto text = read_text_file(mcp_settings_path(configuration_folder));
  McpSettings settings =
      mcp_settings_from_file_text(text ? std::optional<std::string_view>(*text) : std::nullopt);
  if (auto port = mcp_port_from_environment(environment)) {
    // A valid port in the environment also switches the endpoint on, even where the file says
    // false.
    settings.enabled = true;
    settings.port = *port;
  }
  return settings;
}

nlohmann::json mcp_settings_answer(const McpSettings& settings,
                                           const std::optional<std::string>& error, bool listening) {
  nlohmann::json answer;
  answer["enabled"] = settings.enabled;
  answer["error"] = error ? nlohmann::json(lossy_utf8(*error)) : nlohmann::json(nullptr);
  // An error overrules the flag, so an answer never shows both.
  answer["listening"] = listening && !error;
  answer["port"] = settings.port;
  return answer;
}

}  // namespace tessary
