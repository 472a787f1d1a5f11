// The MCP settings file and the TESSARY_MCP override.
#include "mcp_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace tessary {
namespace {

// The two fields fall back separately. In the row with "yes" and 1023 both are unusable: the
// string is not a boolean, so enabled becomes false, and 1023 lies below the lowest port taken, so
// port becomes 8766. A bad port beside a good true, such as 65536 or 9100.5, resets just the port.
TEST(McpSettings, FileText) {
  struct Case {
    // An empty optional stands for a settings file that does not exist.
    std::optional<std::string> text;
    bool enabled;
    int port;
  };
  const Case cases[] = {
      {std::nullopt, false, 8766},
      {"{\"enabled\":true,\"port\":9100}", true, 9100},
      {"{\"enabled\":\"yes\",\"port\":1023}", false, 8766},
      {"{\"enabled\":true,\"port\":65536}", true, 8766},
      {"{\"enabled\":true,\"port\":-5}", true, 8766},
      {"{\"enabled\":true,\"port\":9100.5}", true, 8766},
      {"{\"enabled\":true,\"port\":18446744073709551615}", true, 8766},
      {"[true]", false, 8766},
      {"not json", false, 8766},
  };
  for (const Case& c : cases) {
    McpSettings settings = mcp_settings_from_file_text(c.text);
    EXPECT_EQ(settings.enabled, c.enabled) << c.text.value_or("(none)");
    EXPECT_EQ(settings.port, c.port) << c.text.value_or("(none)");
  }
  EXPECT_EQ(mcp_settings_file_text({true, 8766}), "{\"enabled\":true,\"port\":8766}");
}

// The text must be a whole decimal number from 1024 to 65535. One leading plus is accepted, while
// a leading space, a minus or a lone plus gives no port.
TEST(McpSettings, EnvironmentPort) {
  const std::pair<std::optional<std::string>, std::optional<int>> cases[] = {
      {"9000", 9000}, {"+9000", 9000}, {"1024", 1024}, {"65535", 65535}, {"80", std::nullopt},
      {"abc", std::nullopt}, {"65536", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt},
      {" 9000", std::nullopt}, {"-9000", std::nullopt}, {std::nullopt, std::nullopt},
  };
  for (const auto& [value, port] : cases) {
    auto got = mcp_port_from_environment(value);
    // Rebuilds the result as the table's type, so that "no port" compares equal to an empty
    // column.
    EXPECT_EQ(got ? std::optional<int>(*got) : std::nullopt, port) << value.value_or("(unset)");
  }
}

TEST(McpSettings, StartUpReadsTheFileThenTheEnvironment) {
  testing::TempFolder folder;
  McpSettings none = load_mcp_settings(folder.path(), std::nullopt);
  // The comparison is on exact text, so the order of the keys matters as well as their values.
  EXPECT_EQ(mcp_settings_answer(none, std::nullopt, false).dump(),
            "{\"enabled\":false,\"error\":null,\"listening\":false,\"port\":8766}");

  std::ofstream(mcp_settings_path(folder.path())) << "{\"enabled\":false,\"port\":9100}";
  // 80 is out of range, so the override is dropped whole and both file values stand.
  McpSettings from_file = load_mcp_settings(folder.path(), "80");
  EXPECT_FALSE(from_file.enabled);
  EXPECT_EQ(from_file.port, 9100);
  // A usable port also switches the server on, although the file says false.
  McpSettings overridden = load_mcp_settings(folder.path(), "9000");
  EXPECT_TRUE(overridden.enabled);
  EXPECT_EQ(overridden.port, 9000);
  // The override lasts for the run: loading must not write it back to the file.
  std::ifstream file(mcp_settings_path(folder.path()));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"enabled\":false,\"port\":9100}");
}

}  // namespace
}  // namespace tessary
