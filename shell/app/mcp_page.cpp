/*
 * Evaluates a request script in the "main" webview and calls the unanswered callback when the
 * window is absent, the evaluation fails or the script yields false.
 */
#include "mcp_page.h"

#include "main_thread.h"

namespace tessary {
namespace {

void on_evaluated(GObject* view, GAsyncResult* result, gpointer data) {
  // Takes over the heap copy made for this evaluation, so it is freed whether or not it gets
  // called.
  std::unique_ptr<std::function<void()>> unanswered(static_cast<std::function<void()>*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // The script is false when the page has no handler yet (still loading).
  bool handled = value && !(jsc_value_is_boolean(value) && !jsc_value_to_boolean(value));
  if (error) g_error_free(error);
  if (value) g_object_unref(value);
  if (!handled) (*unanswered)();
}

}  // namespace

void GtkMcpPage::evaluate_in_main(const std::string& script, std::function<void()> unanswered) {
  // Capturing this pointer instead of the page object ties the posted work to the window list's
  // lifetime alone.
  Windows* windows = &windows_;
  post_to_main([windows, script, unanswered] {
    ShellWindow* main = windows->find("main");
    if (!main) return unanswered();
    webkit_web_view_evaluate_javascript(main->view, script.c_str(), -1, nullptr, nullptr, nullptr, on_evaluated,
                                        new std::function<void()>(unanswered));
  });
}

}  // namespace tessary
