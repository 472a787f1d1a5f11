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

// The marked form carries what printable ASCII cannot; anything that does
// not decode to UTF-8 text without control characters counts as absent.
TEST(Body, EncodedHeaderValues) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"UTF-8''%CE%A3%CE%BA%CE%B7%CE%BD%CE%AE.psim", "Σκηνή.psim"},
      {"utf-8''Caf%C3%A9%20cr%C3%A8me", "Café crème"},
      {"UTF-8''%F0%9F%9A%80", "🚀"},
      {"UTF-8''%ce%a3", "Σ"},                   // lower-case digits
      {"UTF-8''plain", "plain"},
      {"UTF-8''UTF-8%27%27%2541", "UTF-8''%41"},  // decoded once only
      {"UTF-8''", ""},
      {"Scene%20one.psim", "Scene%20one.psim"},  // no marker: taken as it stands
      {"UTF-8'el'%CE%A3", "UTF-8'el'%CE%A3"},   // not the marker
      {"UTF-8''%CE", std::nullopt},             // a broken sequence
      {"UTF-8''%C0%80", std::nullopt},          // an overlong NUL
      {"UTF-8''%FF", std::nullopt},
      {"UTF-8''%2", std::nullopt},
      {"UTF-8''%G0", std::nullopt},
      {"UTF-8''a%00b", std::nullopt},
      {"UTF-8''a%0Ab", std::nullopt},
      {"UTF-8''a%7Fb", std::nullopt},
      {"UTF-8''a%C2%85b", std::nullopt},        // a C1 control
      {"UTF-8''a%09b", "a\tb"},
      {"UTF-8''Σ", std::nullopt},               // the raw value must be ASCII still
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(header_text(value), expected) << value;

  Headers headers;
  add_header(headers, "X-File-Name", "UTF-8''%CE%A3.psim");
  add_header(headers, "x-title", "UTF-8''%00");
  EXPECT_EQ(header(headers, "x-file-name"), "Σ.psim");
  EXPECT_EQ(header(headers, "x-title"), std::nullopt);
}

}  // namespace
}  // namespace tessary
