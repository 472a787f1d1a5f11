#pragma once
// Which addresses belong to the application, where a window may navigate, and
// what the check window does with the Turnstile page's answer.
#include <string>
#include <string_view>

#include "address.h"

namespace tessary {

// "tessary://app/{path}" for a page file path such as "index.html".
std::string app_address(std::string_view path);

// A page of the application's own scheme and host.
bool is_own_page(const Address& address);

// The address rule for windows: the application's scheme and the framework
// schemes "ipc", "blob", "data", "asset" and "about".
bool is_internal(const Address& address);

// Same scheme, host and port as an origin such as "https://lab.example".
bool has_origin(const Address& address, std::string_view origin);

enum class Navigation { Follow, OpenOutside, Refuse };

// A navigation in a "main" or "page-N" window, in any frame (WebKitGTK does
// not say which). data: and blob: are refused: a top-level page of either
// holds whatever made it, yet would count as internal. The web service and
// the Turnstile host are followed for the frames the content policy allows;
// a top-level document from them is stopped by top_level_document_allowed.
Navigation window_navigation(std::string_view address);

// The documents a "main" or "page-N" window may show at its top: the
// application's own pages and about: pages.
bool top_level_document_allowed(std::string_view address);

// Where an outside link opened from a page goes.
bool opens_outside(const Address& address);

struct CheckStep {
  enum Kind { Follow, Refuse, Token, Failure } kind = Refuse;
  std::string text;  // the token or the failure
};

// The check window: follows the service and the Turnstile host, and turns
// "/turnstile/done" into the check's answer.
CheckStep check_window_navigation(std::string_view address);

// "{service}/turnstile?sitekey=…&to=desktop".
std::string check_address(std::string_view site_key);

}  // namespace tessary
