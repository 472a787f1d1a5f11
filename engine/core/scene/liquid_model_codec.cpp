// Reading, checking and writing liquids, both directions over the one
// member list of liquid_model.h.
#include <cmath>
#include <type_traits>

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "core/scene/liquid_model.h"
#include "core/scene/value_codec.h"
#include "core/support/limits.h"

namespace lab {

namespace {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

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
  ObjectReader r(d, j, path);
  visit_liquid_members(out, [&r](std::string_view key, auto& member) {
    if constexpr (IsOptional<std::remove_reference_t<decltype(member)>>::value) {
      r.optional(key, member);
    } else {
      r.required(key, member);
    }
  });
  if (d.failed()) return;
  const LiquidProblem problem = liquid_problem(out);
  if (problem.key) d.fail(member_path(path, problem.key), problem.message);
}

std::string encode_value(const LiquidModel& l) {
  JsonObject o;
  visit_liquid_members(l, [&o](std::string_view key, const auto& member) {
    using T = std::remove_cv_t<std::remove_reference_t<decltype(member)>>;
    if constexpr (std::is_same_v<T, std::string>) {
      o.text(key, member);
    } else if constexpr (std::is_same_v<T, bool>) {
      o.boolean(key, member);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, std::optional<float>>) {
      o.f32(key, member);
    } else if constexpr (std::is_same_v<T, Vector2>) {
      o.raw(key, encode_value(member));
    } else {
      o.text(key, enum_text(member));
    }
  });
  return o.str();
}

void check_liquid_count(Decoder& d, const std::string& path, const std::vector<LiquidModel>& liquids) {
  if (liquids.size() > limits::kMaxLiquids) {
    d.fail(path, "more than " + std::to_string(limits::kMaxLiquids) + " liquids");
  }
}

}  // namespace lab
