#include "body.h"

#include "paths.h"

namespace tessary {
namespace {

const char* kExpectedBytes = "expected the file's bytes";

std::optional<std::uint8_t> byte_value(const nlohmann::json& value) {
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

void add_header(Headers& headers, std::string_view name, std::string_view value) {
  if (name.empty() || !header_value_counts(value)) return;
  headers[ascii_lower(name)] = std::string(value);
}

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
      bytes[*index] = *byte;
    }
    return bytes;
  }
  return lab::Error{kExpectedBytes};
}

}  // namespace tessary
