#pragma once
// Reading a tool's arguments. Keys arrive in snake_case ("stop_when") or
// camelCase ("stopWhen") and are read by the record's camelCase field
// names. The first failure is kept and later reads do nothing, so a tool
// reads all its fields and then asks once whether they were given right:
//   "Missing argument '<field>'.", "Wrong type for '<path>'.",
//   "'<name>' must be [x, y]."
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/parse.h"
#include "authoring/geometry/pose.h"
#include "core/readouts/trace_sample.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab::assistant {

// "grid_step_y" → "gridStepY"; a key without underscores is kept as it is.
std::string camel_case(std::string_view key);

// Kind words compare lower-cased, with spaces and hyphens read as "_".
std::string kind_word(std::string_view word);

class ArgumentReader {
 public:
  // `arguments` is the call's value (absent: {}). A value that is not an
  // object fails every read with "Wrong type for 'arguments'.". An object
  // inside the arguments (one body of a list) is read with the path of its
  // place ("bodies.2"), which prefixes the paths of its wrong types.
  explicit ArgumentReader(const Json* arguments, std::string path = "");

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  void required(const char* field, std::string& out);
  void required(const char* field, double& out);
  void optional(const char* field, std::optional<std::string>& out);
  void optional(const char* field, std::optional<double>& out);
  void optional(const char* field, std::optional<float>& out);
  void optional(const char* field, std::optional<int>& out);
  void optional(const char* field, std::optional<bool>& out);
  void optional(const char* field, std::optional<std::vector<std::string>>& out);
  void optional(const char* field, std::optional<std::vector<double>>& out);
  // A point [x, y] of two finite numbers in metres; `name` is how the tool
  // spells the argument ("point_other").
  void point(const char* field, const char* name, std::optional<Vec2d>& out);
  void point(const char* field, const char* name, std::optional<Point>& out);
  // A list of points [[x, y], …].
  void points(const char* field, std::optional<std::vector<Point>>& out);
  // A formula value: a formula text, or a number written as one.
  void formula(const char* field, std::optional<std::string>& out);
  // A list of objects, each read by its own reader with its path.
  void objects(const char* field, std::vector<ArgumentReader>& out, bool required = false);
  // A list of texts that must be given.
  void required(const char* field, std::vector<std::string>& out);

 private:
  const Json* find(const char* field);
  bool fail(std::string message);
  bool wrong_type(const std::string& field) { return fail("Wrong type for '" + path_ + field + "'."); }

  Json object_;
  std::string path_;  // "" at the top, else the place and a dot: "bodies.2."
  bool notObject_ = false;
  std::string error_;
};

// The index of the body with exactly this name, or the builder's
// "There is no body named '<s>'.".
Result<std::size_t> find_body(const SceneModel& scene, std::string_view name);

}  // namespace lab::assistant
