#include "gtk_host.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "addresses.h"
#include "main_thread.h"
#include "platform.h"
#include "settings.h"

namespace tessary {
namespace {

// The Turnstile page shows its widget only when the user must act, so the
// window stays hidden this long before it is brought forward.
constexpr guint kUnseenCheckSeconds = 12;
constexpr guint kShownCheckSeconds = 30;

GtkWindow* parent_of_window(Windows& windows, const std::string& label) {
  ShellWindow* window = windows.find(label);
  return window ? GTK_WINDOW(window->window) : nullptr;
}

void add_filter(GtkFileChooser* chooser, const std::optional<FileFilter>& filter) {
  if (!filter) return;
  GtkFileFilter* gtk_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(gtk_filter, filter->name.c_str());
  for (const std::string& pattern : filter->patterns) {
    gtk_file_filter_add_pattern(gtk_filter, pattern.c_str());
  }
  gtk_file_chooser_add_filter(chooser, gtk_filter);
}

struct DialogRun {
  GtkFileChooserNative* dialog;
  ChosenPath chosen;
};

void on_dialog_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<DialogRun> run(static_cast<DialogRun*>(data));
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    if (file) {
      path = std::string(file);
      g_free(file);
    }
  }
  g_object_unref(dialog);
  run->chosen(std::move(path));
}

void show_dialog(GtkFileChooserNative* dialog, ChosenPath chosen) {
  auto* run = new DialogRun{dialog, std::move(chosen)};
  g_signal_connect(dialog, "response", G_CALLBACK(on_dialog_response), run);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

GtkHost::GtkHost(Windows& windows) : windows_(windows) {
  windows_.onCheckAnswer = [this](const std::string& address) {
    CheckStep step = check_window_navigation(address);
    if (step.kind == CheckStep::Token) deliver({CheckOutcome::Token, step.text});
    if (step.kind == CheckStep::Failure) deliver({CheckOutcome::Failure, step.text});
  };
  windows_.onCheckClosed = [this] {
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
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      nullptr, parent_of_window(windows_, window), GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), start_folder.c_str());
  add_filter(GTK_FILE_CHOOSER(dialog), filter);
  show_dialog(dialog, std::move(chosen));
}

void GtkHost::choose_file_to_save(const std::string& window, const std::string& suggested_name,
                                  const std::optional<FileFilter>& filter, ChosenPath chosen) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      nullptr, parent_of_window(windows_, window), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested_name.c_str());
  add_filter(GTK_FILE_CHOOSER(dialog), filter);
  show_dialog(dialog, std::move(chosen));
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
  auto* run = new PrintRun{operation, GTK_WINDOW(shell_window->window)};
  g_idle_add(
      [](gpointer data) -> gboolean {
        std::unique_ptr<PrintRun> run(static_cast<PrintRun*>(data));
        webkit_print_operation_run_dialog(run->operation, run->parent);
        g_object_unref(run->operation);
        return G_SOURCE_REMOVE;
      },
      run);
  return Done{};
}

void GtkHost::run_check(const std::string& address, std::function<void(CheckOutcome)> done) {
  check_ = Check{std::move(done), false, 0};
  WindowOptions options{"turnstile", address, std::string(kCheckWindowTitle), 440, 180, 0, 0,
                  true,        false};
  if (!windows_.open(options)) return deliver({CheckOutcome::Failure, "failed"});
  check_.timer = g_timeout_add_seconds(kUnseenCheckSeconds, on_check_timer, this);
}

gboolean GtkHost::on_check_timer(gpointer data) {
  auto* self = static_cast<GtkHost*>(data);
  self->check_.timer = 0;
  if (!self->check_.shown) {
    self->check_.shown = true;
    if (ShellWindow* window = self->windows_.find("turnstile")) {
      gtk_widget_show_all(window->window);
      gtk_window_present(GTK_WINDOW(window->window));
    }
    self->check_.timer = g_timeout_add_seconds(kShownCheckSeconds, on_check_timer, self);
  } else {
    self->deliver({CheckOutcome::Failure, "late"});
  }
  return G_SOURCE_REMOVE;
}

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

void GtkHost::run_in_background(std::function<void()> work, std::function<void()> then) {
  std::thread([work = std::move(work), then = std::move(then)]() mutable {
    work();
    post_to_main(std::move(then));
  }).detach();
}

void GtkHost::write_standard_output(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void GtkHost::exit_process(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

}  // namespace tessary
