/*
 * Reads one member at a time from a command's JSON arguments and checks its type, without
 * converting between types. A missing member, a wrong type and arguments that are not an object
 * all end in the same invalid_argument message, except in optional_string, which takes absence as
 * an empty text.
 */
#include "command_arguments.h"

namespace tessary {

std::string invalid_argument(const std::string& command, const char* key, const char* expected) {
  return "invalid args `" + std::string(key) + "` for command `" + command + "`: expected " +
         expected;
}

lab::Result<std::string> string_argument(const nlohmann::json& args, const std::string& command,
                                         const char* key) {
  const std::string* text = nullptr;
  if (args.is_object()) {
    auto found = args.find(key);
    // get_ptr gives null for a value of another type, so a number or null here fails just like a
    // missing key.
    if (found != args.end()) text = found->get_ptr<const std::string*>();
  }
  if (!text) return lab::Error{invalid_argument(command, key, "a string")};
  return *text;
}

lab::Result<std::string> optional_string(const nlohmann::json& args, const std::string& command,
                                         const char* key) {
  if (!args.is_object()) return std::string();
  auto found = args.find(key);
  if (found == args.end() || found->is_null()) return std::string();
  // Only absence and null are forgiven; a number or an array is still an error.
  if (!found->is_string()) return lab::Error{invalid_argument(command, key, "a string")};
  return *found->get_ptr<const std::string*>();
}

lab::Result<bool> bool_argument(const nlohmann::json& args, const std::string& command,
                                const char* key) {
  if (args.is_object()) {
    auto found = args.find(key);
    // Only true and false pass; 1 and "true" are refused.
    if (found != args.end() && found->is_boolean()) return *found->get_ptr<const bool*>();
  }
  return lab::Error{invalid_argument(command, key, "a boolean")};
}

lab::Result<std::int64_t> integer_argument(const nlohmann::json& args, const std::string& command,
                                           const char* key, std::int64_t lowest, std::int64_t highest) {
  std::string expected = "an integer from " + std::to_string(lowest) + " to " + std::to_string(highest);
  if (args.is_object()) {
    auto found = args.find(key);
    if (found != args.end() && found->is_number_integer()) {
      // nlohmann's parser stores 5 as unsigned and -5 as signed, so each needs its own comparison.
      // A float such as 3.0 reaches neither.
      if (found->is_number_unsigned()) {
        std::uint64_t value = *found->get_ptr<const std::uint64_t*>();
        if (value <= static_cast<std::uint64_t>(highest) && static_cast<std::int64_t>(value) >= lowest) {
          return static_cast<std::int64_t>(value);
        }
      } else {
        std::int64_t value = *found->get_ptr<const std::int64_t*>();
        if (value >= lowest && value <= highest) return value;
      }
    }
  }
  return lab::Error{invalid_argument(command, key, expected.c_str())};
}

}  // namespace tessary
