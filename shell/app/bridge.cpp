/*
 * Carries commands from a web page to the native handler and the answers back. The relay script
 * posts a message from its own script world, on_message turns it into an Invocation through
 * read_call, and the handler answers through a callback, at once or later. The reply goes out as
 * JSON text or as an error message.
 */
#include "bridge.h"

#include <memory>
#include <string>

#include "resources.h"

namespace tessary {
namespace {

constexpr const char* kHandlerName = "tessary";
// The message handler and the relay must be registered in the same world. Scripts of the page run
// in another one and do not see the handler.
constexpr const char* kRelayWorld = "tessary-bridge";
// Only the test build of the real page bundles it (tests/real-page).
constexpr const char* kTestProbe = "/tessary/test-probe/probe.js";

// Gives an empty string when the property is missing or not a string, so callers need no check of
// their own.
std::string string_property(JSCValue* object, const char* name) {
  JSCValue* value = jsc_value_object_get_property(object, name);
  std::string text;
  if (jsc_value_is_string(value)) {
    char* raw = jsc_value_to_string(value);
    text = raw;
    g_free(raw);
  }
  g_object_unref(value);
  return text;
}

// The relay sends a raw body as Base64: typed arrays reach this side as
// objects of numbered members.
std::optional<std::vector<std::uint8_t>> body_property(JSCValue* object) {
  JSCValue* value = jsc_value_object_get_property(object, "body64");
  // No body and an empty body stay distinct: only a body64 that is not a string leaves this unset.
  std::optional<std::vector<std::uint8_t>> body;
  if (jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    gsize length = 0;
    guchar* data = g_base64_decode(text, &length);
    body = std::vector<std::uint8_t>(data, data + length);
    g_free(data);
    g_free(text);
  }
  g_object_unref(value);
  return body;
}

// Turns a relayed message into an invocation. A call that cannot be read
// keeps an empty command, which the dispatcher refuses after its guard.
Invocation read_call(JSCValue* message) {
  Invocation invocation;
  if (!jsc_value_is_object(message)) return invocation;
  // The sender is read before the call itself, so a call that turns out unreadable still tells the
  // guard where it came from.
  invocation.sender.frameAddress = string_property(message, "href");
  JSCValue* top = jsc_value_object_get_property(message, "top");
  // Anything but a true boolean counts as a subframe.
  invocation.sender.topFrame = jsc_value_is_boolean(top) && jsc_value_to_boolean(top);
  g_object_unref(top);

  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and ends
  // in the early return.
  auto call = nlohmann::json::parse(string_property(message, "call"), nullptr, false);
  if (!call.is_object()) return invocation;
  auto command = call.find("command");
  if (command == call.end() || !command->is_string()) return invocation;
  invocation.command = *command->get_ptr<const std::string*>();
  auto args = call.find("args");
  invocation.args = args == call.end() ? nlohmann::json::object() : *args;
  auto headers = call.find("headers");
  if (headers != call.end() && headers->is_object()) {
    for (auto it = headers->begin(); it != headers->end(); ++it) {
      // Headers whose value is not a string are skipped; the call itself goes on.
      if (const auto* value = it.value().get_ptr<const std::string*>()) {
        add_header(invocation.headers, it.key(), *value);
      }
    }
  }
  invocation.body = body_property(message);
  return invocation;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
  auto* handler = static_cast<CallHandler*>(data);
  JSCContext* context = jsc_value_get_context(message);
  // The answer may come after this function has returned, so the reply and its context are kept
  // alive until the callback has used them.
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  // Copies of the callback share this flag. A second answer would otherwise use the reply after
  // its reference was dropped.
  auto answered = std::make_shared<bool>(false);
  (*handler)(read_call(message), [reply, context, answered](Answer answer) {
    if (*answered) return;
    *answered = true;
    if (answer.ok) {
      JSCValue* text = jsc_value_new_string(context, answer.json_text().c_str());
      webkit_script_message_reply_return_value(reply, text);
      g_object_unref(text);
    } else {
      webkit_script_message_reply_return_error_message(reply, answer.error.c_str());
    }
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  });
  // TRUE tells WebKit that the message is handled and that the reply will follow.
  return TRUE;
}

void add_script(WebKitUserContentManager* manager, const std::string& source,
                WebKitUserContentInjectedFrames frames, WebKitUserScriptInjectionTime time,
                const char* world) {
  WebKitUserScript* script =
      world ? webkit_user_script_new_for_world(source.c_str(), frames, time, world, nullptr, nullptr)
            : webkit_user_script_new(source.c_str(), frames, time, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace

void attach_bridge(WebKitUserContentManager* manager, CallHandler* handler) {
  // The signal detail must match the registered name. Connecting before registering means that no
  // message can arrive without a listener.
  std::string signal = std::string("script-message-with-reply-received::") + kHandlerName;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), handler);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName,
                                                                         kRelayWorld);
  // Every frame gets the relay, so that a call from a subframe reaches the
  // guard with its own address and is refused there.
  add_script(manager, resource_text("/tessary/shell/relay.js"), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kRelayWorld);
  std::string probe = resource_text(kTestProbe);
  if (!probe.empty()) {
    add_script(manager, probe, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr);
  }
}

}  // namespace tessary
