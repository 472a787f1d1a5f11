// The lines of connections, forces, fields, rulers and protractors.
#include <cmath>
#include <cstdio>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_lines.h"

namespace lab::assistant {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The magnetic constant, used for the field inside a coil.
constexpr double kMagneticConstant = 4e-7 * kPi;  // T·m/A

// Some words differ from the enumerators: revolute is a pin, distance a rod and gear becomes
// gears. Pin and rod are also the words builder_error offers for connections.
const char* type_word(JointType type) {
  switch (type) {
    case JointType::spring: return "spring";
    case JointType::rope: return "rope";
    case JointType::pulley: return "pulley";
    case JointType::slot: return "slot";
    case JointType::motor: return "motor";
    case JointType::revolute: return "pin";
    case JointType::prismatic: return "prismatic";
    case JointType::distance: return "rod";
    case JointType::actuator: return "actuator";
    case JointType::gear: return "gears";
    case JointType::damper: return "damper";
    case JointType::separator: return "separator";
    case JointType::weld: return "weld";
    case JointType::lengthActuator: return "length_actuator";
    case JointType::torsionSpring: return "torsion_spring";
  }
  return "connection";
}

// Whether the connection keeps its two ends a length apart.
bool has_length(JointType type) {
  switch (type) {
    case JointType::spring:
    case JointType::rope:
    case JointType::distance:
    case JointType::damper:
    case JointType::separator:
    case JointType::lengthActuator:
      return true;
    default:
      return false;
  }
}

// Like num but with three significant digits, for positions and sizes. The zero test also catches
// negative zero, which printf would write as "-0".
std::string g3(double value) {
  if (value == 0) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3g", value);
  return buffer;
}

// "centre (%.3g, %.3g) m, %.3g × %.3g m"
std::string geometry(const FieldRegion& f) {
  return "centre (" + g3(f.center.x) + ", " + g3(f.center.y) + ") m, " + g3(f.width) + " × " + g3(f.height) + " m";
}

// An empty formula stands for no component, and the line still needs a value after the equals
// sign.
std::string formula_or_zero(const std::string& formula) { return formula.empty() ? "0" : formula; }

// A point without a body is already in world coordinates; one with a body is stored in that body's
// axes. The body's place comes from pose if it knows the body, otherwise from the scene, and if
// neither does the stored numbers are returned unchanged.
Vec2d world_point(const SceneModel& scene, const Vector2& stored, const std::optional<UniqueID>& body,
                  const PoseOf& pose) {
  if (!body) return {stored.x, stored.y};
  std::optional<BodyPose> at = pose ? pose(*body) : std::nullopt;
  if (!at) {
    for (const BodyModel& b : scene.bodies) {
      if (b.id == *body) at = BodyPose{b.transform.position.x, b.transform.position.y, b.transform.angle};
    }
  }
  if (!at) return {stored.x, stored.y};
  double c = std::cos(at->angle), s = std::sin(at->angle);
  // With the body at (2, 1), turned 90 degrees, a stored point (1, 0) lands at (2, 2).
  return {at->x + c * stored.x - s * stored.y, at->y + s * stored.x + c * stored.y};
}

std::string end_text(const SceneModel& scene, const Vec2d& p, const std::optional<UniqueID>& body) {
  std::string text = pair_text(p.x, p.y);
  if (body) text += " on " + body_name(scene, *body);
  return text;
}

}  // namespace

std::string connection_line(const SceneModel& scene, std::size_t index) {
  const JointModel& j = scene.joints[index];
  std::string line = j.name + " (" + type_word(j.type) + "): " + body_name(scene, j.bodyA) + " – " +
                     body_name(scene, j.bodyB);
  if (has_length(j.type)) {
    // A stored rest length wins over the drawn one. Without it, anchors at (0, 0) and (3, 4) give
    // 5 m.
    double length = j.restLength ? double(*j.restLength)
                                 : std::hypot(double(j.anchorB.x) - j.anchorA.x, double(j.anchorB.y) - j.anchorA.y);
    line += ", " + num(length) + " m";
  }
  if (j.type == JointType::spring || j.type == JointType::separator || j.type == JointType::torsionSpring) {
    // The 50 is only printed when no stiffness is stored; the joint is not changed.
    line += ", k " + num(j.stiffness.value_or(50)) + (j.type == JointType::torsionSpring ? " N·m/rad" : " N/m");
  }
  // A damper without a stored value shows 5, while the other types fall back to 0 and so leave the
  // phrase out.
  double damping = j.damping.value_or(j.type == JointType::damper ? 5 : 0);
  if (damping != 0) line += ", damping " + num(damping) + " N·s/m";
  if (j.breakCondition && !j.breakCondition->empty()) line += ", breaks when " + *j.breakCondition;
  return line;
}

