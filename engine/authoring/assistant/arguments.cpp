/*
 * Turns the JSON arguments of a tool call into typed values, keeping the first error. The
 * constructor copies the object under camelCase keys, and the typed reads fetch their value
 * through find, which gives null for an absent field, an explicit null or once an error is held.
 * Optional reads then leave their output as it was, while required reads wrap them and report an
 * empty result as missing. Because reads after a failure do nothing, the caller must ask failed()
 * before it relies on the outputs.
 */
#include "authoring/assistant/arguments.h"

#include <cmath>
#include <limits>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/builder_words.h"
#include "authoring/builders/forces.h"

namespace lab::assistant {

std::string camel_case(std::string_view key) {
  std::string out;
  bool upper = false;
  for (char c : key) {
    // A leading underscore is kept; later ones are dropped and raise the next letter if it is a to
    // z. So "_a__b" becomes "_aB" and "x_2" becomes "x2".
    if (c == '_' && !out.empty()) {
      upper = true;
      continue;
    }
    out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return out;
}

std::string kind_word(std::string_view word) { return normalized_word(word); }

ArgumentReader::ArgumentReader(const Json* arguments, std::string path)
    : object_(Json::object()), path_(path.empty() ? "" : path + ".") {
  if (!arguments || arguments->is_null()) return;
  if (!arguments->is_object()) {
    notObject_ = true;
    // The message names the value itself, not a field in it, so the path goes without its dot:
    // "Wrong type for 'bodies.2'.". An empty path is spelled "arguments" in find.
    path_ = path;
    return;
  }
  // A key given in both spellings: the camelCase one, written as the field is, wins.
  for (auto it = arguments->begin(); it != arguments->end(); ++it) {
    std::string field = camel_case(it.key());
    // Works in whatever order the keys come: a key already in camelCase overwrites the slot, a
    // converted one just fills an empty slot.
    if (field == it.key() || object_.find(field) == object_.end()) object_[field] = it.value();
  }
}

// Returns false in each case, and keeps the earliest message because later ones may merely follow
// from it.
bool ArgumentReader::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
  return false;
}

// The pointer leads into object_, so it is good for as long as this reader lives and is not
// assigned to.
const Json* ArgumentReader::find(const char* field) {
  if (failed()) return nullptr;
  if (notObject_) {
    fail("Wrong type for '" + (path_.empty() ? std::string("arguments") : path_) + "'.");
    return nullptr;
  }
  auto it = object_.find(field);
  // An explicit null reads as an absent field.
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

// Null and absent both count as missing, but an empty text counts as given. The output is written
// on success alone.
void ArgumentReader::required(const char* field, std::string& out) {
  std::optional<std::string> value;
  optional(field, value);
  if (failed()) return;
  if (!value) return (void)fail(std::string("Missing argument '") + field + "'.");
  out = std::move(*value);
}

void ArgumentReader::required(const char* field, std::vector<std::string>& out) {
  std::optional<std::vector<std::string>> value;
  optional(field, value);
  if (failed()) return;
  if (!value) return (void)fail(std::string("Missing argument '") + field + "'.");
  out = std::move(*value);
}

void ArgumentReader::required(const char* field, double& out) {
  std::optional<double> value;
  optional(field, value);
  if (failed()) return;
  if (!value) return (void)fail(std::string("Missing argument '") + field + "'.");
  out = *value;
}

void ArgumentReader::optional(const char* field, std::optional<std::string>& out) {
  const Json* value = find(field);
  if (!value) return;
  if (!value->is_string()) return (void)wrong_type(field);
  out = *value->get_ptr<const std::string*>();
}

void ArgumentReader::optional(const char* field, std::optional<double>& out) {
  const Json* value = find(field);
  if (!value) return;
  if (!value->is_number()) return (void)wrong_type(field);
  out = value->get<double>();
}

void ArgumentReader::optional(const char* field, std::optional<float>& out) {
  std::optional<double> wide;
  optional(field, wide);
  if (!wide) return;
  // Checked before the cast, since converting a double beyond float's range is undefined: 1e39 is
  // refused as a wrong type.
  if (std::fabs(*wide) > std::numeric_limits<float>::max()) return (void)wrong_type(field);
  out = static_cast<float>(*wide);
}

void ArgumentReader::optional(const char* field, std::optional<int>& out) {
  std::optional<double> wide;
  optional(field, wide);
  if (!wide) return;
  // Whole numbers only, within the range a count can take.
  if (*wide != std::floor(*wide) || std::fabs(*wide) > 2147483647.0) return (void)wrong_type(field);
  out = static_cast<int>(*wide);
}

void ArgumentReader::optional(const char* field, std::optional<bool>& out) {
  const Json* value = find(field);
  if (!value) return;
  if (!value->is_boolean()) return (void)wrong_type(field);
  out = *value->get_ptr<const bool*>();
}

void ArgumentReader::optional(const char* field, std::optional<std::vector<std::string>>& out) {
  const Json* value = find(field);
  if (!value) return;
  if (!value->is_array()) return (void)wrong_type(field);
  // Gathered aside and moved out at the end, so a bad item leaves the output untouched. Its
  // position joins the path: the second item of "names" fails as 'names.1'.
  std::vector<std::string> items;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& item = (*value)[i];
    if (!item.is_string()) return (void)wrong_type(std::string(field) + "." + std::to_string(i));
    items.push_back(*item.get_ptr<const std::string*>());
  }
  out = std::move(items);
}

void ArgumentReader::optional(const char* field, std::optional<std::vector<double>>& out) {
  const Json* value = find(field);
  if (!value) return;
  if (!value->is_array()) return (void)wrong_type(field);
  std::vector<double> items;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& item = (*value)[i];
    if (!item.is_number()) return (void)wrong_type(std::string(field) + "." + std::to_string(i));
    items.push_back(item.get<double>());
  }
  out = std::move(items);
}

