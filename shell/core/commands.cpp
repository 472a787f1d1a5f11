/*
 * Runs the page's commands: invoke checks the sender, picks the method by name and passes its
 * Answer to respond. Plain commands answer before invoke returns, while the file dialogs and the
 * human check answer from a callback that the Host runs. Those callbacks hold their own copies of
 * what they need, so the Invocation need not outlive the call. Failures travel as messages inside
 * the Answer.
 */
#include "commands.h"

#include <memory>

#include "addresses.h"
#include "command_arguments.h"
#include "files.h"
#include "home_files.h"
#include "replace_file.h"

namespace tessary {
namespace {

// mcp_read hands the text to the engine as a scene; a file of exactly this
// size is still read.
constexpr std::uint64_t kLargestReadFile = 33554432;

const char* kExpectedBytes = "expected the file's bytes";

// Builds one dialog filter for all the extensions: "psim" and "json" give the name "psim, json"
// and the patterns "*.psim" and "*.json". An empty list gives no filter.
std::optional<FileFilter> extension_filter(const std::vector<std::string>& extensions) {
  if (extensions.empty()) return std::nullopt;
  FileFilter filter;
  for (const std::string& extension : extensions) {
    if (!filter.name.empty()) filter.name += ", ";
    filter.name += extension;
    filter.patterns.push_back("*." + extension);
  }
  return filter;
}

}  // namespace

// Only a reference to the host is kept, so the Host must outlive this object and any check
// callback still waiting.
Commands::Commands(Host& host, ShellEnvironment environment)
    : host_(host), environment_(std::move(environment)) {}

void Commands::invoke(const Invocation& call, Respond respond) {
  // The guard comes before the name is looked at, so a refused sender gets the same answer for
  // known and unknown commands.
  if (!command_allowed(call.sender)) return respond(Answer::failure("not allowed"));
  const std::string& name = call.command;
  const nlohmann::json& args = call.args;
  if (name.empty()) return respond(Answer::failure("malformed command call"));

  if (name == "open_page") return respond(open_page(args));
  if (name == "opened_files") return respond(Answer::of(opened_file_triples(opened_.take())));
  if (name == "open_file") return open_file(call, std::move(respond));
  if (name == "save_file") return save_file(call, std::move(respond));
  if (name == "print_page") {
    auto printed = host_.print_window(call.sender.windowLabel);
    return respond(printed ? Answer::of(nullptr) : Answer::failure(printed.error()));
  }
  if (name == "status_bar") return respond(Answer::of(nlohmann::json::array()));
  if (name == "turnstile_token") return turnstile_token(args, std::move(respond));
  if (name == "mcp_read") return respond(mcp_read(args));
  if (name == "mcp_write") return respond(mcp_write(call));
  if (name == "mcp_reply") return respond(mcp_reply(args));
  if (name == "mcp_settings") return respond(mcp_settings());
  if (name == "mcp_configure") return mcp_configure(args, std::move(respond));
  if (name == "mcp_report") return respond(mcp_report(args));
  if (name == "update_check") return respond(update_check(call));
  // Nothing is ever found without the updater, so nothing is pending.
  if (name == "update_install") {
    return respond(Answer::failure("no update to install: check first"));
  }
  if (name == "self_test_report") return respond(self_test_report(args));
  respond(Answer::failure("unknown command " + name));
}

// Sorts an address into three outcomes: a page window for an internal one, the system for one that
// opens_outside accepts, and nothing for the rest. Text that does not parse is a failure.
Answer Commands::open_page(const nlohmann::json& args) {
  auto url = string_argument(args, "open_page", "url");
  if (!url) return Answer::failure(url.error());
  auto address = parse_address(*url);
  if (!address) return Answer::failure(address.error());
  if (is_internal(*address)) {
    // A window would refuse a data:, blob:, ipc: or asset: document at its
    // top, so none is opened for one.
    if (!top_level_document_allowed(*url)) return Answer::of(nullptr);
    auto opened = host_.open_page_window(*url);
    return opened ? Answer::of(nullptr) : Answer::failure(opened.error());
  }
  if (opens_outside(*address)) {
    auto opened = host_.open_outside(*url);
    return opened ? Answer::of(nullptr) : Answer::failure(opened.error());
  }
  // The page gets null here too, so it cannot tell an ignored address from an opened one.
  return Answer::of(nullptr);
}

// Checks the whole extensions list before any dialog appears; one entry that is not a string fails
// the command. An absent or null list means no filter.
void Commands::open_file(const Invocation& call, Respond respond) {
  std::vector<std::string> extensions;
  if (call.args.is_object()) {
    auto found = call.args.find("extensions");
    if (found != call.args.end() && !found->is_null()) {
      if (!found->is_array()) {
        return respond(
            Answer::failure(invalid_argument("open_file", "extensions", "an array of strings")));
      }
      for (const auto& entry : *found) {
        const std::string* text = entry.get_ptr<const std::string*>();
        if (!text) {
          return respond(
              Answer::failure(invalid_argument("open_file", "extensions", "an array of strings")));
        }
        // Leading dots go, because extension_filter adds "*." itself: ".psim" becomes "psim". An
        // entry that is empty or only dots is dropped, and if none remain the dialog has no
        // filter.
        size_t start = text->find_first_not_of('.');
        if (start != std::string::npos) extensions.push_back(text->substr(start));
      }
    }
  }
  const KnownFolders& folders = environment_.folders;
  // The documents folder may be unknown or no longer exist, and then the dialog starts in home.
  std::string start =
      folders.documents && is_directory(*folders.documents) ? *folders.documents : folders.home;
  host_.choose_file_to_open(call.sender.windowLabel, start, extension_filter(extensions),
                            [respond](std::optional<std::string> path) {
                              // Cancelling is not an error: the page gets null. A chosen file
                              // gives an array of its display name and its text.
                              if (!path) return respond(Answer::of(nullptr));
                              auto text = read_text_file(*path);
                              if (!text) return respond(Answer::failure(text.error()));
                              respond(Answer::of({display_file_name(*path, "scene"), *text}));
                            });
}

// Takes the bytes before showing the dialog, so a malformed body fails without asking the user for
// a place.
void Commands::save_file(const Invocation& call, Respond respond) {
  std::vector<std::uint8_t> bytes;
  // Raw bytes win when present. Otherwise the arguments as a whole are the file's bytes in JSON
  // form, not an object with named members.
  if (call.body) {
    bytes = *call.body;
  } else {
    auto decoded = bytes_from_json(call.args);
    if (!decoded) return respond(Answer::failure(decoded.error()));
    bytes = std::move(*decoded);
  }
  // A name from elsewhere than the page could still hold a folder separator.
  std::string name = safe_file_name(header(call.headers, "x-file-name").value_or(""));
  if (name.empty()) name = "tessary";
  std::optional<FileFilter> filter;
  std::string extension(extension_of(name));
  // The extension goes into the filter's name and pattern, so one that is not UTF-8 is left out
  // and the dialog shows no filter.
  if (!extension.empty() && is_utf8(extension)) filter = FileFilter{extension, {"*." + extension}};

  // std::function needs a copyable callback, and sharing the bytes lets each copy hold a pointer
  // instead of the whole file.
  auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  host_.choose_file_to_save(call.sender.windowLabel, name, filter,
                            [respond, shared](std::optional<std::string> path) {
                              // false means cancelled and true means written; a write that fails
                              // is a failure with its message.
                              if (!path) return respond(Answer::of(false));
                              auto written = replace_file(*path, *shared);
                              if (!written) return respond(Answer::failure(written.error()));
                              respond(Answer::of(true));
                            });
}

// Settles the path in two steps, first against home and then through readable_home_file, and uses
// only the second result to reach the file.
Answer Commands::mcp_read(const nlohmann::json& args) {
  auto given = string_argument(args, "mcp_read", "path");
  if (!given) return Answer::failure(given.error());
  auto given_path = resolve_home_path(*given, environment_.folders.home);
  if (!given_path) return Answer::failure(given_path.error());
  auto path = readable_home_file(*given_path, environment_.folders.home);
  if (!path) return Answer::failure(path.error());
  // The size is asked first so that a file over the limit is refused before any of it is read into
  // memory. A folder also has a size and is turned away later by read_text_file.
  auto size = file_size(*path);
  if (!size) return Answer::failure("There is no file at " + *given_path + ".");
  if (*size > kLargestReadFile) return Answer::failure("The file is too large for a scene.");
  auto text = read_text_file(*path);
  if (!text) return Answer::failure(*path + ": " + text.error());
  return Answer::of(*text);
}

// Takes raw bytes only, with no JSON form as in save_file, and answers with the path written. The
// kind, path and title come from headers, where an absent or refused one counts as empty.
Answer Commands::mcp_write(const Invocation& call) {
  if (!call.body) return Answer::failure(kExpectedBytes);
  auto target = save_target(header(call.headers, "x-kind").value_or(""),
                            header(call.headers, "x-path").value_or(""),
                            header(call.headers, "x-title").value_or(""), environment_.folders);
  if (!target) return Answer::failure(target.error());
  // A path the assistant gave must stay in home once links are resolved; the
  // default folders under Documents and Videos are the system's own.
  if (!header(call.headers, "x-path").value_or("").empty()) {
    auto inside = check_home_write(*target, environment_.folders.home);
    if (!inside) return Answer::failure(inside.error());
  }
  // Folders are made only after the home check, so a refused path leaves none behind.
  auto folder = create_folders(parent_of(*target));
  if (!folder) return Answer::failure(folder.error());
  auto written = replace_file(*target, *call.body);
  if (!written) return Answer::failure(*target + ": " + written.error());
  // Only the exact value "1" opens the file; an absent header or "true" does not.
  if (header(call.headers, "x-open") == std::optional<std::string>("1")) {
    (void)host_.open_outside(*target);  // a failure to open leaves the file written
  }
  return Answer::of(*target);
}

// Argument and target errors are reported before the general one, so a path that is not a string
// still gets its own message.
Answer Commands::mcp_report(const nlohmann::json& args) {
  auto path = optional_string(args, "mcp_report", "path");
  if (!path) return Answer::failure(path.error());
  auto title = optional_string(args, "mcp_report", "title");
  if (!title) return Answer::failure(title.error());
  auto target = save_target("report", *path, *title, environment_.folders);
  if (!target) return Answer::failure(target.error());
  return Answer::failure(
      "The PDF could not be written: PDF export is not available in this build.");
}

// Closes any check window left from an earlier call, runs the check and answers from finish, which
// closes the window first. The page gets the token, or a failure that is either "closed" or the
// check's own text.
void Commands::turnstile_token(const nlohmann::json& args, Respond respond) {
  auto site_key = string_argument(args, "turnstile_token", "siteKey");
  if (!site_key) return respond(Answer::failure(site_key.error()));
  std::string address = check_address(*site_key);
  Host& host = host_;
  auto finish = [&host, respond](CheckOutcome outcome) {
    host.close_check_window();
    if (outcome.kind == CheckOutcome::Token) return respond(Answer::of(outcome.text));
    respond(Answer::failure(outcome.kind == CheckOutcome::Lost ? "closed" : outcome.text));
  };
  // A check window lost before it was ever shown gets one more try.
  host_.close_check_window();
  host_.run_check(address, [&host, address, finish](CheckOutcome outcome) {
    // The second run gets finish itself as its callback, so a second Lost is reported as "closed"
    // and there is no third try.
    if (outcome.kind != CheckOutcome::Lost) return finish(std::move(outcome));
    host.close_check_window();
    host.run_check(address, finish);
  });
}

// Outside a self test the report is checked for its type and then ignored with null. In one, it
// goes to standard output and to a file in the temporary folder, and the process ends.
Answer Commands::self_test_report(const nlohmann::json& args) {
  auto report = string_argument(args, "self_test_report", "report");
  if (!report) return Answer::failure(report.error());
  if (!environment_.selfTest) return Answer::of(nullptr);
  host_.write_standard_output("TESSARY_SELFTEST " + *report + "\n");
  std::vector<std::uint8_t> bytes(report->begin(), report->end());
  (void)replace_file(environment_.folders.temporary + "/tessary-selftest.json", bytes);
  // Comes last, after both copies are written. The exit code is 0 whatever the report says, so a
  // test runner has to read the text.
  host_.exit_process(0);
  return Answer::of(nullptr);
}

// "auto" is required and must be a boolean. An automatic check from "page-2" quietly gets null,
// while one from "main", or a manual check from any window, gets the failure.
Answer Commands::update_check(const Invocation& call) {
  auto automatic = bool_argument(call.args, "update_check", "auto");
  if (!automatic) return Answer::failure(automatic.error());
  // Automatic checks run only from the main window.
  if (*automatic && call.sender.windowLabel != "main") return Answer::of(nullptr);
  return Answer::failure("the updater is not available in this build");
}

}  // namespace tessary
