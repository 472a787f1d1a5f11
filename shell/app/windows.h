#pragma once
// The shell's windows: "main", "page-N" and the "turnstile" check window,
// each a GTK window with one webview, its bridge and its navigation rule.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <functional>
#include <list>
#include <string>

#include "bridge.h"

namespace tessary {

struct WindowOptions {
  std::string label;
  std::string address;
  std::string title;
  int width = 0;
  int height = 0;
  int minWidth = 0;  // 0: not set
  int minHeight = 0;
  bool checkWindow = false;  // navigation by the check window's rule
  bool visible = true;
};

class Windows;

struct ShellWindow {
  Windows* owner = nullptr;
  WindowOptions options;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  CallHandler handler;
};

class Windows {
 public:
  // Calls from every window go to dispatch, with the sender filled in.
  Windows(WebKitWebContext* context, std::function<void(Invocation, Respond)> dispatch);

  ShellWindow* open(const WindowOptions& options);
  ShellWindow* find(const std::string& label);
  void close(const std::string& label);
  // "page-0", "page-1", …: never reused within the process.
  std::string next_page_label() { return "page-" + std::to_string(page_counter_++); }
  // Called with the address of a check-window navigation the check rule
  // answers ("/turnstile/done"); the navigation is not followed.
  std::function<void(const std::string& address)> onCheckAnswer;
  // Called when the check window is destroyed.
  std::function<void()> onCheckClosed;

  void evaluate(const std::string& label, const std::string& script);

 private:
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer);
  static void on_destroy(GtkWidget*, gpointer);
  void opened_outside(const std::string& address);

  WebKitWebContext* context_;
  std::function<void(Invocation, Respond)> dispatch_;
  std::list<ShellWindow> windows_;
  std::atomic<int> page_counter_{0};
};

}  // namespace tessary
