#pragma once
// The bodies and headers of the two commands that take raw bytes.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/support/result.h"

namespace tessary {

using Headers = std::map<std::string, std::string>;  // lower-case names

// A header value counts only when every character is printable ASCII or a tab.
bool header_value_counts(std::string_view value);

// Text that printable ASCII cannot carry (a Greek file name) travels as its
// UTF-8 bytes percent-encoded behind the marker "UTF-8''", the extended form
// HTTP gives such parameters: "UTF-8''%CE%A3.psim" is "Σ.psim". The value a
// header stands for: the decoded text for that form, the value itself
// otherwise; none when it does not count, or when the decoded text is not
// UTF-8 or holds a control character.
std::optional<std::string> header_text(std::string_view value);

// Adds a header when it stands for a text; an empty name is ignored.
void add_header(Headers& headers, std::string_view name, std::string_view value);

std::optional<std::string> header(const Headers& headers, std::string_view name);

// The bytes of a JSON body: an array of integers 0 to 255, or an object whose
// n keys are decimal indices below n; a missing index leaves a zero byte.
lab::Result<std::vector<std::uint8_t>> bytes_from_json(const nlohmann::json& body);

}  // namespace tessary
