#pragma once
// Every file the shell writes goes through replace_file: the bytes go to a
// temporary file in the target's folder, are flushed to the disk, and the
// temporary file is renamed over the target. A write that fails (a full disk,
// a folder that cannot be written, a process killed halfway) leaves an
// existing file as it was.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/support/result.h"
#include "files.h"

namespace tessary {

// Writes up to `size` bytes to the descriptor the way write(2) does: answers
// how many it wrote, or -1 with errno set. Tests pass one that fails.
using ChunkWriter = std::function<ssize_t(int descriptor, const std::uint8_t* data, size_t size)>;

ssize_t system_chunk_writer(int descriptor, const std::uint8_t* data, size_t size);

// Errors carry the system's message ("No space left on device").
lab::Result<Done> replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes,
                               const ChunkWriter& write = system_chunk_writer);

}  // namespace tessary
