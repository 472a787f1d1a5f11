/*
 * Builds a body model from a specification, or applies a specification's given fields to a copy of
 * an existing body. Both paths first check the numbers, then settle the sizes, turn them into an
 * outline, and finish in apply_common, which sets density, material, colour, motion and
 * conditions. The outline has to be in the model before that last step, since density is worked
 * out from its area. Neither path writes to the scene or the present body, so a refusal at any
 * step leaves them as they were.
 */
#include "authoring/builders/body_from_plan.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/body_colors.h"
#include "authoring/builders/body_shape.h"
#include "authoring/builders/builder_error.h"
#include "authoring/builders/builder_words.h"
#include "authoring/builders/plan_checks.h"
#include "core/description/body_geometry.h"
#include "core/scene/new_id.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::optional<Error> check_numbers(const BodyPlan& s) {
  for (const auto& [field, value] : {std::pair{"x", s.x}, {"y", s.y}, {"along", s.along}, {"atX", s.atX},
                                     {"potentialZeroY", s.potentialZeroY}}) {
    if (std::optional<Error> e = check_coordinate(field, value)) return e;
  }
  for (const auto& [field, value] : {std::pair{"vx", s.vx}, {"vy", s.vy}, {"omega", s.omega}}) {
    if (std::optional<Error> e = check_speed(field, value)) return e;
  }
  for (const auto& [field, value] : {std::pair{"angle", s.angle}, {"friction", s.friction},
                                     {"staticFriction", s.staticFriction}, {"restitution", s.restitution},
                                     {"charge", s.charge}, {"slopeAngle", s.slopeAngle}}) {
    if (std::optional<Error> e = check_finite(field, value)) return e;
  }
  for (const auto& [field, value] : {std::pair{"mass", s.mass}, {"density", s.density}, {"smoothFoot", s.smoothFoot}}) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero, negative and infinite values.
    if (value && !(*value > 0 && std::isfinite(*value))) return Error{snake_name(field) + " must be positive."};
  }
  if (s.mass && s.density) return Error{"Give mass or density, not both."};
  return std::nullopt;
}

// Tells updated_body whether the outline must be rebuilt from sizes, and apply_common whether
// keepMass has a change to make up for. Position, angle and smoothFoot are left out because they
// do not alter the sizes; a new field that does must be added here, or an update giving it alone
// would be ignored.
bool gives_geometry(const BodyPlan& s) {
  return s.shape || s.radius || s.width || s.height || s.slopeAngle || s.slopeLength || s.risesTo || s.sides ||
         s.points || s.thickness || s.turns || s.clockwise || s.roundEnds || s.smooth || s.tolerance;
}

// Where the specification's (x, y) of a built body is: a ground's top, a
// track's origin, every other body's origin.
Point plan_point(const BodyModel& b, const ShapeSizes& sizes) {
  Point at = point(b.transform.position);
  // The body's position is the middle of the ground's box, so half the height leads to its top:
  // position y 2 with height 1 reads back as 2.5.
  if (sizes.kind == BodyShapeKind::ground) at.y += sizes.height / 2;
  return at;
}

std::optional<BodyLook> look_word(std::string_view word) {
  const std::string w = normalized_word(word);
  if (w == "automatic") return BodyLook::automatic;
  if (w == "ground") return BodyLook::ground;
  if (w == "ceiling") return BodyLook::ceiling;
  if (w == "plain") return BodyLook::plain;
  return std::nullopt;
}

std::size_t moving_bodies(const SceneModel& scene) {
  return std::size_t(std::count_if(scene.bodies.begin(), scene.bodies.end(),
                                   [](const BodyModel& b) { return b.type != BodyType::staticBody; }));
}

// The fields every body takes alike, over what `b` has.
Result<BodyModel> apply_common(const BodyPlan& s, BodyModel b, double presentMass, bool outlineChanged) {
  if (s.angle) b.transform.angle = float(*s.angle * kPi / 180);
  // Measured on the outline now in `b`, so a given mass is spread over the new shape: mass 6 on an
  // area of 2 gives density 3.
  const double area = body_area(b).area;
  if (s.mass) {
    b.material.density = float(*s.mass / area);
  } else if (s.density) {
    b.material.density = *s.density;
  } else if (outlineChanged && s.keepMass.value_or(false) && presentMass > 0) {
    // Keeps the old mass on the new outline: a body of mass 4 whose area becomes 8 gets density
    // 0.5. new_body passes a mass of 0 and no outline change, so it does not come this way.
    b.material.density = float(presentMass / area);
  }
  // Checked whichever branch ran, or none. It also catches a mass divided by a zero area, which is
  // infinite.
  if (!(b.material.density > 0 && std::isfinite(b.material.density))) return Error{"mass must be positive."};
  if (s.friction) b.material.friction = std::max(0.0f, *s.friction);
  if (s.staticFriction) b.material.staticFriction = std::max(0.0f, *s.staticFriction);
  if (s.restitution) b.material.restitution = std::max(0.0f, *s.restitution);
  if (s.charge) b.charge = *s.charge;
  // A given colour replaces both fill and outline, so the outline stays the darker shade of its
  // own fill.
  if (s.color) {
    const std::optional<Color> c = color_word(*s.color);
    if (!c) return Error{kColorWordsMessage};
    b.style.fillColor = *c;
    b.style.strokeColor = stroke_for(*c);
  }
  if (s.look) {
    const std::optional<BodyLook> look = look_word(*s.look);
    if (!look) return Error{"look is automatic, ground, ceiling or plain."};
    b.style.look = *look;
  }
  if (s.vx) b.velocity.x = *s.vx;
  if (s.vy) b.velocity.y = *s.vy;
  if (s.omega) b.angularVelocity = *s.omega;
  if (s.fixedRotation) b.fixedRotation = *s.fixedRotation;
  if (s.pointContact) b.pointContact = *s.pointContact;
  if (s.potentialZeroY) b.potentialZeroY = *s.potentialZeroY;
  if (s.smoothFoot) b.smoothFootRadius = *s.smoothFoot;
  // An absent condition leaves the present one alone, while an empty string removes it. The text
  // is stored here without being read; freezeWhen below works alike.
  if (s.removeWhen) {
    if (s.removeWhen->empty()) b.removeCondition.reset();
    else b.removeCondition = *s.removeWhen;
  }
  if (s.freezeWhen) {
    if (s.freezeWhen->empty()) b.freezeCondition.reset();
    else b.freezeCondition = *s.freezeWhen;
  }
  return b;
}

