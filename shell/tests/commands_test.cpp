// The commands against a recording host and a temporary home folder.
#include "commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files.h"
#include "temp_folder.h"

namespace tessary {
namespace {

// Fills both address fields of the sender in call(), which is what the guard accepts.
const std::string kOwnPage = "tessary://app/index.html";

// Records what the commands ask of the desktop and answers through the callbacks before each
// method returns. A command's whole chain of steps therefore runs on the test's own thread, and
// its answer is there when invoke returns.
struct FakeHost : Host {
  std::vector<std::string> pageWindows, outside, printed, output;
  std::optional<std::string> chooseAnswer;  // nullopt: the user cancels
  std::string dialogWindow, dialogStart, dialogName;
  std::optional<FileFilter> dialogFilter;
  std::vector<CheckOutcome> checks;  // answered in order, one per run_check
  std::vector<std::string> checkAddresses;
  int checkWindowsClosed = 0;
  std::optional<int> exitCode;
  bool outsideFails = false;

  lab::Result<Done> open_page_window(const std::string& address) override {
    pageWindows.push_back(address);
    return Done{};
  }
  lab::Result<Done> open_outside(const std::string& address) override {
    // The address is recorded before the failure is returned, so a refused attempt leaves its
    // trace too.
    outside.push_back(address);
    if (outsideFails) return lab::Error{"no browser"};
    return Done{};
  }
  void choose_file_to_open(const std::string& window, const std::string& start,
                           const std::optional<FileFilter>& filter, ChosenPath chosen) override {
    dialogWindow = window;
    dialogStart = start;
    // Overwritten at each dialog, also with nullopt, so after a second dialog a test sees that
    // dialog's filter and not the one left by the first.
    dialogFilter = filter;
    chosen(chooseAnswer);
  }
  void choose_file_to_save(const std::string& window, const std::string& name,
                           const std::optional<FileFilter>& filter, ChosenPath chosen) override {
    dialogWindow = window;
    dialogName = name;
    dialogFilter = filter;
    chosen(chooseAnswer);
  }
  lab::Result<Done> print_window(const std::string& window) override {
    printed.push_back(window);
    return Done{};
  }
  void run_check(const std::string& address, std::function<void(CheckOutcome)> done) override {
    checkAddresses.push_back(address);
    // A test must queue at least as many outcomes as the command will ask for, because front()
    // needs a non-empty vector. The outcome is copied out before erase shifts the rest down.
    CheckOutcome outcome = checks.front();
    checks.erase(checks.begin());
    done(outcome);
  }
  void close_check_window() override { ++checkWindowsClosed; }
  void run_in_background(std::function<void()> work, std::function<void()> then) override {
    // The work is finished before `then` starts, on the same thread, so the tests need neither
    // locks nor waiting.
    work();
    then();
  }
  void write_standard_output(const std::string& line) override { output.push_back(line); }
  void exit_process(int code) override { exitCode = code; }
};

// GoogleTest builds a new fixture for each test, so each starts with its own home folder and an
// empty record in the host. A test puts its files in place, sets the host's prepared answers,
// calls make() and sends calls through run().
class CommandsTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  FakeHost host;
  // Handed over inside make(), so a test has to set it before it makes the Commands that should
  // see it.
  std::optional<std::string> selfTest;

  Commands make() {
    // Both folders given here are the temporary one, so `~/x.psim` and the self-test report alike
    // end up inside it and not in the home of whoever runs the tests.
    return Commands(host, {{home.path(), std::nullopt, std::nullopt, home.path()}, selfTest});
  }

  // Builds a call that passes the guard. Tests then change the part they are about: the sender to
  // be refused, or the body and headers for commands that take raw bytes, usually with null as the
  // arguments.
  static Invocation call(std::string command, nlohmann::json args = nlohmann::json::object()) {
    Invocation invocation;
    invocation.command = std::move(command);
    invocation.args = std::move(args);
    invocation.sender = {kOwnPage, true, kOwnPage, "main"};
    return invocation;
  }

