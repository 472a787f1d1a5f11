/*
 * Carries out what the shell's commands ask of the desktop: windows, file and print dialogs, the
 * Turnstile check, background work and process output. The check is the one part with state:
 * run_check opens its window hidden, and check_ then waits for a page answer, a closed window or a
 * timer. Whichever comes first ends it through deliver.
 */
#include "gtk_host.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "addresses.h"
#include "main_thread.h"
#include "file_dialogs.h"
#include "platform.h"
#include "settings.h"

namespace tessary {
namespace {

// The Turnstile page shows its widget only when the user must act, so the
// window stays hidden this long before it is brought forward.
constexpr guint kUnseenCheckSeconds = 12;
// Counted from the moment the window is shown, so an unanswered check ends after 12 + 30 = 42
// seconds.
constexpr guint kShownCheckSeconds = 30;

GtkWindow* parent_of_window(Windows& windows, const std::string& label) {
  ShellWindow* window = windows.find(label);
  return window ? GTK_WINDOW(window->window) : nullptr;
}

}  // namespace

GtkHost::GtkHost(Windows& windows) : windows_(windows) {
  // Both callbacks capture this, so the host has to stay in place for as long as the windows can
  // call them.
  windows_.onCheckAnswer = [this](const std::string& address) {
    CheckStep step = check_window_navigation(address);
    if (step.kind == CheckStep::Token) deliver({CheckOutcome::Token, step.text});
    if (step.kind == CheckStep::Failure) deliver({CheckOutcome::Failure, step.text});
  };
  windows_.onCheckClosed = [this] {
    // A user can only have closed a window that was on screen. If a hidden one goes away, the
    // check is lost rather than refused.
    if (check_.shown) {
      deliver({CheckOutcome::Failure, "closed"});
    } else {
      deliver({CheckOutcome::Lost, {}});
    }
  };
}

lab::Result<Done> GtkHost::open_page_window(const std::string& address) {
  WindowOptions options{
      windows_.next_page_label(), address, std::string(kDisplayTitle), 1100, 820, 640, 480};
  if (!windows_.open(options)) return lab::Error{"the window could not be created"};
  return Done{};
}

lab::Result<Done> GtkHost::open_outside(const std::string& address_or_path) {
  return platform::open_with_system(address_or_path);
}

void GtkHost::choose_file_to_open(const std::string& window, const std::string& start_folder,
                                  const std::optional<FileFilter>& filter, ChosenPath chosen) {
  platform::show_open_dialog(parent_of_window(windows_, window), start_folder, filter,
                             std::move(chosen));
}

void GtkHost::choose_file_to_save(const std::string& window, const std::string& suggested_name,
                                  const std::optional<FileFilter>& filter, ChosenPath chosen) {
  platform::show_save_dialog(parent_of_window(windows_, window), suggested_name, filter,
                             std::move(chosen));
}

lab::Result<Done> GtkHost::print_window(const std::string& window) {
  ShellWindow* shell_window = windows_.find(window);
  if (!shell_window) return lab::Error{"no window " + window};
  WebKitPrintOperation* operation = webkit_print_operation_new(shell_window->view);
  // The dialog runs its own loop; start it after the command has answered.
  struct PrintRun {
    WebKitPrintOperation* operation;
    GtkWindow* parent;
  };
  // Lives on the heap because the idle callback runs after this function has returned; the
  // callback takes ownership and also drops the print operation. Done therefore means that
  // printing was scheduled, not that it happened.
  auto* run = new PrintRun{operation, GTK_WINDOW(shell_window->window)};
  g_idle_add(
      [](gpointer data) -> gboolean {
        std::unique_ptr<PrintRun> run(static_cast<PrintRun*>(data));
        platform::show_print_dialog(run->operation, run->parent);
        g_object_unref(run->operation);
        return G_SOURCE_REMOVE;
      },
      run);
  return Done{};
}

void GtkHost::run_check(const std::string& address, std::function<void(CheckOutcome)> done) {
  // Set before the window opens, because deliver ignores an outcome while no done is stored.
  check_ = Check{std::move(done), false, 0};
  WindowOptions options{"turnstile", address, std::string(kCheckWindowTitle), 440, 180, 0, 0,
                  true,        false};
  if (!windows_.open(options)) return deliver({CheckOutcome::Failure, "failed"});
  check_.timer = g_timeout_add_seconds(kUnseenCheckSeconds, on_check_timer, this);
}

gboolean GtkHost::on_check_timer(gpointer data) {
  auto* self = static_cast<GtkHost*>(data);
  // This source removes itself by returning G_SOURCE_REMOVE. Its id is cleared first so that
  // deliver does not try to remove it again.
  self->check_.timer = 0;
  if (!self->check_.shown) {
    self->check_.shown = true;
    if (ShellWindow* window = self->windows_.find("turnstile")) {
      gtk_widget_show_all(window->window);
      gtk_window_present(GTK_WINDOW(window->window));
    }
    // The same function serves as the second deadline: with shown now set, its next run ends the
    // check as late.
    self->check_.timer = g_timeout_add_seconds(kShownCheckSeconds, on_check_timer, self);
  } else {
    self->deliver({CheckOutcome::Failure, "late"});
  }
  return G_SOURCE_REMOVE;
}

// The first outcome wins and later ones find no done. The state is reset before done is called, so
// done may start a new check without having it wiped afterwards.
void GtkHost::deliver(CheckOutcome outcome) {
  if (!check_.done) return;
  if (check_.timer) g_source_remove(check_.timer);
  auto done = std::move(check_.done);
  check_ = Check{};
  done(std::move(outcome));
}

void GtkHost::close_check_window() {
  // A check still waiting when the shell closes its window ends as closed,
  // never as lost, so that it is not tried again.
  if (check_.done) check_.shown = true;
  windows_.close("turnstile");
}

// The work runs on a detached thread and must not touch GTK; what needs the main thread belongs in
// then, which is posted there once the work is finished.
void GtkHost::run_in_background(std::function<void()> work, std::function<void()> then) {
  std::thread([work = std::move(work), then = std::move(then)]() mutable {
    work();
    post_to_main(std::move(then));
  }).detach();
}

void GtkHost::write_standard_output(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  // Flushed at once, since output to a pipe would otherwise sit in the buffer.
  std::fflush(stdout);
}

void GtkHost::exit_process(int code) {
  // _exit skips destructors, exit handlers and the flushing of streams, so both streams are
  // flushed by hand first.
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

}  // namespace tessary
