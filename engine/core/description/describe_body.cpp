/*
 * Turns one body of a scene into a JSON object, combining stored settings with values worked out
 * from them. describe_body takes area and centroid from body_area, derives the mass, and then
 * writes the members one after another into a single JsonObject; the helpers above it supply
 * geometry, appearance and fallback texts. Optional settings either get a default here or are
 * handed on as an empty optional. The scene is only read, and the one fact needed from outside the
 * body is whether a joint names it.
 */
#include "core/description/describe_body.h"

#include <cmath>

#include "core/description/body_geometry.h"
#include "core/description/document_records.h"
#include "core/scene/enum_texts.h"
#include "core/world/strip_path.h"

namespace lab {

namespace {

constexpr float kPivotRadius = 0.1f;  // pivot markers are at most this big
constexpr float kDefaultLightIndex = 1.5f;

std::string points_json(const std::vector<Vector2>& points) {
  return json_array(points, [](const Vector2& p) { return pair_f32(p); });
}

// Corners around the shape's own centre, starting at (-hx, -hy). A 2 by 1 box gives (-1, -0.5),
// (1, -0.5), (1, 0.5), (-1, 0.5).
std::vector<Vector2> rectangle_corners(const Shape& s) {
  const float hx = s.width / 2, hy = s.height / 2;
  return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

// A circle is written by its radius and the other shapes by their corner points, so a reader can
// tell them apart by which member is present.
std::string piece(const Shape& s, const Vector2& offset, float angle) {
  JsonObject o;
  if (s.type == ShapeType::circle) o.f32("radius", s.radius);
  if (s.type == ShapeType::rectangle) o.raw("points", points_json(rectangle_corners(s)));
  if (s.type == ShapeType::polygon) o.raw("points", points_json(s.vertices));
  return o.raw("offset", pair_f32(offset)).f32("angle", angle).str();
}

// The main shape comes first, at zero offset and angle, and the parts follow in their stored
// order.
std::string pieces(const BodyModel& b) {
  std::vector<std::string> all{piece(b.shape, {}, 0)};
  if (b.parts) {
    for (const BodyPart& p : *b.parts) all.push_back(piece(p.shape, p.offset, p.angle));
  }
  return json_array(all, [](const std::string& s) { return s; });
}

// Names the side of a plain rectangle that is drawn as ground; a body with parts never gets one.
// An explicit look decides first. The automatic look needs a static body at least four times as
// wide as high: 10 by 0.5 passes since 10 >= 2, while 1 by 1 does not.
std::optional<std::string> ground(const BodyModel& b) {
  if (b.shape.type != ShapeType::rectangle || (b.parts && !b.parts->empty())) return std::nullopt;
  const BodyLook look = b.style.look.value_or(BodyLook::automatic);
  if (look == BodyLook::ground) return "top";
  if (look == BodyLook::ceiling) return "bottom";
  if (look == BodyLook::automatic && b.type == BodyType::staticBody && b.shape.width >= 4 * b.shape.height) return "top";
  return std::nullopt;
}

// slope() reads exactly three vertices without checking, so this test has to come before it.
bool is_wedge(const BodyModel& b) { return b.shape.type == ShapeType::polygon && b.shape.vertices.size() == 3; }

// Down the longest side of a wedge.
Vector2 slope(const std::vector<Vector2>& v) {
  std::size_t best = 0;
  // Starting below zero lets the first side win even at length 0. With equal sides the earlier one
  // is kept.
  double longest = -1;
  for (std::size_t i = 0; i < 3; ++i) {
    const Vector2 &a = v[i], &b = v[(i + 1) % 3];
    const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    if (len > longest) longest = len, best = i;
  }
  const Vector2 &a = v[best], &b = v[(best + 1) % 3];
  double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  // All three corners coincide, so there is no direction to normalise; the x axis stands in.
  if (longest <= 0) return {1, 0};
  // Flips the side so that it points towards smaller y, or towards larger x when level. For (0,0),
  // (4,0), (0,3) the longest side runs (-4, 3) with length 5 and comes out as (0.8, -0.6).
  if (dy > 0 || (dy == 0 && dx < 0)) dx = -dx, dy = -dy;
  return {float(dx / longest), float(dy / longest)};
}

// No vector settings at all gives an empty optional, while settings with nothing switched on give
// an empty array, so the two cases stay distinct. An unset flag counts as off.
std::optional<std::string> vectors(const BodyModel& b) {
  if (!b.vectors) return std::nullopt;
  const BodyVectors& v = *b.vectors;
  std::vector<std::string> on;
  const std::pair<const char*, const std::optional<bool>&> all[] = {
      {"velocity", v.velocity}, {"acceleration", v.acceleration}, {"forces", v.forces}, {"netForce", v.netForce},
      {"path", v.path},         {"strobe", v.strobe},             {"freeBody", v.freeBody}};
  for (const auto& [name, flag] : all) {
    if (flag.value_or(false)) on.push_back(name);
  }
  return json_array(on, [](const std::string& s) { return json_string(s); });
}

// "capsule" for a straight strip with round ends, "track" for any other path.
std::string strip_info(const Strip& s) {
  // Spiral is tested first, so a spiral with two points and round ends is still reported as a
  // spiral.
  const char* kind = s.kind == StripKind::spiral                    ? "spiral"
                     : s.points.size() == 2 && s.roundEnds           ? "capsule"
                                                                     : "track";
  return JsonObject()
      .text("kind", kind)
      .f32("thickness", s.thickness)
      .boolean("roundEnds", s.roundEnds)
      .f32("length", static_cast<float>(strip_length(s)))
      .f32("radius", s.radius)
      .f32("turns", s.turns)
      .boolean("clockwise", s.clockwise)
      .boolean("smooth", s.smooth.value_or(false))
      .str();
}

// A value an extreme unit scale pushed out of range is left out.
std::optional<float> finite(const std::optional<float>& v) {
  return v && std::isfinite(*v) ? v : std::nullopt;
}

// A body without an impact mode bounces; a mode other than stick is reported as pass.
const char* impact_text(const std::optional<ImpactMode>& m) {
  if (!m) return "bounce";
  return m->kind == ImpactMode::Kind::stick ? "stick" : "pass";
}

// Scans the joints for one that names the body at either end. Identities are compared, so bodies
// sharing an identity all count as joined.
bool joined(const SceneModel& scene, const UniqueID& id) {
  for (const JointModel& j : scene.joints) {
    if (j.bodyA == id || j.bodyB == id) return true;
  }
  return false;
}

}  // namespace

// The index must be within scene.bodies, as it is not checked here.
std::string describe_body(const SceneModel& scene, std::size_t index) {
  const BodyModel& b = scene.bodies[index];
  const AreaAndCentroid geometry = body_area(b);
  // Mass is outline area times density: a 2 by 1 box of density 3 has mass 6. It is worked out for
  // static bodies too, and the same figure is written as gravitationalMass.
  const float mass = static_cast<float>(geometry.area * b.material.density);
  // A custom centre of mass replaces the computed centroid but leaves the mass as it is.
  const Vector2 center = b.customCenterOfMass.value_or(Vector2{float(geometry.cx), float(geometry.cy)});
  const bool isStatic = b.type == BodyType::staticBody;
  JsonObject o;
  o.text("id", b.id).text("name", b.name);
  o.boolean("fixed", isStatic).boolean("sensor", b.isSensor);
  // A pivot marker is a small static sensor circle with nothing attached. Even an empty parts list
  // rules it out, because the test is for the list being present.
  o.boolean("pivot", isStatic && b.isSensor && b.shape.type == ShapeType::circle && b.shape.radius <= kPivotRadius &&
                         !b.parts && !b.strip);
  o.raw("pieces", pieces(b));
  o.raw("fill", rgba(b.style.fillColor)).raw("stroke", rgba(b.style.strokeColor)).f32("strokeWidth", b.style.strokeWidth);
  o.text("ground", ground(b));
  if (b.shape.type == ShapeType::rectangle) o.raw("size", pair_f32(b.shape.width, b.shape.height));
  if (is_wedge(b)) {
    o.raw("wedge", points_json(b.shape.vertices));
    o.raw("slope", pair_f32(slope(b.shape.vertices)));
  }
  // Triangles are already covered by the wedge member, and four-cornered polygons appear just in
  // pieces.
  if (b.shape.type == ShapeType::polygon && b.shape.vertices.size() > 4) o.raw("sides", points_json(b.shape.vertices));
  o.raw("vectors", vectors(b));
  o.f32("mass", mass).f32("density", b.material.density).f32("friction", b.material.friction);
  // Without its own static coefficient, the body uses its ordinary friction for both.
  o.f32("staticFriction", b.material.staticFriction.value_or(b.material.friction));
  o.f32("restitution", b.material.restitution);
  o.raw("velocity", pair_f32(b.velocity));
  // The body's angle goes out in degrees (pi / 2 becomes 90), whereas the part angles inside
  // pieces are passed on unconverted.
  o.f32("angle", static_cast<float>(double(b.transform.angle) * 180.0 / M_PI));
  o.f32("omega", b.angularVelocity);
  o.f32("charge", finite(b.charge));
  o.raw("wire", b.wire ? std::optional<std::string>(encode_value(*b.wire)) : std::nullopt);
  o.f32("gravitationalMass", mass);
  o.raw("airDrag", b.airDrag ? std::optional<std::string>(encode_value(*b.airDrag)) : std::nullopt);
  o.raw("drivingForce", b.drivingForce ? std::optional<std::string>(encode_value(*b.drivingForce)) : std::nullopt);
  o.raw("formulaForce", b.formulaForce ? std::optional<std::string>(encode_value(*b.formulaForce)) : std::nullopt);
  o.text("removeCondition", b.removeCondition).text("freezeCondition", b.freezeCondition);
  o.boolean("joined", joined(scene, b.id));
  o.text("look", enum_text(b.style.look.value_or(BodyLook::automatic)));
  o.boolean("fixedRotation", b.fixedRotation).boolean("pointContact", b.pointContact.value_or(false));
  o.f32("potentialZeroY", finite(b.potentialZeroY)).f32("smoothFoot", finite(b.smoothFootRadius));
  o.f32("inertia", finite(b.customInertia));
  o.raw("centerOfMass", pair_f32(center));
  // Set when either the inertia or the centre of mass was overridden, not for a different mass
  // figure.
  o.boolean("customMass", b.customInertia.has_value() || b.customCenterOfMass.has_value());
  o.text("impact", impact_text(b.impact));
  // Resistance is written for the pass-through mode alone.
  if (b.impact && b.impact->kind == ImpactMode::Kind::passThrough) o.f32("impactResistance", b.impact->resistance);
  o.boolean("collidesWithMoving", b.collidesWithMoving.value_or(true)).boolean("probe", b.isProbe.value_or(false));
  if (b.conductor) {
    o.text("conductor", enum_text(b.conductor->kind)).f32("conductorResistance", b.conductor->resistance);
  }
  o.f32("gravityScale", b.gravityScale).f32("linearDamping", b.linearDamping).f32("angularDamping", b.angularDamping);
  if (b.light) {
    o.text("light", enum_text(*b.light));
    // Glass falls back to the default index. The other cases are handled after this block under
    // the opposite condition, so lightIndex is handed to the object once.
    if (*b.light == LightKind::glass) o.f64("lightIndex", b.lightIndex.value_or(kDefaultLightIndex));
  }
  if (!b.light || *b.light != LightKind::glass) o.f64("lightIndex", b.lightIndex);
  // Embedded image data takes precedence over an image name.
  if (b.style.imageData) {
    o.text("image", *b.style.imageData);
  } else {
    o.text("image", b.style.imageName);
  }
  o.boolean("cornered", b.shape.type != ShapeType::circle);
  if (b.strip) o.raw("strip", strip_info(*b.strip));
  return o.str();
}

}  // namespace lab
