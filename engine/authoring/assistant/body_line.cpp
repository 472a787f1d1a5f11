// A body's entry in describe_scene and in the answers that add or change bodies.
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_lines.h"
#include "authoring/connections/pivot_marker.h"
#include "core/description/body_geometry.h"

namespace lab::assistant {
namespace {

constexpr double kLevel = 0.0001;  // rad: a box this close to level lies flat

// A right-angled wedge with its base level and one upright side: its angle,
// the length of its sloping side and the foot of that side (body frame).
struct Slope {
  double angle = 0, length = 0;
  Vec2d foot;
};

// Tries each corner as the right angle, with the other two in both roles, and takes the first fit.
// For corners (0, 0), (4, 0) and (0, 3) the base is 4 and the height 3, which gives an angle of
// about 36.87°, a length of 5 and the foot at (4, 0). The upright side must rise from the base, so
// a wedge hanging below its level side is no slope.
std::optional<Slope> slope_of(const BodyModel& b) {
  if (b.shape.type != ShapeType::polygon || b.shape.vertices.size() != 3 || b.parts || b.strip) return std::nullopt;
  const auto& v = b.shape.vertices;
  for (std::size_t i = 0; i < 3; ++i) {
    // The corner at i is the right angle between the base (to j) and the upright side (to k).
    for (std::size_t j : {(i + 1) % 3, (i + 2) % 3}) {
      // The three indices add up to 3, so the one left over is the difference: i = 0 and j = 1
      // leave k = 2.
      std::size_t k = 3 - i - j;
      bool base_level = std::fabs(double(v[j].y) - v[i].y) < 1e-6 && std::fabs(double(v[j].x) - v[i].x) > 1e-6;
      bool side_upright = std::fabs(double(v[k].x) - v[i].x) < 1e-6 && v[k].y > v[i].y + 1e-6f;
      if (!base_level || !side_upright) continue;
      double base = std::fabs(double(v[j].x) - v[i].x), height = double(v[k].y) - v[i].y;
      return Slope{std::atan2(height, base), std::hypot(base, height), {v[j].x, v[j].y}};
    }
  }
  return std::nullopt;
}

std::string shape_text(const BodyModel& b, double bodyX, double bodyY) {
  // Tested before the shape type, so a strip is described by its length whatever shape the body
  // holds.
  if (b.strip) {
    return std::string(b.strip->kind == StripKind::spiral ? "spiral" : "track") + ", " + num(strip_length(*b.strip)) +
           " m long";
  }
  switch (b.shape.type) {
    case ShapeType::circle:
      return "circle r " + num(b.shape.radius) + " m";
    case ShapeType::rectangle:
      return "box " + num(b.shape.width) + "×" + num(b.shape.height) + " m";
    case ShapeType::polygon:
      break;
  }
  if (auto s = slope_of(b)) {
    double c = std::cos(b.transform.angle), sn = std::sin(b.transform.angle);
    // Turns the foot from the body frame by the body's angle and shifts it to the body's position.
    // The slope's own angle stays in the body frame; body_line lists the body's turn separately.
    double fx = bodyX + c * s->foot.x - sn * s->foot.y, fy = bodyY + sn * s->foot.x + c * s->foot.y;
    return "slope " + degrees(s->angle) + "°, length " + num(s->length) + " m, bottom corner " + pair_text(fx, fy);
  }
  return "polygon of " + std::to_string(b.shape.vertices.size()) + " corners";
}

// The top of a fixed, level box that looks like (or is drawn as) ground.
std::optional<std::string> ground_text(const BodyModel& b) {
  if (b.type != BodyType::staticBody || b.shape.type != ShapeType::rectangle) return std::nullopt;
  if (std::fabs(b.transform.angle) > kLevel || (b.parts && !b.parts->empty()) || b.strip || b.style.imageName ||
      b.style.imageData) {
    return std::nullopt;
  }
  BodyLook look = b.style.look.value_or(BodyLook::automatic);
  // A look set to ground counts at any proportions. With the automatic look the box must be at
  // least four times as wide as high and no sensor: 8×2 counts, 6×2 does not.
  bool ground = look == BodyLook::ground ||
                (look == BodyLook::automatic && b.shape.width >= 4 * b.shape.height && !b.isSensor);
  if (!ground) return std::nullopt;
  // Half the height can be added straight up because the box has passed the level test. A 10×1 box
  // centred at (0, 0.5) has its top at y = 1, from x = -5 to 5.
  double top = double(b.transform.position.y) + b.shape.height / 2.0;
  double left = double(b.transform.position.x) - b.shape.width / 2.0, right = left + b.shape.width;
  return "top surface at y = " + num(top) + " from x = " + num(left) + " to " + num(right);
}

}  // namespace

std::string body_name(const SceneModel& scene, const UniqueID& id) {
  for (const BodyModel& b : scene.bodies) {
    if (b.id == id) return b.name;
  }
  // An id that matches no body is returned itself, so the text still has something to show.
  return id;
}

// Collects the facts in a fixed order and joins them with commas, leaving out those that are at
// rest, zero or unset. The index must be within the scene's bodies.
std::string body_line(const SceneModel& scene, std::size_t index) {
  const BodyModel& b = scene.bodies[index];
  double x = b.transform.position.x, y = b.transform.position.y;
  std::vector<std::string> parts{b.name, shape_text(b, x, y)};
  if (b.type == BodyType::staticBody) {
    parts.push_back("fixed");
  } else {
    parts.push_back(num(body_area(b).area * b.material.density) + " kg");
  }
  parts.push_back(pair_text(x, y));
  if (b.transform.angle != 0) parts.push_back(degrees(b.transform.angle) + "°");
  if (b.velocity.x != 0 || b.velocity.y != 0) parts.push_back(pair_text(b.velocity.x, b.velocity.y) + " m/s");
  parts.push_back("μ " + num(b.material.friction) + ", e " + num(b.material.restitution));
  if (b.charge && *b.charge != 0) parts.push_back("q " + num(*b.charge) + " C");
  if (auto ground = ground_text(b)) parts.push_back(*ground);
  // The pivot note takes the place of the rotation note, so a marker with fixed rotation gets one
  // remark and not two.
  if (is_pivot_marker(b)) {
    parts.push_back("(pivot, touches nothing)");
  } else if (b.fixedRotation) {
    parts.push_back("does not turn");
  }
  if (b.pointContact.value_or(false)) parts.push_back("touches as a point (its centre)");
  if (b.removeCondition && !b.removeCondition->empty()) parts.push_back("leaves when " + *b.removeCondition);
  if (b.freezeCondition && !b.freezeCondition->empty()) parts.push_back("stops for good when " + *b.freezeCondition);
  if (b.potentialZeroY) parts.push_back("U = 0 with its centre at y = " + num(*b.potentialZeroY) + " m");
  std::string line;
  // The comma depends on text already written, so an empty name at the front leaves no stray
  // comma.
  for (const std::string& part : parts) line += (line.empty() ? "" : ", ") + part;
  return line;
}

}  // namespace lab::assistant
