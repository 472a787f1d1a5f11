#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "paths.h"

namespace tessary {
namespace {

lab::Error system_error(int code) { return lab::Error{std::strerror(code)}; }

// A short name that no other writer picks: the target's own name could be
// too long to carry a suffix.
std::string temporary_name(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  return folder + "/.tessary-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + "-" +
         std::to_string(counter++) + ".tmp";
}

// Opens a new temporary file; the umask applies to its mode as to any new file.
int open_temporary(const std::string& folder, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporary_name(folder);
    int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// Every byte, or the error that stopped the writer. A writer that makes no
// progress counts as failed rather than looping.
int write_all(int descriptor, const std::vector<std::uint8_t>& bytes, const ChunkWriter& write) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno ? errno : EIO;
    if (wrote == 0) return EIO;
    done += static_cast<size_t>(wrote);
  }
  return 0;
}

// The rename reaches the disk only with its folder.
void sync_folder(const std::string& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  (void)::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

ssize_t system_chunk_writer(int descriptor, const std::uint8_t* data, size_t size) {
  return ::write(descriptor, data, size);
}

lab::Result<Done> replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes,
                               const ChunkWriter& write) {
  if (last_component(path).empty()) return system_error(EISDIR);
  // A file the process may not write stays as it is, as it would for a write
  // in place, even though the folder would let the rename through.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    return system_error(errno);
  }
  std::string folder = path.find('/') == std::string::npos ? "." : parent_of(path);
  std::string temporary;
  int descriptor = open_temporary(folder, temporary);
  if (descriptor < 0) return system_error(errno);

  int failed = write_all(descriptor, bytes, write);
  // A replaced file keeps its permissions.
  struct stat old;
  if (!failed && ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    (void)::fchmod(descriptor, old.st_mode & 07777);
  }
  if (!failed && ::fsync(descriptor) != 0) failed = errno;
  if (::close(descriptor) != 0 && !failed) failed = errno;
  if (!failed && ::rename(temporary.c_str(), path.c_str()) != 0) failed = errno;
  if (failed) {
    ::unlink(temporary.c_str());
    return system_error(failed);
  }
  sync_folder(folder);
  return Done{};
}

}  // namespace tessary
