/*
 * Turns a request's address path into file names to look up, and a file name into its content
 * type. Decoding comes before splitting, so the component checks see the same text that is used
 * for the lookup.
 */
#include "page_files.h"

#include <array>
#include <utility>

#include "paths.h"

namespace tessary {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends as it goes, so out holds partial text when this returns false. "%2e" gives 2 * 16 + 14 =
// 46, a dot; a cut-off "%4" or a digit that is not hexadecimal fails.
bool percent_decode(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || hex_value(text[i + 1]) < 0 || hex_value(text[i + 2]) < 0) {
      return false;
    }
    out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
    i += 2;
  }
  return true;
}

}  // namespace

std::vector<std::string> page_file_candidates(std::string_view address_path) {
  std::string decoded;
  if (!percent_decode(address_path, decoded)) return {};
  std::string path;
  size_t i = 0;
  while (i <= decoded.size()) {
    size_t slash = decoded.find('/', i);
    if (slash == std::string::npos) slash = decoded.size();
    std::string_view part = std::string_view(decoded).substr(i, slash - i);
    // "%2e%2e" has become ".." by now and is refused like a plain one. One such component rejects
    // the whole address.
    if (part == ".." || part == "." || part.find('\0') != std::string_view::npos) return {};
    if (!part.empty()) {
      if (!path.empty()) path += '/';
      path += part;
    }
    i = slash + 1;
  }
  // path is tested first because back() needs a non-empty string. "/docs/" becomes
  // "docs/index.html".
  if (path.empty() || decoded.back() == '/') {
    path += path.empty() ? "index.html" : "/index.html";
    return {path};
  }
  if (extension_of(path).empty()) return {path, path + ".html"};
  return {path};
}

// The returned view points at static text, so it outlives the call. An extension outside the table
// gets the generic binary type.
std::string_view content_type_for(std::string_view file_path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes = {{
      {"html", "text/html"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"css", "text/css"},
      {"json", "application/json"},
      {"psim", "application/json"},
      {"webmanifest", "application/manifest+json"},
      {"wasm", "application/wasm"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"webp", "image/webp"},
      {"gif", "image/gif"},
      {"ico", "image/x-icon"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain"},
      {"md", "text/markdown"},
  }};
  std::string extension = ascii_lower(extension_of(file_path));
  for (const auto& [ext, type] : kTypes) {
    if (ext == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace tessary