  // The callback writes to a local variable by reference, so this holds only for commands that
  // answer before invoke returns, as they do with FakeHost. If no answer comes, the failure `no
  // answer` stays and shows up in the comparison.
  static Answer run(Commands& commands, const Invocation& invocation) {
    Answer answer = Answer::failure("no answer");
    commands.invoke(invocation, [&answer](Answer given) { answer = std::move(given); });
    return answer;
  }

  // The folder must exist already, since ofstream makes none. Binary mode keeps the bytes as
  // given, which the test with `\xff\xfe` depends on.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(home.path() + "/" + name, std::ios::binary) << bytes;
  }

  // An unreadable file gives its error as text, so a failed comparison prints the reason instead
  // of stopping at a missing value.
  std::string read(const std::string& path) {
    auto text = read_text_file(path);
    return text ? *text : "(unreadable: " + text.error() + ")";
  }
};

TEST_F(CommandsTest, GuardRefusesAndDoesNothing) {
  Commands commands = make();
  // The first row differs from call()'s sender only in the flag and the third only in the missing
  // address. The second agrees with itself but comes from another page and window.
  const Sender refused[] = {
      {kOwnPage, false, kOwnPage, "main"},
      {"https://lab.example/turnstile", true, "https://lab.example/turnstile", "turnstile"},
      {kOwnPage, true, std::nullopt, "main"},
  };
  for (const Sender& sender : refused) {
    for (const char* name :
         {"open_page", "opened_files", "mcp_write", "self_test_report", "nope", ""}) {
      // The arguments, body and headers give the named commands something to work on, so a refusal
      // can't be put down to missing input. `nope` and the empty name get the same answer as real
      // commands, which shows that the guard runs before the name is looked up; an accepted sender
      // gets `unknown command` instead.
      Invocation invocation = call(name, {{"url", "tessary://app/help"}, {"report", "{}"}});
      invocation.body = std::vector<std::uint8_t>{1};
      invocation.headers = {{"x-kind", "scene"}};
      invocation.sender = sender;
      Answer answer = run(commands, invocation);
      EXPECT_FALSE(answer.ok) << name;
      EXPECT_EQ(answer.error, "not allowed") << name;
    }
  }
  EXPECT_TRUE(host.pageWindows.empty());
  // A scene written without a path goes into this folder, so its absence shows that the refused
  // mcp_write did not get as far as making it.
  EXPECT_FALSE(std::filesystem::exists(home.path() + "/Tessary Scenes"));
}

TEST_F(CommandsTest, OpenPage) {
  Commands commands = make();
  struct Case {
    const char* url;
    const char* answer;  // the JSON answer, or the failure
    bool ok;
  };
  const Case cases[] = {
      {"tessary://app/help", "null", true},           {"tessary://app/help", "null", true},
      {"https://www.example.org/", "null", true},     {"ftp://files.example/x", "null", true},
      {"data:text/html,<p>x</p>", "null", true},      {"about:blank", "null", true},
      {"help", "relative URL without a base", false},
  };
  for (const Case& c : cases) {
    Answer answer = run(commands, call("open_page", {{"url", c.url}}));
    EXPECT_EQ(answer.ok, c.ok) << c.url;
    EXPECT_EQ(answer.ok ? answer.json_text() : answer.error, c.answer) << c.url;
  }
  // Seven calls leave three windows and one outside address. The same page asked for twice opens
  // twice, and `about:blank` counts as a page window. The ftp and data addresses answer null like
  // the others but reach neither list, so a null answer alone does not mean that something opened.
  EXPECT_EQ(host.pageWindows,
            (std::vector<std::string>{"tessary://app/help", "tessary://app/help", "about:blank"}));
  EXPECT_EQ(host.outside, std::vector<std::string>{"https://www.example.org/"});

  // A mailto address goes to the outside opener, and the host's error text comes back unchanged as
  // the command's failure.
  host.outsideFails = true;
  Answer failed = run(commands, call("open_page", {{"url", "mailto:a@example.org"}}));
  EXPECT_EQ(failed.error, "no browser");
  EXPECT_EQ(run(commands, call("open_page", {{"url", 3}})).error,
            "invalid args `url` for command `open_page`: expected a string");
}

