#include "body.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

TEST(Body, BytesFromJson) {
  using Bytes = std::vector<std::uint8_t>;
  const std::pair<const char*, std::optional<Bytes>> cases[] = {
      {"[]", Bytes{}},
      {"[0,1,255]", Bytes{0, 1, 255}},
      {R"({"1":2,"0":1})", Bytes{1, 2}},
      {R"({"0":7,"00":8})", Bytes{8, 0}},  // the same index twice leaves a zero byte
      {"{}", Bytes{}},
      {"[256]", std::nullopt},
      {"[-1]", std::nullopt},
      {"[1.5]", std::nullopt},
      {"[\"1\"]", std::nullopt},
      {"[true]", std::nullopt},
      {R"({"2":1,"0":1})", std::nullopt},  // 2 is not below 2
      {R"({"a":1})", std::nullopt},
      {R"({"":1})", std::nullopt},
      {R"({"-0":1})", std::nullopt},
      {R"({"0":300})", std::nullopt},
      {R"({"99999999999999999999999":1})", std::nullopt},
      {"\"bytes\"", std::nullopt},
      {"null", std::nullopt},
      {"42", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    auto bytes = bytes_from_json(nlohmann::json::parse(text));
    if (expected) {
      ASSERT_TRUE(bytes.ok()) << text;
      EXPECT_EQ(*bytes, *expected) << text;
    } else {
      ASSERT_FALSE(bytes.ok()) << text;
      EXPECT_EQ(bytes.error(), "expected the file's bytes") << text;
    }
  }
}

TEST(Body, HeaderValues) {
  const std::pair<const char*, bool> cases[] = {
      {"Scene 1.psim", true}, {"a\tb", true},  {"~", true},     {"", true},
      {"Σκηνή.psim", false},  {"a\nb", false}, {"a\rb", false}, {"\x7f", false},
  };
  for (const auto& [value, counts] : cases) EXPECT_EQ(header_value_counts(value), counts) << value;

  Headers headers;
  add_header(headers, "X-File-Name", "a.psim");
  add_header(headers, "x-title", "Ελληνικά");
  EXPECT_EQ(header(headers, "x-file-name"), "a.psim");
  EXPECT_EQ(header(headers, "x-title"), std::nullopt);  // counts as absent
}

}  // namespace
}  // namespace tessary
