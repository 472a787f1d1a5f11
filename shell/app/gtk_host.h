/*
 * Implements the Host interface over a Windows object it holds by reference, so that object must
 * outlive the host. Answers reach the caller either as a returned lab::Result or through a
 * callback handed in with the call. The state of a human check sits in one member, which bounds
 * the host to a single check.
 */
#pragma once
// The commands' host on GTK: windows, dialogs, printing and the human check.
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "host.h"
#include "windows.h"

namespace tessary {

class GtkHost : public Host {
 public:
  explicit GtkHost(Windows& windows);

  lab::Result<Done> open_page_window(const std::string& address) override;
  lab::Result<Done> open_outside(const std::string& address_or_path) override;
  void choose_file_to_open(const std::string& window, const std::string& start_folder,
                           const std::optional<FileFilter>& filter, ChosenPath chosen) override;
  void choose_file_to_save(const std::string& window, const std::string& suggested_name,
                           const std::optional<FileFilter>& filter, ChosenPath chosen) override;
  lab::Result<Done> print_window(const std::string& window) override;
  void run_check(const std::string& address, std::function<void(CheckOutcome)> done) override;
  void close_check_window() override;
  void run_in_background(std::function<void()> work, std::function<void()> then) override;
  void write_standard_output(const std::string& line) override;
  void exit_process(int code) override;

 private:
  // The check in progress: at most one.
  struct Check {
    std::function<void(CheckOutcome)> done;
    bool shown = false;
    // GLib never gives out source id 0, so 0 can stand for no timer.
    guint timer = 0;
  };
  void deliver(CheckOutcome outcome);
  // Static because a GLib source calls a plain C function.
  static gboolean on_check_timer(gpointer data);

  Windows& windows_;
  Check check_;
};

}  // namespace tessary
