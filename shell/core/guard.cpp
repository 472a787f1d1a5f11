/*
 * Checks the webview's address before the sending frame's, and refuses when either is not an own
 * page or does not parse.
 */
#include "guard.h"

#include "addresses.h"

namespace tessary {
namespace {

bool own_page(const std::string& text) {
  auto address = parse_address(text);
  return address && is_own_page(*address);
}

}  // namespace

bool command_allowed(const Sender& sender) {
  if (!sender.viewAddress || !own_page(*sender.viewAddress)) return false;
  return sender.topFrame && own_page(sender.frameAddress);
}

}  // namespace tessary