// Picks the sizes to start from and lays the specification's given sizes over them. With a shape
// word these are the word's defaults, or the body's own when its kind stays the same; without one
// they are the present body's, or the default shape's when `present` is null.
Result<ShapeSizes> chosen_sizes(const BodyPlan& s, const BodyModel* present) {
  if (s.shape) {
    const std::optional<ShapeWord> word = shape_word(*s.shape);
    if (!word) return scene_builder_error(SceneBuilderError::unknownShape, *s.shape);
    ShapeSizes sizes = default_sizes(*word);
    // A body keeping its kind keeps its sizes unless they are given.
    if (present) {
      if (const std::optional<ShapeSizes> own = sizes_of(*present); own && own->kind == word->kind) {
        sizes = *own;
        // A shape word can carry a number of sides. It must replace the body's own number, or
        // naming such a word would leave the old polygon unchanged.
        if (word->sides) sizes.sides = *word->sides;
      }
    }
    return apply_sizes(sizes, s);
  }
  if (!present) return apply_sizes(default_sizes({}), s);
  const std::optional<ShapeSizes> own = sizes_of(*present);
  // No sizes can be read back from this outline, so there is nothing to apply a lone width or
  // radius to. Naming a shape works because the branch above can start from the word's defaults.
  if (!own) return Error{"'" + present->name + "' has an outline the builder does not make: give its shape as well."};
  return apply_sizes(*own, s);
}

}  // namespace

double body_mass(const BodyModel& body) { return body_area(body).area * double(body.material.density); }

Result<BodyModel> new_body(const BodyPlan& s, const SceneModel& scene) {
  if (std::optional<Error> e = check_numbers(s)) return *e;
  Result<ShapeSizes> sizes = chosen_sizes(s, nullptr);
  if (!sizes) return Error{sizes.error()};
  BodyOutline outline = body_outline(*sizes, {s.x.value_or(0), s.y.value_or(0)});
  BodyModel b;
  b.id = new_unique_id();
  b.name = s.name;
  // A ground is fixed even when the specification says `fixed` is false; for other kinds the given
  // value wins over the kind's default.
  const bool fixed = sizes->kind == BodyShapeKind::ground || s.fixed.value_or(fixed_by_default(sizes->kind));
  b.type = fixed ? BodyType::staticBody : BodyType::dynamicBody;
  b.shape = std::move(outline.shape);
  b.strip = std::move(outline.strip);
  b.transform.position = vector2(outline.origin);
  if (sizes->kind == BodyShapeKind::ground) b.style.look = BodyLook::ground;
  // The new body is not yet in the scene, so the first moving body counts 0 before it and takes
  // the first palette colour. Set ahead of apply_common, which overwrites it when a colour is
  // given.
  b.style.fillColor = default_fill(fixed, moving_bodies(scene));
  b.style.strokeColor = stroke_for(b.style.fillColor);
  return apply_common(s, std::move(b), 0, false);
}

Result<BodyModel> updated_body(const BodyPlan& s, const BodyModel& present) {
  if (std::optional<Error> e = check_numbers(s)) return *e;
  BodyModel b = present;
  // Taken before the outline is replaced; afterwards the old area is gone and keepMass would have
  // nothing to restore.
  const double presentMass = body_mass(present);
  const bool geometry = gives_geometry(s);
  std::optional<ShapeSizes> own = sizes_of(present);
  bool ground = false;
  // A plain move also goes through the outline when the sizes can be read back, so x and y mean
  // the same point as at creation, such as a ground's top. Bodies with other outlines have their
  // position set directly below.
  if (geometry || ((s.x || s.y) && own)) {
    Result<ShapeSizes> sizes = chosen_sizes(s, &present);
    if (!sizes) return Error{sizes.error()};
    // Supplies the coordinate that was not given, in the specification's terms. Using the raw
    // position for a ground would lower it by half its height at each update giving only x.
    const Point was = own ? plan_point(present, *own) : point(present.transform.position);
    BodyOutline outline = body_outline(*sizes, {s.x ? double(*s.x) : was.x, s.y ? double(*s.y) : was.y});
    b.shape = std::move(outline.shape);
    b.strip = std::move(outline.strip);
    b.transform.position = vector2(outline.origin);
    // The look is reset only when the shape is named, so resizing a ground keeps a look chosen for
    // it earlier.
    if (sizes->kind == BodyShapeKind::ground && s.shape) b.style.look = BodyLook::ground;
    ground = sizes->kind == BodyShapeKind::ground;
  } else {
    if (s.x) b.transform.position.x = *s.x;
    if (s.y) b.transform.position.y = *s.y;
  }
  if (s.fixed) b.type = *s.fixed ? BodyType::staticBody : BodyType::dynamicBody;
  if (ground) b.type = BodyType::staticBody;  // a ground is a fixed box
  return apply_common(s, std::move(b), presentMass, geometry);
}

}  // namespace lab