TEST_F(CommandsTest, OpenedFilesAreTakenOnce) {
  write("a.PSIM", "{\"scene\":{}}");
  write("bad.psim", "\xff\xfe");
  Commands commands = make();
  // Only the extension decides what scene_arguments keeps, whatever its case: `a.PSIM` stays and
  // `b.txt` goes. Whether the file exists is not asked yet, so `gone.psim` stays and fails later,
  // when it is read.
  std::vector<std::string> arguments = {home.path() + "/a.PSIM", home.path() + "/b.txt",
                                        home.path() + "/bad.psim", home.path() + "/gone.psim"};
  commands.opened().append(scene_arguments(arguments));
  // Each entry is a name, the text and an error. A file that was read shows its bare name; one
  // that failed shows its full path, an empty text and the reason. One bad file does not keep the
  // others from being delivered.
  nlohmann::json expected = {
      {"a.PSIM", "{\"scene\":{}}", ""},
      {home.path() + "/bad.psim", "", "stream did not contain valid UTF-8"},
      {home.path() + "/gone.psim", "", "No such file or directory"},
  };
  EXPECT_EQ(run(commands, call("opened_files")).value, expected);
  // The first call emptied the list, so the second answers an empty array, not null and not the
  // same files again.
  EXPECT_EQ(run(commands, call("opened_files")).json_text(), "[]");
}

TEST_F(CommandsTest, OpenFile) {
  write("s.psim", "Γειά");
  Commands commands = make();
  host.chooseAnswer = home.path() + "/s.psim";
  // Leading dots are stripped and whatever is then empty is dropped. Of the four extensions
  // `.psim` and `..json` leave `psim` and `json`, while `...` and the empty one vanish, so the
  // filter has two patterns.
  Answer answer =
      run(commands, call("open_file", {{"extensions", {".psim", "..json", "...", ""}}}));
  EXPECT_EQ(answer.json_text(), "[\"s.psim\",\"Γειά\"]");
  EXPECT_EQ(host.dialogStart, home.path());
  ASSERT_TRUE(host.dialogFilter);
  EXPECT_EQ(host.dialogFilter->name, "psim, json");
  EXPECT_EQ(host.dialogFilter->patterns, (std::vector<std::string>{"*.psim", "*.json"}));

  // An empty list gives no filter at all, where a filter without patterns might match nothing.
  run(commands, call("open_file", {{"extensions", nlohmann::json::array()}}));
  EXPECT_FALSE(host.dialogFilter);

  // Cancelling is a success with null, whereas a chosen file that can't be read is a failure with
  // the system's message. The page can tell the two apart by that.
  host.chooseAnswer.reset();
  EXPECT_EQ(run(commands, call("open_file", {{"extensions", {"psim"}}})).json_text(), "null");

  host.chooseAnswer = home.path() + "/missing.psim";
  EXPECT_EQ(run(commands, call("open_file", {{"extensions", {"psim"}}})).error,
            "No such file or directory");
}

