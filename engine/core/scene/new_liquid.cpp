#include "core/scene/new_liquid.h"

#include <algorithm>
#include <cmath>

#include "core/support/translate.h"

namespace lab {

namespace {

Json point_json(Vector2 v) { return Json{{"x", v.x}, {"y", v.y}}; }

constexpr float kMinLiquidSide = 0.05f;
constexpr float kTapWidth = 0.1f;
constexpr float kTapSpeed = 1;

}  // namespace

Result<Json> new_liquid(std::string_view kind, const UniqueID& id, Vector2 at, std::optional<Vector2> to) {
  if (kind == "tap") {
    return Json{{"id", id},         {"name", tr("Tap")},  {"material", "water"}, {"form", "tap"},
                {"center", point_json(at)}, {"width", kTapWidth}, {"height", 0},   {"angle", -M_PI / 2},
                {"speed", kTapSpeed},      {"isOn", true}};
  }
  if (kind != "water" && kind != "honey" && kind != "jelly" && kind != "sand")
    return Error{tr("Unknown liquid " + std::string(kind) + ".")};
  const Vector2 far = to.value_or(Vector2{at.x + 1, at.y + 1});
  const float width = std::max(std::fabs(far.x - at.x), kMinLiquidSide);
  const float height = std::max(std::fabs(far.y - at.y), kMinLiquidSide);
  const Vector2 centre{(at.x + far.x) / 2, (at.y + far.y) / 2};
  std::string name(kind);
  name[0] = char(name[0] - 'a' + 'A');
  return Json{{"id", id},       {"name", tr(name)},     {"material", std::string(kind)}, {"form", "block"},
              {"center", point_json(centre)}, {"width", width}, {"height", height}, {"angle", 0},
              {"speed", 0},     {"isOn", false}};
}

}  // namespace lab