std::string force_line(const SceneModel& scene, std::size_t index) {
  const ForceModel& f = scene.forces[index];
  std::string line = f.name + " on " + body_name(scene, f.body) + ": Fx = " + formula_or_zero(f.x) +
                     " N, Fy = " + formula_or_zero(f.y) + " N";
  // The torque is a formula and is compared as text, not evaluated: "" and "0" are left out, but
  // "0.0" is still printed.
  if (!f.torque.empty() && f.torque != "0") line += ", torque " + f.torque + " N·m";
  line += f.turnsWithBody ? " (in the body's axes, turning with it)" : " (world axes)";
  // The document holds the point in world coordinates at the start.
  Vec2d offset{f.point.x, f.point.y};
  for (const BodyModel& b : scene.bodies) {
    // Turns the world point into an offset from the body's centre, still along the world axes. A
    // point at (1.5, 2) on a body at (1, 2) gives (0.5, 0). If no body matches, the world point
    // itself remains.
    if (b.id == f.body) offset = {double(f.point.x) - b.transform.position.x, double(f.point.y) - b.transform.position.y};
  }
  if (offset.x != 0 || offset.y != 0) line += ", at (" + g3(offset.x) + ", " + g3(offset.y) + ") m from its centre";
  return line + ".";
}

std::string field_line(const FieldRegion& f) {
  switch (f.kind) {
    case FieldKind::capacitor: {
      // The plates lie a height apart, so 200 V over 0.1 m reads as 2000 V/m. A height of zero
      // prints 0 instead of dividing by it.
      double across = f.height;
      std::string e = across > 0 ? num(f.voltage / across) : "0";
      return f.name + ": a capacitor, " + geometry(f) + ", V = " + num(f.voltage) + " V across d = " + num(across) +
             " m: E = " + e + " V/m, pointing down in its own axes (from the + plate to the −).";
    }
    case FieldKind::magnetic: {
      double b = f.magneticField;
      std::string what = ": a magnetic field";
      if (f.coil) {
        what = ": a coil seen end-on";
        // The long solenoid's field, turns times current over length, replaces the stored one.
        // With 500 turns, 2 A and 0.5 m it is 0.002513 T; a length that is not positive gives 0.
        b = f.coil->length > 0 ? kMagneticConstant * f.coil->turns * f.coil->current / f.coil->length : 0;
      }
      return f.name + what + ", " + geometry(f) + ", B = " + num(b) + " T " +
             (b >= 0 ? "out of the page (⊙)" : "into the page (⊗)") + ".";
    }
    case FieldKind::fluid: {
      // Densities are held in kg/m³, with 1000 assumed when no liquid is stored, and dividing by
      // 1000 gives g/cm³.
      double density = f.liquid ? f.liquid->density : 1000;
      // Half the height, scaled by the cosine of the tilt, is added to the centre. With the centre
      // at y = 1 and height 2, the surface is at 2 when level and at 1.5 when turned 60 degrees.
      double surface = f.center.y + std::fabs(std::cos(f.angle)) * f.height / 2;
      return f.name + ": a liquid of density " + num(density / 1000) + " g/cm³, " + geometry(f) +
             "; its surface at y = " + num(surface) + " m.";
    }
  }
  return f.name;
}

// Both ends are brought to world coordinates first, so they can be subtracted even when they sit
// on different bodies. The differences are signed from start to end: from (1, 1) to (4, -3) gives
// 5 m, Δx 3 and Δy -4.
std::string ruler_line(const SceneModel& scene, const RulerMeasurement& r, const PoseOf& pose) {
  Vec2d a = world_point(scene, r.startPoint, r.startBody, pose), b = world_point(scene, r.endPoint, r.endBody, pose);
  double dx = b.x - a.x, dy = b.y - a.y;
  return r.label + " from " + end_text(scene, a, r.startBody) + " to " + end_text(scene, b, r.endBody) + ": " +
         num(std::hypot(dx, dy)) + " m, Δx " + num(dx) + " m, Δy " + num(dy) + " m";
}

std::string protractor_line(const SceneModel& scene, const ProtractorMeasurement& p, const PoseOf& pose) {
  Vec2d v = world_point(scene, p.vertex, p.vertexBody, pose);
  Vec2d a = world_point(scene, p.pointA, p.aBody, pose), b = world_point(scene, p.pointB, p.bBody, pose);
  double ux = a.x - v.x, uy = a.y - v.y, wx = b.x - v.x, wy = b.y - v.y;
  double angle = 0;
  // Uses the size of the cross product against the dot product, so the angle runs from 0 to 180
  // degrees and does not depend on the order of the arms. Arms (1, 0) and (-1, 1) give atan2(1,
  // -1), which is 135 degrees. An arm of almost no length has no direction, and the angle then
  // stays 0.
  if (std::hypot(ux, uy) > 1e-9 && std::hypot(wx, wy) > 1e-9) angle = std::atan2(std::fabs(ux * wy - uy * wx), ux * wx + uy * wy);
  return p.label + " at " + end_text(scene, v, p.vertexBody) + " between " + end_text(scene, a, p.aBody) + " and " +
         end_text(scene, b, p.bBody) + ": " + degrees(angle) + "°";
}

}  // namespace lab::assistant
