/*
 * Builds each window with its webview and keeps them in one list until GTK destroys them. Page
 * calls travel from the bridge through the window's handler, which adds the sender, to the shared
 * dispatch function. Navigations go to on_decide_policy, which applies either the page rule or the
 * check window's rule. Closing only asks GTK to destroy the window; on_destroy then drops the
 * entry and ends the main loop after the last one.
 */
#include "windows.h"

#include "address.h"
#include "addresses.h"
#include "platform.h"
#include "settings.h"

namespace tessary {

Windows::Windows(WebKitWebContext* context, std::function<void(Invocation, Respond)> dispatch)
    : context_(context), dispatch_(std::move(dispatch)) {}

// The pointer is good only until that window is destroyed. The first match wins, and open does not
// compare labels, so keeping them distinct is up to the caller.
ShellWindow* Windows::find(const std::string& label) {
  for (ShellWindow& window : windows_) {
    if (window.options.label == label) return &window;
  }
  return nullptr;
}

ShellWindow* Windows::open(const WindowOptions& options) {
  // The entry goes into the list before anything is connected, because its address and its
  // handler's address become callback data below. A std::list never moves its elements, so those
  // pointers hold while other windows come and go.
  windows_.emplace_back();
  ShellWindow& shell_window = windows_.back();
  shell_window.owner = this;
  shell_window.options = options;
  ShellWindow* self = &shell_window;
  // The command guard needs the webview's own address; it is read here, on
  // the main thread, when the call arrives.
  shell_window.handler = [this, self](Invocation call, Respond respond) {
    const char* uri = webkit_web_view_get_uri(self->view);
    // The URI is null until a load has begun; viewAddress then stays as the call brought it.
    if (uri) call.sender.viewAddress = std::string(uri);
    call.sender.windowLabel = self->options.label;
    dispatch_(std::move(call), std::move(respond));
  };

  // A webview accepts its content manager only at construction, so the manager and its bridge come
  // first.
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  attach_bridge(content, &shell_window.handler);
  shell_window.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                                   "user-content-manager", content, nullptr));
  g_object_unref(content);
  WebKitSettings* settings = webkit_web_view_get_settings(shell_window.view);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  if (platform::environment_variable("TESSARY_CONSOLE")) {
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  }
  g_signal_connect(shell_window.view, "decide-policy", G_CALLBACK(on_decide_policy), self);

  shell_window.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(shell_window.window), options.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(shell_window.window), options.width, options.height);
  // minWidth alone switches the limit on: a minHeight given with minWidth 0 has no effect.
  if (options.minWidth > 0) {
    GdkGeometry geometry{};
    geometry.min_width = options.minWidth;
    geometry.min_height = options.minHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(shell_window.window), nullptr, &geometry,
                                  GDK_HINT_MIN_SIZE);
  }
  gtk_container_add(GTK_CONTAINER(shell_window.window), GTK_WIDGET(shell_window.view));
  g_signal_connect(shell_window.window, "destroy", G_CALLBACK(on_destroy), self);
  webkit_web_view_load_uri(shell_window.view, options.address.c_str());
  if (options.visible) {
    gtk_widget_show_all(shell_window.window);
  } else {
    // The webview is marked visible inside its hidden window, so showing the window later is
    // enough to show both.
    gtk_widget_show(GTK_WIDGET(shell_window.view));
  }
  return self;
}

void Windows::close(const std::string& label) {
  // Destroying runs on_destroy before returning, which frees the entry: the pointer must not be
  // used after this call.
  if (ShellWindow* window = find(label)) gtk_widget_destroy(window->window);
}

void Windows::evaluate(const std::string& label, const std::string& script) {
  ShellWindow* window = find(label);
  if (!window) return;
  // A failure of the script is ignored: no callback.
  webkit_web_view_evaluate_javascript(window->view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

void Windows::opened_outside(const std::string& address) {
  (void)platform::open_with_system(address);  // a failure there is ignored
}

// Returning TRUE tells WebKit the decision has been made here; FALSE leaves it to WebKit's default
// handling.
gboolean Windows::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  Windows* owner = self->owner;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (self->options.checkWindow ||
        !webkit_response_policy_decision_is_main_frame_main_resource(response)) {
      return FALSE;
    }
    std::string address =
        webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    // window_navigation follows the service and Turnstile origins without looking at which frame
    // is loading. This later stage sees only main-frame documents, so those origins can load in
    // frames but not replace the page.
    if (top_level_document_allowed(address)) return FALSE;
    // The web service's pages open in the browser, never in the page's window.
    webkit_policy_decision_ignore(decision);
    owner->opened_outside(address);
    return TRUE;
  }
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  std::string address = webkit_uri_request_get_uri(request);

  if (self->options.checkWindow) {
    CheckStep step = check_window_navigation(address);
    // A new-window request never passes this test, even for an address the rule would follow; it
    // is ignored below.
    if (step.kind == CheckStep::Follow && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    if ((step.kind == CheckStep::Token || step.kind == CheckStep::Failure) &&
        owner->onCheckAnswer) {
      // The receiver gets the full address, not the step, so it has to read the token or error
      // from it again.
      owner->onCheckAnswer(address);
    }
    return TRUE;
  }

  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Links that open a new window: own pages get a "page-N" window, outside
    // addresses go to the system, the rest nowhere.
    webkit_policy_decision_ignore(decision);
    auto parsed = parse_address(address);
    if (parsed && is_own_page(*parsed)) {
      WindowOptions options{
          owner->next_page_label(), address, std::string(kDisplayTitle), 1100, 820, 640, 480};
      owner->open(options);
    } else if (parsed && opens_outside(*parsed)) {
      owner->opened_outside(address);
    }
    return TRUE;
  }

  // What remains is an ordinary navigation, in the main frame or in a subframe.
  switch (window_navigation(address)) {
    case Navigation::Follow:
      webkit_policy_decision_use(decision);
      break;
    case Navigation::OpenOutside:
      webkit_policy_decision_ignore(decision);
      owner->opened_outside(address);
      break;
    case Navigation::Refuse:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

void Windows::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<ShellWindow*>(data);
  Windows* owner = self->owner;
  // Copied now because the entry, options included, is gone by the time the flag is tested.
  bool check = self->options.checkWindow;
  // Both signal sources point into the entry, so they are disconnected while it still exists; a
  // late message or policy request would otherwise reach freed memory.
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(self->view),
                                       &self->handler);
  g_signal_handlers_disconnect_by_data(self->view, self);
  // Frees the ShellWindow that self points to. Matching by address removes exactly this entry,
  // whatever its label.
  owner->windows_.remove_if([self](const ShellWindow& window) { return &window == self; });
  // Runs after the removal, so find no longer returns the check window, and before the test for an
  // empty list, so a window opened by the callback keeps the main loop going.
  if (check && owner->onCheckClosed) owner->onCheckClosed();
  if (owner->windows_.empty()) gtk_main_quit();
}

}  // namespace tessary
