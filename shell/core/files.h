#pragma once
// Reading the files the commands touch, and making folders. Errors carry the system's
// message ("No such file or directory").
#include <cstdint>
#include <string>
#include <string_view>

#include "core/support/result.h"

namespace tessary {

struct Done {};

bool is_utf8(std::string_view text);

// The text with every byte that is not part of valid UTF-8 replaced by U+FFFD.
std::string lossy_utf8(std::string_view text);

// The whole file, which must be UTF-8 text.
lab::Result<std::string> read_text_file(const std::string& path);

// The file's size in bytes; fails when its metadata cannot be read.
lab::Result<std::uint64_t> file_size(const std::string& path);

bool is_directory(const std::string& path);

// Creates a folder and any missing ancestors.
lab::Result<Done> create_folders(const std::string& path);

}  // namespace tessary
