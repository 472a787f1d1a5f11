/*
 * Checks parse_address and two helpers, query_parameter and percent_encode_alnum, against literal
 * results. The parsing tests run over tables and print the input with each failure, so a broken
 * row names itself. The query test hands a parsed address on to query_parameter, so it needs
 * parsing to work first.
 */
#include "address.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

// One input and the parts expected of it; an empty string stands for a part that is absent.
struct ParseCase {
  const char* text;
  const char* scheme;
  const char* host;
  const char* port;
  const char* path;
  const char* query;
};

TEST(Address, ParsesTheParts) {
  const ParseCase cases[] = {
      {"tessary://app/index.html?template=a", "tessary", "app", "", "/index.html", "template=a"},
      {"HTTPS://User@Lab.Example:8443/x#frag", "https", "lab.example", "8443", "/x", ""},
      {"http://[::1]:80/", "http", "[::1]", "80", "/", ""},
      {"mailto:someone@example.org", "mailto", "", "", "someone@example.org", ""},
      {"about:blank", "about", "", "", "blank", ""},
      {"data:text/html,<p>", "data", "", "", "text/html,<p>", ""},
      {"ftp://files.example/a", "ftp", "files.example", "", "/a", ""},
  };
  for (const ParseCase& c : cases) {
    auto address = parse_address(c.text);
    ASSERT_TRUE(address.ok()) << c.text << ": " << address.error();
    EXPECT_EQ(address->scheme, c.scheme) << c.text;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
    EXPECT_EQ(address->path, c.path) << c.text;
    EXPECT_EQ(address->query, c.query) << c.text;
  }
}

TEST(Address, RefusesWhatIsNotAnAbsoluteAddress) {
  // The first four rows have no usable scheme, and a leading digit counts as none; the others have
  // one and fail on what follows it.
  const std::pair<const char*, const char*> cases[] = {
      {"help", "relative URL without a base"},
      {"/help", "relative URL without a base"},
      {"", "relative URL without a base"},
      {"1http://x/", "relative URL without a base"},
      {"https://", "empty host"},
      {"https://x:80a/", "invalid port number"},
      {"https://a b/", "invalid character in address"},
  };
  for (const auto& [text, message] : cases) {
    auto address = parse_address(text);
    ASSERT_FALSE(address.ok()) << text;
    EXPECT_EQ(address.error(), message) << text;
  }
}

TEST(Address, ReadsQueryParameters) {
  auto address = parse_address("https://lab.example/turnstile/done?x=1&token=a%2Bb+c&error=");
  ASSERT_TRUE(address.ok());
  // An escaped plus stays a plus while a bare one becomes a space, so `a%2Bb+c` reads as `a+b c`.
  EXPECT_EQ(query_parameter(*address, "token"), "a+b c");
  EXPECT_EQ(query_parameter(*address, "error"), "");
  EXPECT_EQ(query_parameter(*address, "missing"), std::nullopt);
}

TEST(Address, PercentEncodesAllButLettersAndDigits) {
  // Encoding goes byte by byte over UTF-8, so ά becomes two escapes, CE and AC.
  EXPECT_EQ(percent_encode_alnum("Free fall-1/ά"), "Free%20fall%2D1%2F%CE%AC");
}

}  // namespace
}  // namespace tessary
