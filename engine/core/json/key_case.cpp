/*
 * Folds snake_case keys into camelCase, for one key or for an object's top level.
 */
#include "core/json/key_case.h"

namespace lab {

std::string camel_case(std::string_view key) {
  std::string out;
  bool upper = false;
  for (char c : key) {
    if (c == '_' && !out.empty()) {
      upper = true;
      continue;
    }
    // A leading underscore stays: "_a_b" becomes "_aB".
    out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return out;
}

Json with_camel_keys(const Json& object) {
  Json out = Json::object();
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    std::string field = camel_case(it.key());
    // A converted key only fills a gap, so the order of the two spellings doesn't matter.
    if (field == it.key() || out.find(field) == out.end()) out[field] = it.value();
  }
  return out;
}

}  // namespace lab
