/*
 * Decides whether a path may be read or written by comparing real paths, not the strings given.
 * Both checks resolve the home folder as well, so a home reached through a link still matches. A
 * failed resolution of home counts as being outside it.
 */
#include "home_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "paths.h"

namespace tessary {
namespace {

bool within(const std::string& path, const std::string& folder, bool folderItself) {
  if (path == folder) return folderItself;
  // The added slash keeps /home/abc from counting as inside /home/ab; the root already ends in
  // one.
  std::string prefix = folder == "/" ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

bool is_link(const std::string& path) {
  // lstat looks at the link itself, so a dangling link still counts.
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

lab::Result<std::string> real_path(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return lab::Error{std::strerror(errno)};
  std::string out(resolved);
  std::free(resolved);
  return out;
}

lab::Result<std::string> readable_home_file(const std::string& path, const std::string& home) {
  auto real = real_path(path);
  if (!real) return lab::Error{"There is no file at " + path + "."};
  auto real_home = real_path(home);
  if (!real_home || !within(*real, *real_home, false)) return lab::Error{kReadOutsideHome};
  // The kind is that of the resolved file: a link a.txt leading to b.pem is refused.
  std::string kind = ascii_lower(extension_of(*real));
  if (kind != "psim" && kind != "json" && kind != "csv" && kind != "txt") return lab::Error{kReadKinds};
  return real;  // reading it refuses what is not a regular file
}

lab::Result<Done> check_home_write(const std::string& target, const std::string& home) {
  auto real_home = real_path(home);
  if (!real_home) return lab::Error{kWriteOutsideHome};
  std::string folder = parent_of(target);
  auto real_folder = real_path(folder);
  // Folders still to be made cannot be resolved, so this climbs to the nearest one that can.
  while (!real_folder && folder != "/") {
    folder = parent_of(folder);
    real_folder = real_path(folder);
  }
  if (!real_folder || !within(*real_folder, *real_home, true)) return lab::Error{kWriteOutsideHome};
  if (is_link(target)) {
    // A dangling link would create its target wherever it points.
    auto real_target = real_path(target);
    if (!real_target || !within(*real_target, *real_home, false)) return lab::Error{kWriteOutsideHome};
  }
  return Done{};
}

}  // namespace tessary
