/*
 * Sorts addresses into those a window may load, those handed to the system and those refused. Page
 * windows use window_navigation for each navigation and top_level_document_allowed for main-frame
 * responses; the check window has its own rule, which also picks out the final answer. These rules
 * take raw text and parse it first, so text that does not parse is never followed.
 */
#include "addresses.h"

#include "settings.h"

namespace tessary {
namespace {

bool is_http(const Address& address) {
  return address.scheme == "http" || address.scheme == "https";
}

}  // namespace

std::string app_address(std::string_view path) {
  std::string out(kAppOrigin);
  out += '/';
  out += path;
  return out;
}

bool is_own_page(const Address& address) {
  return address.scheme == kAppScheme && address.hasAuthority && address.host == kAppHost &&
         address.port.empty();
}

// The own scheme counts only with the exact host and no port; the others count by scheme alone.
bool is_internal(const Address& address) {
  const std::string& s = address.scheme;
  if (s == kAppScheme) return is_own_page(address);
  return s == "ipc" || s == "blob" || s == "data" || s == "asset" || s == "about";
}

bool has_origin(const Address& address, std::string_view origin) {
  auto parsed = parse_address(origin);
  if (!parsed || !address.hasAuthority) return false;
  return parsed->scheme == address.scheme && parsed->host == address.host &&
         parsed->port == address.port;
}

bool opens_outside(const Address& address) {
  return address.scheme == "http" || address.scheme == "https" || address.scheme == "mailto";
}

Navigation window_navigation(std::string_view text) {
  auto address = parse_address(text);
  if (!address) return Navigation::Refuse;
  // Has to come before is_internal, which accepts both schemes and would let them be followed.
  if (address->scheme == "data" || address->scheme == "blob") return Navigation::Refuse;
  if (is_internal(*address)) return Navigation::Follow;
  // Tested ahead of opens_outside, which matches every http and https address.
  if (has_origin(*address, kServiceOrigin) || has_origin(*address, kTurnstileOrigin)) {
    return Navigation::Follow;
  }
  if (opens_outside(*address)) return Navigation::OpenOutside;
  return Navigation::Refuse;
}

bool top_level_document_allowed(std::string_view text) {
  auto address = parse_address(text);
  return address && (is_own_page(*address) || address->scheme == "about");
}

CheckStep check_window_navigation(std::string_view text) {
  auto address = parse_address(text);
  if (!address) return {CheckStep::Refuse, {}};
  if (is_http(*address) && has_origin(*address, kServiceOrigin)) {
    if (address->path != "/turnstile/done") return {CheckStep::Follow, {}};
    // A token wins over an error when both are present; with neither, the answer is a failure with
    // the text "failed".
    if (auto token = query_parameter(*address, "token")) return {CheckStep::Token, *token};
    if (auto error = query_parameter(*address, "error")) return {CheckStep::Failure, *error};
    return {CheckStep::Failure, "failed"};
  }
  auto turnstile = parse_address(kTurnstileOrigin);
  if (is_http(*address) && turnstile && address->host == turnstile->host) {
    return {CheckStep::Follow, {}};
  }
  if (address->scheme == "about") return {CheckStep::Follow, {}};
  return {CheckStep::Refuse, {}};
}

std::string check_address(std::string_view site_key) {
  std::string out(kServiceOrigin);
  out += "/turnstile?sitekey=";
  // Encoding keeps the key inside its own parameter: "a&b" is sent as "a%26b".
  out += percent_encode_alnum(site_key);
  out += "&to=desktop";
  return out;
}

}  // namespace tessary
