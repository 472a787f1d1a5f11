#pragma once
// The command bridge of one webview: a script message handler with replies in
// an isolated world, and the relay (bridge/relay.js) that reports the sending
// frame.
#include <webkit2/webkit2.h>

#include <functional>

#include "commands.h"

namespace tessary {

// Called for every call that arrives; sender carries the frame's address and
// whether it is the top frame. The window fills in the rest of the sender.
using CallHandler = std::function<void(Invocation, Respond)>;

// Adds the bridge to a content manager. The handler must outlive it.
void attach_bridge(WebKitUserContentManager* manager, CallHandler* handler);

}  // namespace tessary
