/*
 * Turns header values into text and JSON bodies into bytes. add_header passes a value through
 * header_text, which undoes the percent-encoded form, and stores only what is accepted, so a
 * reader of the map meets a refused header as an absent one. bytes_from_json is all or nothing:
 * one bad element fails the whole body.
 */
#include "body.h"

#include "files.h"
#include "paths.h"

namespace tessary {
namespace {

const char* kExpectedBytes = "expected the file's bytes";
constexpr std::string_view kEncodedMarker = "utf-8''";  // compared in any ASCII case

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percent_decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: "%4" and "%zz" leave low at -1 and the whole text is refused. "%CE"
    // gives 12 * 16 + 14 = 206.
    int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
    int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// C0 controls but the tab, DEL, and the C1 controls (U+0080 to U+009F).
bool has_control_character(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) return true;
    // UTF-8 writes the C1 controls as C2 80 to C2 9F; C2 A0, the no-break space, passes.
    if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      return true;
    }
  }
  return false;
}

std::optional<std::uint8_t> byte_value(const nlohmann::json& value) {
  // is_number_integer is also true for unsigned numbers, so those are taken first. A float such as
  // 1.0 is refused.
  if (value.is_number_unsigned()) {
    auto n = value.get<std::uint64_t>();
    if (n <= 255) return static_cast<std::uint8_t>(n);
  } else if (value.is_number_integer()) {
    auto n = value.get<std::int64_t>();
    if (n >= 0 && n <= 255) return static_cast<std::uint8_t>(n);
  }
  return std::nullopt;
}

std::optional<size_t> index_below(const std::string& key, size_t count) {
  if (key.empty()) return std::nullopt;
  size_t value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(c - '0');
    if (value >= count) return std::nullopt;  // also stops overflow
  }
  return value;
}

}  // namespace

bool header_value_counts(std::string_view value) {
  for (char c : value) {
    if (c != '\t' && (c < 0x20 || c > 0x7e)) return false;
  }
  return true;
}

std::optional<std::string> header_text(std::string_view value) {
  if (!header_value_counts(value)) return std::nullopt;
  if (ascii_lower(value.substr(0, kEncodedMarker.size())) != kEncodedMarker) {
    return std::string(value);
  }
  auto decoded = percent_decoded(value.substr(kEncodedMarker.size()));
  // Checked after decoding, since "%0A" is printable in the header and becomes a line break only
  // here.
  if (!decoded || !is_utf8(*decoded) || has_control_character(*decoded)) return std::nullopt;
  return decoded;
}

void add_header(Headers& headers, std::string_view name, std::string_view value) {
  if (name.empty()) return;
  // A repeated name overwrites the earlier value, but a refused value leaves the earlier one in
  // place.
  if (auto text = header_text(value)) headers[ascii_lower(name)] = std::move(*text);
}

// The name must be given in lower case, as the keys are stored: "X-Path" would find nothing.
std::optional<std::string> header(const Headers& headers, std::string_view name) {
  auto found = headers.find(std::string(name));
  if (found == headers.end()) return std::nullopt;
  return found->second;
}

lab::Result<std::vector<std::uint8_t>> bytes_from_json(const nlohmann::json& body) {
  std::vector<std::uint8_t> bytes;
  if (body.is_array()) {
    bytes.reserve(body.size());
    for (const auto& element : body) {
      auto byte = byte_value(element);
      if (!byte) return lab::Error{kExpectedBytes};
      bytes.push_back(*byte);
    }
    return bytes;
  }
  if (body.is_object()) {
    bytes.assign(body.size(), 0);
    for (auto it = body.begin(); it != body.end(); ++it) {
      auto index = index_below(it.key(), body.size());
      auto byte = byte_value(it.value());
      if (!index || !byte) return lab::Error{kExpectedBytes};
      // Keys "0" and "00" both mean index 0, so {"0": 5, "00": 7} gives the bytes 7, 0.
      bytes[*index] = *byte;
    }
    return bytes;
  }
  return lab::Error{kExpectedBytes};
}

}  // namespace tessary
