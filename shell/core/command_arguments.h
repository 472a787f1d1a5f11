#pragma once
// Reading the JSON arguments of a command; failures carry the framework's
// wording ("invalid args `key` for command `name`: expected a string").
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/support/result.h"

namespace tessary {

std::string invalid_argument(const std::string& command, const char* key, const char* expected);

// A required string member.
lab::Result<std::string> string_argument(const nlohmann::json& args, const std::string& command,
                                         const char* key);

// An optional string member: absent or null is "".
lab::Result<std::string> optional_string(const nlohmann::json& args, const std::string& command,
                                         const char* key);

lab::Result<bool> bool_argument(const nlohmann::json& args, const std::string& command, const char* key);

// A required integer member from `lowest` to `highest`.
lab::Result<std::int64_t> integer_argument(const nlohmann::json& args, const std::string& command,
                                           const char* key, std::int64_t lowest, std::int64_t highest);

}  // namespace tessary
