// Writes that fail leave the old file as it was, and leave no temporary
// file behind.
#include "replace_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files.h"
#include "paths.h"
#include "temp_folder.h"

namespace tessary {
namespace {

// Large enough that half of it is a real partial write.
const std::vector<std::uint8_t> kNew(100000, 'n');

// Sorted, because a directory is listed in no fixed order.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Writes half of what it is given, then finds the disk full.
struct FullDisk {
  bool wroteHalf = false;
  ssize_t operator()(int descriptor, const std::uint8_t* data, size_t size) {
    // The second call fails the way write(2) does, with errno set and -1 returned; the error text
    // the test expects comes from this errno.
    if (wroteHalf) {
      errno = ENOSPC;
      return -1;
    }
    wroteHalf = true;
    // Really writes the first half, so the failure comes when data is already on disk and there is
    // something to clean up.
    return system_chunk_writer(descriptor, data, size / 2);
  }
};

// replace_file in a process that cannot write into a read-only folder: for
// root, a child that has given up root first (root writes anywhere).
lab::Result<Done> replace_without_root(const std::string& path) {
  // An ordinary user is already bound by the permissions, so no child is needed.
  if (::geteuid() != 0) return replace_file(path, kNew);
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return lab::Error{"no pipe"};
  // Giving up root cannot be undone in this process, so a child does it and sends the outcome back
  // through the pipe as text.
  pid_t child = ::fork();
  if (child == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    // The group goes first: once setuid has given up root, setgid would no longer be permitted.
    bool dropped = nobody && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
    // A child that could not leave root sends this text, which does not match the expected
    // "Permission denied", so the case fails instead of passing by accident.
    std::string message = dropped ? "" : "could not leave root";
    if (dropped) {
      auto written = replace_file(path, kNew);
      message = written ? "written" : written.error();
    }
    (void)!::write(pipe_ends[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  // Reading goes on until the pipe reports its end. That comes only when no write end is open,
  // which is why the parent closes its own copy first.
  std::string message;
  char buffer[256];
  ssize_t got;
  while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) message.append(buffer, got);
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  // "written" is the child's word for success; any other text is passed on as the error.
  if (message == "written") return Done{};
  return lab::Error{message};
}

// Each case gets its own folder holding a scene.psim with the text "old", makes the write fail in
// its own way, and must then find that text unchanged and no other file beside it.
TEST(ReplaceFile, FailedWritesKeepTheOldFile) {
  testing::TempFolder root;
  struct Case {
    const char* name;
    std::string folder;  // under root
    std::function<lab::Result<Done>(const std::string& path)> write;
    const char* error;
  };
  const Case cases[] = {
      {"read-only folder", "locked",
       [](const std::string& path) {
         ::chmod(parent_of(path).c_str(), 0555);
         // The result is kept while the folder's mode is put back, so that the temporary folder
         // can be removed afterwards.
         auto written = replace_without_root(path);
         ::chmod(parent_of(path).c_str(), 0755);
         return written;
       },
       "Permission denied"},
      {"read-only file", "open",
       [](const std::string& path) {
         ::chmod(parent_of(path).c_str(), 0777);
         ::chmod(path.c_str(), 0444);
         // Here the folder is open to everybody, so a rename over the file would be allowed. The
         // refusal has to come from the mode of the file itself.
         auto written = replace_without_root(path);
         ::chmod(parent_of(path).c_str(), 0755);
         return written;
       },
       "Permission denied"},
      {"full disk", "full",
       [](const std::string& path) { return replace_file(path, kNew, FullDisk{}); },
       "No space left on device"},
      {"writer that stalls", "stalled",
       [](const std::string& path) {
         // A writer that returns 0 makes no progress and sets no errno. The write must end with an
         // input/output error, not try again for ever.
         return replace_file(path, kNew, [](int, const std::uint8_t*, size_t) -> ssize_t { return 0; });
       },
       "Input/output error"},
  };
  ::chmod(root.path().c_str(), 0755);  // a child without root reaches the folders
  for (const Case& c : cases) {
    std::string folder = root.path() + "/" + c.folder;
    std::filesystem::create_directory(folder);
    std::string path = folder + "/scene.psim";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // write under test begins.
    std::ofstream(path) << "old";
    auto written = c.write(path);
    ASSERT_FALSE(written.ok()) << c.name;
    EXPECT_EQ(written.error(), c.error) << c.name;
    EXPECT_EQ(*read_text_file(path), "old") << c.name;
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"scene.psim"}) << c.name;
  }

  // Missing parent folders are reported and not created.
  auto missing = replace_file(root.path() + "/no/such/folder/scene.psim", kNew);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(root.path() + "/no"));
}

TEST(ReplaceFile, ReplacesAndKeepsThePermissions) {
  testing::TempFolder folder;
  std::string path = folder.path() + "/scene.psim";
  std::ofstream(path) << "a much longer old text than the new one";
  ::chmod(path.c_str(), 0640);
  // The new text is shorter than the old one, so any leftover tail would show in the comparison.
  ASSERT_TRUE(replace_file(path, {'n', 'e', 'w'}).ok());
  EXPECT_EQ(*read_text_file(path), "new");
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permission bits, including setuid, setgid and
  // sticky.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  std::string fresh = folder.path() + "/fresh.psim";
  // Empty contents are a valid write, and the target need not exist beforehand.
  ASSERT_TRUE(replace_file(fresh, {}).ok());
  EXPECT_EQ(*read_text_file(fresh), "");
  EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"fresh.psim", "scene.psim"}));

  EXPECT_FALSE(replace_file(folder.path(), {'x'}).ok()) << "a folder is not replaced";
}

}  // namespace
}  // namespace tessary
