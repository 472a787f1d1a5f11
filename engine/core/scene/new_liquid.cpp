/*
 * Creates a LiquidModel for a tap or for a block spanned by two corners, filling the model
 * directly and returning an error for an unknown kind.
 */
#include "core/scene/new_liquid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/support/translate.h"

namespace lab {

namespace {

constexpr float kMinLiquidSide = 0.05f;
constexpr float kTapWidth = 0.1f;
constexpr float kTapSpeed = 1;

}  // namespace

Result<LiquidModel> new_liquid(std::string_view kind, const UniqueID& id, Vector2 at, std::optional<Vector2> to) {
  LiquidModel l;
  l.id = id;
  // Must come before the material lookup, because "tap" is a form and not a material. `l.material`
  // keeps the model's default here.
  if (kind == "tap") {
    l.name = tr("Tap");
    l.form = LiquidModel::Form::tap;
    l.center = at;
    l.width = kTapWidth;
    l.height = 0;
    l.angle = float(-std::numbers::pi / 2);
    l.speed = kTapSpeed;
    l.isOn = true;
    return l;
  }
  const std::optional<LiquidModel::Material> material = enum_from_text<LiquidModel::Material>(kind);
  if (!material) return Error{tr("Unknown liquid " + std::string(kind) + ".")};
  // Without `to`, a start of (2, 3) gives the corner (3, 4), hence a centre of (2.5, 3.5) and
  // sides of 1.
  const Vector2 far = to.value_or(Vector2{at.x + 1, at.y + 1});
  std::string name(kind);
  name[0] = char(name[0] - 'a' + 'A');
  l.name = tr(name);
  l.material = *material;
  l.form = LiquidModel::Form::block;
  l.center = {(at.x + far.x) / 2, (at.y + far.y) / 2};
  l.width = std::max(std::fabs(far.x - at.x), kMinLiquidSide);
  l.height = std::max(std::fabs(far.y - at.y), kMinLiquidSide);
  l.angle = 0;
  l.speed = 0;
  l.isOn = false;
  return l;
}

}  // namespace lab
