// Reading, checking and writing liquids, both directions over the one
// member list of liquid_model.h.
#include <cmath>

#include "core/json/number_format.h"
#include "core/scene/liquid_model.h"
#include "core/scene/record_members.h"
#include "core/support/limits.h"

namespace lab {

// The document's members, in the one list that reading and writing walk.
template <typename W, typename R>
  requires SameRecord<R, LiquidModel>
void walk_members(W& w, R& l) {
  w.required("id", l.id);
  w.required("name", l.name);
  w.required("material", l.material);
  w.required("form", l.form);
  w.required("center", l.center);
  w.required("width", l.width);
  w.required("height", l.height);
  w.required("angle", l.angle);
  w.required("speed", l.speed);
  w.required("isOn", l.isOn);
  w.optional("maxVolume", l.maxVolume);
}

namespace {

// The first member that the runtime cannot take, with the reason; empty
// `key` when there is none. Sizes at or below zero are allowed: such a
// block holds no particles.
struct LiquidProblem {
  const char* key = nullptr;
  std::string message;
};

LiquidProblem at_most(const char* key, double value, double cap, const char* unit) {
  if (value <= cap) return {};
  return {key, "must be at most " + format_f64(cap) + " " + unit};
}

LiquidProblem liquid_problem(const LiquidModel& l) {
  const double far = limits::kMaxLiquidCoordinate;
  if (!(std::fabs(l.center.x) <= far && std::fabs(l.center.y) <= far)) {
    return {"center", "must lie within " + format_f64(far) + " m of the origin"};
  }
  if (l.form == LiquidModel::Form::block) {
    if (auto p = at_most("width", l.width, limits::kMaxLiquidBlockSize, "m"); p.key) return p;
    return at_most("height", l.height, limits::kMaxLiquidBlockSize, "m");
  }
  if (auto p = at_most("width", l.width, limits::kMaxLiquidTapWidth, "m"); p.key) return p;
  if (auto p = at_most("speed", l.speed, limits::kMaxLiquidTapSpeed, "m/s"); p.key) return p;
  if (l.maxVolume) return at_most("maxVolume", *l.maxVolume, limits::kMaxLiquidTapVolume, "m²");
  return {};
}

}  // namespace

void decode_value(Decoder& d, const Json& j, const std::string& path, LiquidModel& out) {
  read_members(d, j, path, out);
  if (d.failed()) return;
  const LiquidProblem problem = liquid_problem(out);
  if (problem.key) d.fail(member_path(path, problem.key), problem.message);
}

std::string encode_value(const LiquidModel& l) { return write_members(l); }

void check_liquid_count(Decoder& d, const std::string& path, const std::vector<LiquidModel>& liquids) {
  if (liquids.size() > limits::kMaxLiquids) {
    d.fail(path, "more than " + std::to_string(limits::kMaxLiquids) + " liquids");
  }
}

}  // namespace lab