TEST_F(CommandsTest, SaveFile) {
  Commands commands = make();
  host.chooseAnswer = home.path() + "/out.psim";

  // save_file takes its bytes in two ways: raw in the body, as here, or as JSON in the arguments,
  // as further down. The file name travels in a header because the raw body has no room for it.
  Invocation raw = call("save_file", nullptr);
  raw.body = std::vector<std::uint8_t>{'h', 'i'};
  raw.headers = {{"x-file-name", "Scene 1.psim"}};
  EXPECT_EQ(run(commands, raw).json_text(), "true");
  EXPECT_EQ(read(home.path() + "/out.psim"), "hi");
  EXPECT_EQ(host.dialogName, "Scene 1.psim");
  ASSERT_TRUE(host.dialogFilter);
  EXPECT_EQ(host.dialogFilter->name, "psim");

  // The object's keys are byte positions: key 0 holds 97 and key 1 holds 98, so the file reads
  // `ab`. No name header was sent, so the dialog proposes `tessary` and gets no filter.
  EXPECT_EQ(run(commands, call("save_file", {{"1", 98}, {"0", 97}})).json_text(), "true");
  EXPECT_EQ(read(home.path() + "/out.psim"), "ab");
  EXPECT_EQ(host.dialogName, "tessary");
  EXPECT_FALSE(host.dialogFilter);

  EXPECT_EQ(run(commands, call("save_file", {1, 256})).error, "expected the file's bytes");

  // A name the page could not send as ASCII arrives decoded, as the bridge
  // reads headers; a folder separator in a name from elsewhere is replaced.
  for (auto [sent, shown] : {std::pair{"UTF-8''%CE%A3%CE%BA%CE%B7%CE%BD%CE%AE%20%F0%9F%9A%80.psim",
                                       "Σκηνή 🚀.psim"},
                             std::pair{"../a/b.psim", "..-a-b.psim"}}) {
    // Emptied for each row so that exactly one file name is present, and filled through add_header
    // so that the encoded form is decoded on the way in.
    raw.headers.clear();
    add_header(raw.headers, "x-file-name", sent);
    EXPECT_EQ(run(commands, raw).json_text(), "true");
    EXPECT_EQ(host.dialogName, shown);
    ASSERT_TRUE(host.dialogFilter);
    EXPECT_EQ(host.dialogFilter->name, "psim");
    EXPECT_EQ(host.dialogFilter->patterns, std::vector<std::string>{"*.psim"});
  }

  host.chooseAnswer.reset();
  EXPECT_EQ(run(commands, call("save_file", {1})).json_text(), "false");

  // The missing folders are not made here, unlike in mcp_write, which makes the ones on its way.
  host.chooseAnswer = home.path() + "/no/such/folder/x.psim";
  EXPECT_EQ(run(commands, call("save_file", {1})).error, "No such file or directory");
}

