#pragma once
// Where the assistant's files may be read and written: inside the home
// folder once symbolic links are resolved, so that a link inside home
// cannot lead a read or a write to the rest of the machine. Reads are of
// the file kinds the lab opens.
#include <string>

#include "core/support/result.h"
#include "files.h"

namespace tessary {

inline constexpr const char* kReadOutsideHome = "Files can only be read inside the home folder.";
inline constexpr const char* kReadKinds = "Only .psim, .json, .csv and .txt files can be read.";
inline constexpr const char* kWriteOutsideHome = "Files can only be written inside the home folder.";

// The path with every link resolved; fails when it does not exist.
lab::Result<std::string> real_path(const std::string& path);

// The real path of a file the assistant may read at `path` (absolute and
// normalised): an existing file of a lab kind inside home. Fails with
// "There is no file at {path}." when it does not exist.
lab::Result<std::string> readable_home_file(const std::string& path, const std::string& home);

// Whether a write to `target` (inside home as a string) stays inside home
// once links are resolved: its deepest existing folder, and the file itself
// when a link stands there. Checked before any folder is made.
lab::Result<Done> check_home_write(const std::string& target, const std::string& home);

}  // namespace tessary
