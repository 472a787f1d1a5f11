#pragma once
// What the commands ask of the windowing layer. The GTK layer implements it;
// tests use a fake. Every call happens on the main thread; callbacks too.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/support/result.h"
#include "files.h"

namespace tessary {

struct FileFilter {
  std::string name;
  std::vector<std::string> patterns;  // "*.psim"
};

using ChosenPath = std::function<void(std::optional<std::string> path)>;  // nullopt: cancelled

struct CheckOutcome {
  // Lost: the check window closed before it was ever shown.
  enum Kind { Token, Failure, Lost } kind = Failure;
  std::string text;  // the token, or the failure: "closed", "late", the check page's error
};

class Host {
 public:
  virtual ~Host() = default;

  // A new "page-N" window on an internal address.
  virtual lab::Result<Done> open_page_window(const std::string& address) = 0;
  // Hands an address or a file to the system's default program.
  virtual lab::Result<Done> open_outside(const std::string& address_or_path) = 0;
  virtual void choose_file_to_open(const std::string& window, const std::string& start_folder,
                                   const std::optional<FileFilter>& filter, ChosenPath chosen) = 0;
  virtual void choose_file_to_save(const std::string& window, const std::string& suggested_name,
                                   const std::optional<FileFilter>& filter, ChosenPath chosen) = 0;
  virtual lab::Result<Done> print_window(const std::string& window) = 0;
  // One human check in a new check window on the address. The window stays
  // open until close_check_window.
  virtual void run_check(const std::string& address, std::function<void(CheckOutcome)> done) = 0;
  virtual void close_check_window() = 0;
  // Runs `work` on a worker thread, then `then` on the main thread.
  virtual void run_in_background(std::function<void()> work, std::function<void()> then) = 0;
  virtual void write_standard_output(const std::string& line) = 0;
  virtual void exit_process(int code) = 0;
};

}  // namespace tessary
