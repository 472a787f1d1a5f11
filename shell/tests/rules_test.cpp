// Which addresses count as the application's, where windows may go, and who
// may use a command.
#include <gtest/gtest.h>

#include "addresses.h"
#include "csp.h"
#include "guard.h"

namespace tessary {
namespace {

// Text that does not parse as an address counts as not internal.
bool internal(const char* text) {
  auto address = parse_address(text);
  return address && is_internal(*address);
}

// Scheme and host are compared without regard to case, but an explicit port makes a different
// address. data: and blob: addresses count as internal here, though the tests below refuse them
// commands and window navigation, so this answer alone grants neither.
TEST(Rules, InternalAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"tessary://app/index.html", true},
      {"TESSARY://APP/help", true},
      {"tessary://elsewhere/index.html", false},
      {"tessary://app:81/index.html", false},
      {"about:blank", true},
      {"data:text/html,x", true},
      {"blob:tessary://app/1234", true},
      {"ipc://localhost/x", true},
      {"asset://localhost/x", true},
      {"http://app/index.html", false},
      {"https://lab.example/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(internal(text), expected) << text;
}

// A command needs all of these at once: the sender is the top frame, its own address is a page of
// the application, and the view's address is known and is one too. Most rows break one condition
// and leave the others true, so that a dropped check shows up by name.
TEST(Rules, CommandGuard) {
  const std::string own = "tessary://app/index.html";
  struct Case {
    const char* name;
    // In order: the frame's address, whether it is the top frame, the view's address if it could
    // be read, and the window's label.
    Sender sender;
    bool allowed;
  };
  const Case cases[] = {
      {"own top frame", {own, true, own, "main"}, true},
      {"own page-N window", {"tessary://app/help", true, "tessary://app/help", "page-0"}, true},
      {"subframe of the own page", {own, false, own, "main"}, false},
      {"foreign subframe", {"https://lab.example/x", false, own, "main"}, false},
      {"foreign frame claiming the top", {"https://evil.example/", true, own, "main"}, false},
      {"web service in the check window",
       {"https://lab.example/turnstile", true, "https://lab.example/turnstile", "turnstile"},
       false},
      {"view address unreadable", {own, true, std::nullopt, "main"}, false},
      {"data: page at the top", {"data:text/html,x", true, "data:text/html,x", "main"}, false},
      {"blob: page at the top",
       {"blob:tessary://app/1", true, "blob:tessary://app/1", "main"},
       false},
      {"about:blank at the top", {"about:blank", true, "about:blank", "main"}, false},
      {"other host of the scheme", {"tessary://x/", true, "tessary://x/", "main"}, false},
      {"frame own, view elsewhere", {own, true, "https://lab.example/", "main"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(command_allowed(c.sender), c.allowed) << c.name;
}

// Follow stays in the window, OpenOutside hands the address on, and Refuse does neither. Ordinary
// web and mail addresses go outside, while the two configured origins stay in. Schemes outside the
// list, and text that is no address, are refused.
TEST(Rules, WindowNavigation) {
  const std::pair<const char*, Navigation> cases[] = {
      {"tessary://app/help", Navigation::Follow},
      {"about:blank", Navigation::Follow},
      {"data:text/html,<script>x</script>", Navigation::Refuse},
      {"blob:tessary://app/1", Navigation::Refuse},
      {"https://lab.example/scene/1", Navigation::Follow},
      {"https://challenges.example/widget", Navigation::Follow},
      {"https://www.example.org/", Navigation::OpenOutside},
      {"http://www.example.org/", Navigation::OpenOutside},
      {"mailto:teacher@example.org", Navigation::OpenOutside},
      {"ftp://files.example/", Navigation::Refuse},
      {"file:///etc/passwd", Navigation::Refuse},
      {"javascript:alert(1)", Navigation::Refuse},
      {"not an address", Navigation::Refuse},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(window_navigation(text), expected) << text;
}

TEST(Rules, TopLevelDocuments) {
  const std::pair<const char*, bool> cases[] = {
      {"tessary://app/index.html", true}, {"about:blank", true},
      {"https://lab.example/", false},    {"https://challenges.example/", false},
      {"data:text/html,x", false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(top_level_document_allowed(text), expected) << text;
  }
}

// The check window reports its outcome by navigating to /turnstile/done, and the query of that
// address carries the token or the error.
TEST(Rules, CheckWindowNavigation) {
  struct Case {
    const char* address;
    CheckStep::Kind kind;
    // The decoded token or the failure message; empty for Follow and Refuse.
    const char* text;
  };
  // The token abc%3D arrives as "abc=". A token wins over an error in the same query, and with
  // neither the failure text is "failed". The path must match exactly: with a slash after done it
  // is followed like any other page. The same path on another host is refused, so a foreign page
  // cannot supply a token.
  const Case cases[] = {
      {"https://lab.example/turnstile?sitekey=k&to=desktop", CheckStep::Follow, ""},
      {"https://lab.example/turnstile/done?token=abc%3D", CheckStep::Token, "abc="},
      {"https://lab.example/turnstile/done?token=t&error=e", CheckStep::Token, "t"},
      {"https://lab.example/turnstile/done?error=check%20failed", CheckStep::Failure,
       "check failed"},
      {"https://lab.example/turnstile/done", CheckStep::Failure, "failed"},
      {"https://lab.example/turnstile/done/", CheckStep::Follow, ""},
      {"https://challenges.example/cdn/widget", CheckStep::Follow, ""},
      {"http://challenges.example/cdn/widget", CheckStep::Follow, ""},
      {"about:blank", CheckStep::Follow, ""},
      {"https://evil.example/turnstile/done?token=x", CheckStep::Refuse, ""},
      {"tessary://app/index.html", CheckStep::Refuse, ""},
      {"data:text/html,x", CheckStep::Refuse, ""},
  };
  for (const Case& c : cases) {
    CheckStep step = check_window_navigation(c.address);
    EXPECT_EQ(step.kind, c.kind) << c.address;
    EXPECT_EQ(step.text, c.text) << c.address;
  }
}

TEST(Rules, CheckAddressCarriesTheSiteKey) {
  // The & inside the key has to become %26; left as it is, it would end the sitekey value and
  // start a new parameter.
  EXPECT_EQ(check_address("0x4A&b"), "https://lab.example/turnstile?sitekey=0x4A%26b&to=desktop");
}

// Compares the whole policy as one string, so any change to a directive, its order or its spacing
// must be repeated here. The https origins in it are the ones the tests are set up with.
TEST(Rules, ContentSecurityPolicy) {
  EXPECT_EQ(content_security_policy(),
            "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
            "style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; font-src 'self' data:; "
            "connect-src 'self' ipc: https://lab.example; "
            "frame-src 'self' https://lab.example https://challenges.example; "
            "media-src 'self' blob:; worker-src 'self'; manifest-src 'self'; object-src 'none'; "
            "base-uri 'self'; form-action 'self'");
}

}  // namespace
}  // namespace tessary