TEST_F(CommandsTest, McpRead) {
  write("x.psim", "{\"a\":1}");
  ASSERT_EQ(::mkfifo((home.path() + "/pipe.psim").c_str(), 0600), 0);
  write("notes.TXT", "n");
  ASSERT_EQ(::mkdir((home.path() + "/folder.psim").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((home.path() + "/.ssh").c_str(), 0700), 0);
  write(".ssh/id_rsa", "secret");
  // Three links, each with an extension that may be read. The first leads out of home, the second
  // to a file in home whose own name has no such extension, and the third to an ordinary scene.
  // Only the last may be read, so both the place and the extension have to be judged on the link's
  // target.
  ASSERT_EQ(::symlink("/etc/hostname", (home.path() + "/hostname.txt").c_str()), 0);
  ASSERT_EQ(::symlink((home.path() + "/.ssh/id_rsa").c_str(), (home.path() + "/key.psim").c_str()), 0);
  ASSERT_EQ(::symlink((home.path() + "/x.psim").c_str(), (home.path() + "/inside.psim").c_str()), 0);
  Commands commands = make();
  struct Case {
    std::string path;
    bool ok;
    std::string expected;
  };
  std::string h = home.path();
  // The rows also fix the order of the checks. `/etc/hostname` fails both on place and on
  // extension and gets the message about the home folder, so place comes first. `~/folder.psim`
  // passes both and fails only on what it is. The folder `sub` does not exist, yet `sub/../x.psim`
  // is found, so the dots are folded in the text of the path before the disk is asked.
  const Case cases[] = {
      {"~/x.psim", true, "{\"a\":1}"},
      {h + "/sub/../x.psim", true, "{\"a\":1}"},
      {"x.psim", false, "Give an absolute path (or one starting with ~/)."},
      {"~/missing.psim", false, "There is no file at " + h + "/missing.psim."},
      {"~/notes.TXT", true, "n"},
      {"~", false, "Files can only be read inside the home folder."},
      {"~/folder.psim", false, h + "/folder.psim: Is a directory"},
      // Neither may hold the shell: one never ends, the other waits for a writer.
      {"/dev/zero", false, "Files can only be read inside the home folder."},
      {"~/pipe.psim", false, h + "/pipe.psim: not a regular file"},
      // The assistant reads only what the lab opens, and only inside home
      // once links are resolved.
      {"~/.ssh/id_rsa", false, "Only .psim, .json, .csv and .txt files can be read."},
      {"/etc/hostname", false, "Files can only be read inside the home folder."},
      {"~/hostname.txt", false, "Files can only be read inside the home folder."},
      {"~/key.psim", false, "Only .psim, .json, .csv and .txt files can be read."},
      {"~/inside.psim", true, "{\"a\":1}"},
  };
  for (const Case& c : cases) {
    Answer answer = run(commands, call("mcp_read", {{"path", c.path}}));
    EXPECT_EQ(answer.ok, c.ok) << c.path;
    EXPECT_EQ(answer.ok ? answer.value.get<std::string>() : answer.error, c.expected) << c.path;
  }
}

TEST_F(CommandsTest, McpReadSizeLimit) {
  Commands commands = make();
  // 33554432 is 32 * 1024 * 1024, so the pair sits on either side of a 32 MiB limit: the limit
  // itself is accepted and one byte more is refused.
  for (auto [name, size] : {std::pair{"exact.psim", 33554432}, std::pair{"over.psim", 33554433}}) {
    std::string path = home.path() + "/" + name;
    std::ofstream(path).close();
    // Extends the empty file to its size without writing the data. It reads back as zero bytes,
    // which are valid UTF-8, so only the size can decide the answer.
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
  }
  Answer exact = run(commands, call("mcp_read", {{"path", "~/exact.psim"}}));
  EXPECT_TRUE(exact.ok) << exact.error;
  EXPECT_EQ(run(commands, call("mcp_read", {{"path", "~/over.psim"}})).error,
            "The file is too large for a scene.");
}

TEST_F(CommandsTest, McpWrite) {
  Commands commands = make();
  // The body stays the same two bytes in each call; only the headers differ, so each result can be
  // put down to them.
  auto write_call = [&](Headers headers) {
    Invocation invocation = call("mcp_write", nullptr);
    invocation.body = std::vector<std::uint8_t>{'{', '}'};
    invocation.headers = std::move(headers);
    return run(commands, invocation);
  };
  std::string h = home.path();

  // Without a path the title becomes the file name, with the slash and the colon each replaced by
  // a hyphen: `A/B: test` gives `A-B- test.psim`. The slash has to go, as it would otherwise name
  // a folder. `Tessary Scenes` is made on the first write.
  Answer scene = write_call({{"x-kind", "scene"}, {"x-title", "A/B: test"}});
  ASSERT_TRUE(scene.ok) << scene.error;
  EXPECT_EQ(scene.value, h + "/Tessary Scenes/A-B- test.psim");
  EXPECT_EQ(read(h + "/Tessary Scenes/A-B- test.psim"), "{}");
  EXPECT_TRUE(host.outside.empty());

  // The folder `v` does not exist and is made. With `x-open` the host is given the full path that
  // was written, not the `~/` form from the header.
  Answer opened = write_call({{"x-kind", "video-webm"}, {"x-path", "~/v/a.webm"}, {"x-open", "1"}});
  EXPECT_EQ(opened.value, h + "/v/a.webm");
  EXPECT_EQ(host.outside, std::vector<std::string>{h + "/v/a.webm"});

  EXPECT_EQ(write_call({{"x-kind", "scene"}, {"x-path", "~/x.txt"}}).error,
            "The path must end in .psim or .json");
  EXPECT_EQ(write_call({{"x-kind", "scene"}, {"x-path", "/tmp/x.psim"}}).error,
            "Files can only be written inside the home folder.");
  // The missing kind is put into the message as an empty string, hence the space at its end.
  EXPECT_EQ(write_call({{"x-path", "~/x.psim"}}).error, "unknown kind ");

  // An ordinary file stands where the path needs a folder, so the write fails with the system's
  // own message.
  write("file", "");
  EXPECT_EQ(write_call({{"x-kind", "scene"}, {"x-path", "~/file/x.psim"}}).error,
            "Not a directory");

  // 123 and 125 are the same two bytes as above, but as a JSON array. save_file would take them;
  // mcp_write accepts raw bytes only.
  EXPECT_EQ(run(commands, call("mcp_write", {123, 125})).error, "expected the file's bytes");
}

// A link inside home must not carry a write out of it: not through a
// folder on the way, nor as the file itself, and no folder is made outside.
TEST_F(CommandsTest, McpWriteStaysInHomeThroughLinks) {
  testing::TempFolder outside;
  std::string h = home.path();
  ASSERT_EQ(::symlink(outside.path().c_str(), (h + "/out").c_str()), 0);
  // The target does not exist. Asking whether the path exists would find nothing, while opening it
  // for writing would follow the link and create the file on the far side, so the link itself has
  // to be noticed.
  ASSERT_EQ(::symlink((outside.path() + "/planted.psim").c_str(), (h + "/planted.psim").c_str()), 0);
  ASSERT_EQ(::mkdir((h + "/in").c_str(), 0700), 0);
  ASSERT_EQ(::symlink((h + "/in").c_str(), (h + "/in-link").c_str()), 0);
  Commands commands = make();
  auto write_to = [&](const std::string& path) {
    Invocation invocation = call("mcp_write", nullptr);
    invocation.body = std::vector<std::uint8_t>{'{', '}'};
    invocation.headers = {{"x-kind", "scene"}, {"x-path", path}};
    return run(commands, invocation);
  };
  // The second path needs two new folders beyond the link, so the check has to come before any
  // folder is made.
  for (const char* path : {"~/out/x.psim", "~/out/new/folder/x.psim", "~/planted.psim"}) {
    Answer answer = write_to(path);
    EXPECT_FALSE(answer.ok) << path;
    EXPECT_EQ(answer.error, "Files can only be written inside the home folder.") << path;
  }
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  // Links as such are not refused: this one leads to a folder in home, and the file turns up under
  // that folder's real path.
  Answer inside = write_to("~/in-link/x.psim");
  ASSERT_TRUE(inside.ok) << inside.error;
  EXPECT_EQ(read(h + "/in/x.psim"), "{}");
}

// Reports at once that nobody answered, which is enough where only settings and ports matter.
class NoPage : public McpPage {
 public:
  void evaluate_in_main(const std::string&, std::function<void()> unanswered) override { unanswered(); }
};

TEST_F(CommandsTest, McpSettingsAndConfigure) {
  NoPage page;
  // Declared, like the page, before the Commands that get a reference to it, so it is destroyed
  // after them.
  McpEndpoint endpoint(McpSettings{}, page);
  std::string configuration = home.path() + "/config/org.tessary.Lab";
  Commands commands = make();
  commands.register_mcp(endpoint, configuration);
  EXPECT_EQ(run(commands, call("mcp_settings")).json_text(),
            "{\"enabled\":false,\"error\":null,\"listening\":false,\"port\":8766}");

  // The refusals come from two stages. 65536 and the string `9000` fail while the arguments are
  // read, since neither is an integer from 0 to 65535. 1023 passes that stage and is then refused
  // for being below 1024.
  const std::pair<nlohmann::json, std::string> refused[] = {
      {{{"enabled", true}, {"port", 1023}}, "Θύρα από 1024 έως 65535."},
      {{{"enabled", true}, {"port", 65536}},
       "invalid args `port` for command `mcp_configure`: expected an integer from 0 to 65535"},
      {{{"enabled", true}, {"port", "9000"}},
       "invalid args `port` for command `mcp_configure`: expected an integer from 0 to 65535"},
      {{{"port", 9000}}, "invalid args `enabled` for command `mcp_configure`: expected a boolean"},
  };
  for (const auto& [args, message] : refused) {
    EXPECT_EQ(run(commands, call("mcp_configure", args)).error, message) << args.dump();
  }
  // A refused call must leave the stored settings alone; here not even their folder has been made.
  EXPECT_FALSE(std::filesystem::exists(configuration));

  // Another program holds a port: the answer says so and nothing listens.
  McpEndpoint holder(McpSettings{true, 0}, page);
  holder.start();
  // Port 0 let the system choose, so the number is known only once the holder has started.
  int taken = holder.bound_port();
  Answer busy = run(commands, call("mcp_configure", {{"enabled", true}, {"port", taken}}));
  ASSERT_TRUE(busy.ok) << busy.error;
  EXPECT_EQ(busy.value["listening"], false);
  EXPECT_EQ(busy.value["error"], "Η θύρα " + std::to_string(taken) + " χρησιμοποιείται ήδη (από άλλη εφαρμογή;)");
  // The wish is saved although listening failed: the command succeeds, and the trouble appears
  // only in the `error` field of its answer.
  EXPECT_EQ(read(configuration + "/mcp.json"), "{\"enabled\":true,\"port\":" + std::to_string(taken) + "}");

  // Frees the port, so the same arguments that failed before now lead to a listening endpoint.
  holder.stop();
  Answer on = run(commands, call("mcp_configure", {{"enabled", true}, {"port", taken}}));
  EXPECT_EQ(on.json_text(), "{\"enabled\":true,\"error\":null,\"listening\":true,\"port\":" +
                                std::to_string(taken) + "}");
  // Switching off keeps the port number in the file, so it is still there when the endpoint is
  // switched on again.
  Answer off = run(commands, call("mcp_configure", {{"enabled", false}, {"port", taken}}));
  EXPECT_EQ(off.value["listening"], false);
  EXPECT_EQ(read(configuration + "/mcp.json"), "{\"enabled\":false,\"port\":" + std::to_string(taken) + "}");

  // A reply nobody waits for is dropped; the command answers null whatever it is given.
  for (const nlohmann::json& args : {nlohmann::json{{"id", 99}, {"body", "x"}, {"missing", false}},
                                     nlohmann::json{{"id", -1}}, nlohmann::json("junk")}) {
    EXPECT_EQ(run(commands, call("mcp_reply", args)).json_text(), "null");
  }
}

TEST_F(CommandsTest, TurnstileToken) {
  Commands commands = make();
  struct Case {
    std::vector<CheckOutcome> checks;
    bool ok;
    const char* answer;
    size_t runs;
  };
  // A lost check is run once more, and a second loss ends as `closed`. A failure is final at the
  // first run and its text is passed on, so the last two rows count one run each.
  const Case cases[] = {
      {{{CheckOutcome::Token, "tok"}}, true, "tok", 1},
      {{{CheckOutcome::Lost, ""}, {CheckOutcome::Token, "tok2"}}, true, "tok2", 2},
      {{{CheckOutcome::Lost, ""}, {CheckOutcome::Lost, ""}}, false, "closed", 2},
      {{{CheckOutcome::Failure, "late"}}, false, "late", 1},
      {{{CheckOutcome::Failure, "no site key"}}, false, "no site key", 1},
  };
  for (const Case& c : cases) {
    host.checks = c.checks;
    // The addresses pile up over the rows, so without this the run count would include the earlier
    // ones.
    host.checkAddresses.clear();
    Answer answer = run(commands, call("turnstile_token", {{"siteKey", "0x4A"}}));
    EXPECT_EQ(answer.ok, c.ok) << c.answer;
    EXPECT_EQ(answer.ok ? answer.value.get<std::string>() : answer.error, c.answer);
    EXPECT_EQ(host.checkAddresses.size(), c.runs) << c.answer;
    EXPECT_EQ(host.checkAddresses[0], "https://lab.example/turnstile?sitekey=0x4A&to=desktop");
  }
}

TEST_F(CommandsTest, SelfTestReport) {
  {
    // With no self-test asked for, a report is answered with null and otherwise ignored: a page
    // that sends one in normal use must not end the program.
    Commands commands = make();
    EXPECT_EQ(run(commands, call("self_test_report", {{"report", "{\"ok\":true}"}})).json_text(),
              "null");
    EXPECT_FALSE(host.exitCode);
    EXPECT_TRUE(host.output.empty());
  }
  // Needs a second Commands, since the name is handed over only when one is made.
  selfTest = "free-fall";
  Commands commands = make();
  run(commands, call("self_test_report", {{"report", "{\"ok\":true}"}}));
  // A report with `ok` true ends the process with code 0, after the prefixed line has gone to
  // standard output and the bare report into a file.
  EXPECT_EQ(host.exitCode, 0);
  EXPECT_EQ(host.output, std::vector<std::string>{"TESSARY_SELFTEST {\"ok\":true}\n"});
  EXPECT_EQ(read(home.path() + "/tessary-selftest.json"), "{\"ok\":true}");
}

TEST_F(CommandsTest, SmallAndNotYetBuiltCommands) {
  Commands commands = make();
  // The same page address, but from another window and with `auto` set. It is answered with null,
  // while the plain request from the main window further down is told that there is no updater.
  Invocation from_page = call("update_check", {{"auto", true}});
  from_page.sender.windowLabel = "page-0";
  struct Case {
    Invocation invocation;
    bool ok;
    const char* answer;
  };
  // register_mcp is not called in this test, so settings and configure fail while a reply is still
  // quietly accepted. The two mcp_report rows show the order inside that command: a wrong ending
  // is refused before the export is tried, and a null path gets as far as the export.
  const Case cases[] = {
      {call("status_bar"), true, "[]"},
      {call("print_page"), true, "null"},
      {call("mcp_reply", {{"id", 1}, {"body", nullptr}, {"missing", true}}), true, "null"},  // no endpoint
      {call("mcp_settings"), false, "no MCP server"},
      {call("mcp_configure", {{"enabled", true}, {"port", 8766}}), false, "no MCP server"},
      {call("update_install"), false, "no update to install: check first"},
      {from_page, true, "null"},
      {call("update_check", {{"auto", false}}), false,
       "the updater is not available in this build"},
      {call("mcp_report", {{"path", "~/r.txt"}, {"title", "R"}, {"open", false}}), false,
       "The path must end in .pdf"},
      {call("mcp_report", {{"path", nullptr}, {"title", "R"}, {"open", false}}), false,
       "The PDF could not be written: PDF export is not available in this build."},
      {call("no_such_command"), false, "unknown command no_such_command"},
      {call(""), false, "malformed command call"},
  };
  for (const Case& c : cases) {
    Answer answer = run(commands, c.invocation);
    EXPECT_EQ(answer.ok, c.ok) << c.invocation.command;
    EXPECT_EQ(answer.ok ? answer.json_text() : answer.error, c.answer) << c.invocation.command;
  }
  // The window printed is the one the call came from, taken from the sender's label.
  EXPECT_EQ(host.printed, std::vector<std::string>{"main"});
}

TEST_F(CommandsTest, CheckAnswersThatAreNotUtf8) {
  Commands commands = make();
  // nlohmann's dump throws on invalid UTF-8 by default, so a stray byte in a token must not reach
  // it unhandled. The byte FF comes out as U+FFFD, which is EF BF BD in UTF-8.
  host.checks = {{CheckOutcome::Token, "t\xff"}};
  Answer token = run(commands, call("turnstile_token", {{"siteKey", "k"}}));
  ASSERT_TRUE(token.ok);
  EXPECT_EQ(token.json_text(), "\"t\xEF\xBF\xBD\"");
  // C3 opens a two-byte sequence that never ends. Failure texts are mended the same way as tokens.
  host.checks = {{CheckOutcome::Failure, "e\xc3"}};
  EXPECT_EQ(run(commands, call("turnstile_token", {{"siteKey", "k"}})).error, "e\xEF\xBF\xBD");
}

TEST(Answer, JsonIsCompactAndSorted) {
  // The keys are given out of order on purpose: nlohmann's default object sorts them, which is
  // what lets the tests compare whole JSON strings.
  nlohmann::json value = {
      {"port", 8766}, {"enabled", true}, {"error", nullptr}, {"listening", false}};
  EXPECT_EQ(Answer::of(value).json_text(),
            "{\"enabled\":true,\"error\":null,\"listening\":false,\"port\":8766}");
}

}  // namespace
}  // namespace tessary
