#pragma once
// The command guard: a command runs only for the top frame of a page of the
// application's own scheme, in a webview that shows such a page.
#include <optional>
#include <string>

namespace tessary {

struct Sender {
  std::string frameAddress;                // location.href of the sending frame
  bool topFrame = false;                   // the frame is the webview's top frame
  std::optional<std::string> viewAddress;  // the webview's address; absent when unreadable
  std::string windowLabel;                 // "main", "page-N", "turnstile"
};

bool command_allowed(const Sender& sender);

}  // namespace tessary