void ArgumentReader::point(const char* field, const char* name, std::optional<Vec2d>& out) {
  const Json* value = find(field);
  if (!value) return;
  // The size is tested before the elements are indexed, and both must be numbers before they are
  // read as such below.
  bool pair = value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number();
  if (pair) {
    double x = (*value)[0].get<double>(), y = (*value)[1].get<double>();
    if (std::isfinite(x) && std::isfinite(y)) {
      out = Vec2d{x, y};
      return;
    }
  }
  // Every bad shape ends here with one message, which uses the tool's own spelling of the argument
  // and not the reader's path.
  fail(std::string("'") + name + "' must be [x, y].");
}

void ArgumentReader::point(const char* field, const char* name, std::optional<Point>& out) {
  std::optional<Vec2d> p;
  point(field, name, p);
  if (p) out = Point{p->x, p->y};
}

void ArgumentReader::points(const char* field, std::optional<std::vector<Point>>& out) {
  const Json* value = find(field);
  if (!value) return;
  if (!value->is_array()) return (void)wrong_type(field);
  std::vector<Point> items;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& item = (*value)[i];
    const bool pair = item.is_array() && item.size() == 2 && item[0].is_number() && item[1].is_number();
    // The pair test must come first, as it proves that the two elements exist and are numbers.
    if (!pair || !std::isfinite(item[0].get<double>()) || !std::isfinite(item[1].get<double>()))
      return (void)wrong_type(std::string(field) + "." + std::to_string(i));
    items.push_back({item[0].get<double>(), item[1].get<double>()});
  }
  out = std::move(items);
}

void ArgumentReader::formula(const char* field, std::optional<std::string>& out) {
  const Json* value = find(field);
  if (!value) return;
  if (value->is_number()) {
    const double number = value->get<double>();
    if (!std::isfinite(number)) return (void)wrong_type(field);
    // A number becomes formula text, so callers handle one type. A given text is passed on as it
    // is, without a check of its syntax.
    out = formula_number(number);
    return;
  }
  if (!value->is_string()) return (void)wrong_type(field);
  out = *value->get_ptr<const std::string*>();
}

void ArgumentReader::objects(const char* field, std::vector<ArgumentReader>& out, bool required) {
  const Json* value = find(field);
  if (!value) {
    // An empty list counts as given. The failed() test separates a field that is absent from a
    // read skipped because of an earlier error.
    if (required && !failed()) fail(std::string("Missing argument '") + field + "'.");
    return;
  }
  if (!value->is_array()) return (void)wrong_type(field);
  // Items are not checked here: one that is not an object fails at the first read of its own
  // reader. That error stays in the item's reader and does not reach this one, so the caller must
  // ask each reader for failed().
  for (std::size_t i = 0; i < value->size(); ++i) out.emplace_back(&(*value)[i], path_ + field + "." + std::to_string(i));
}

Result<std::size_t> find_body(const SceneModel& scene, std::string_view name) { return body_named(scene, name); }

}  // namespace lab::assistant
