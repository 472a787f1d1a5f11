/*
 * Wraps the system's file calls so that failures come back as its messages, and holds the UTF-8
 * checks that the text reader and other code rely on. read_text_file opens first and examines the
 * open descriptor, so the type check and the reading concern the same file.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tessary {
namespace {

lab::Error system_error(int code) { return lab::Error{std::strerror(code)}; }

}  // namespace

// Decodes each character to its code point so that the value can be checked too: CE A3 gives (0x0E
// << 6) | 0x23 = 0x3A3, which is "Σ". Empty text is valid.
bool is_utf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra;
    std::uint32_t point;
    if (c < 0x80) {
      ++i;
      // Lead bytes C0 and C1 could only begin overlong forms, and F5 upwards only values past
      // U+10FFFF, so both fall to the last branch.
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      point = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      point = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      point = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte would lie past the end, so the text is cut off inside a
    // character.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000) || point > 0x10FFFF ||
        (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string lossy_utf8(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t length = 0;
    // The shortest valid piece is exactly one character. If none fits, one byte is replaced and
    // the scan moves on by one, so E2 82 41 becomes two U+FFFD and "A".
    for (size_t n = 1; n <= 4 && i + n <= text.size(); ++n) {
      if (is_utf8(text.substr(i, n))) {
        length = n;
        break;
      }
    }
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

lab::Result<std::string> read_text_file(const std::string& path) {
  // Without O_NONBLOCK a FIFO would hold the main thread until a writer came;
  // a device such as /dev/zero would never end. Only regular files are read.
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return system_error(errno);
  struct stat info;
  if (::fstat(descriptor, &info) != 0) {
    // Saved first, because close may change errno.
    int code = errno;
    ::close(descriptor);
    return system_error(code);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(descriptor);
    if (S_ISDIR(info.st_mode)) return system_error(EISDIR);
    return lab::Error{"not a regular file"};
  }
  // From here the stream owns the descriptor and fclose closes it; the failure paths up to this
  // point close it themselves.
  std::FILE* file = ::fdopen(descriptor, "rb");
  if (!file) {
    int code = errno;
    ::close(descriptor);
    return system_error(code);
  }
  std::string text;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  int failed = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (failed) return system_error(failed == 0 ? EIO : failed);
  // Checked on the whole text, since a character may be split between two buffers.
  if (!is_utf8(text)) return lab::Error{"stream did not contain valid UTF-8"};
  return text;
}

lab::Result<std::uint64_t> file_size(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return system_error(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

// Follows symbolic links; a path that cannot be examined counts as no folder.
bool is_directory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

lab::Result<Done> create_folders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return lab::Error{error.message()};
  // Confirms that the path itself is a folder, whatever create_directories made of an existing
  // file there.
  if (!is_directory(path)) return system_error(ENOTDIR);
  return Done{};
}

}  // namespace tessary
