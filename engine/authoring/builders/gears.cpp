/*
 * Joins two moving bodies by a gear or belt, which refers to a pin joint for each body. A body's
 * existing pin or motor is used if there is one; if only one body has such a joint, the other is
 * pinned at its centre to a new marker. add_gears works on a copy of the scene and assigns it back
 * at the end, so a refusal changes nothing, and it reports the pins and markers it added.
 */
#include "authoring/builders/gears.h"

#include <cmath>
#include <utility>

#include "authoring/builders/connection_words.h"
#include "authoring/connections/pivot_marker.h"
#include "authoring/geometry/body_outline.h"
#include "core/scene/new_id.h"
#include "core/support/limits.h"

namespace lab {
namespace {

bool turns_on(const JointModel& j) { return j.type == JointType::revolute || j.type == JointType::motor; }

// A plain circle uses its own radius; strips, bodies with parts and other shapes use the reach of
// their outline.
double wheel_radius(const BodyModel& b) {
  if (b.shape.type == ShapeType::circle && !b.strip && (!b.parts || b.parts->empty())) return b.shape.radius;
  return outline_reach(b);
}

}  // namespace

// The first match in joint order wins when a body has several such joints.
std::optional<std::size_t> pin_of(const SceneModel& scene, std::size_t index) {
  const UniqueID& id = scene.bodies[index].id;
  for (std::size_t i = 0; i < scene.joints.size(); ++i) {
    const JointModel& j = scene.joints[i];
    if (turns_on(j) && (j.bodyA == id || j.bodyB == id)) return i;
  }
  return std::nullopt;
}

std::size_t pin_at_centre(SceneModel& scene, std::size_t index) {
  // Taken before push_back, which may reallocate the body list. The index itself stays valid, as
  // the marker goes to the end.
  const Point centre = point(scene.bodies[index].transform.position);
  scene.bodies.push_back(make_pivot_marker(centre));
  JointModel pin;
  pin.id = new_unique_id();
  pin.name = unique_connection_name(scene, "Pin");
  pin.type = JointType::revolute;
  // The marker comes first and the body second, the order add_gears needs for a gear.
  pin.bodyA = scene.bodies.back().id;
  pin.bodyB = scene.bodies[index].id;
  pin.anchorA = pin.anchorB = vector2(centre);
  scene.joints.push_back(std::move(pin));
  return scene.joints.size() - 1;
}

Result<GearsMade> add_gears(SceneModel& scene, std::size_t a, std::size_t b, GearKind kind,
                            std::optional<float> radiusA, std::optional<float> radiusB,
                            const std::optional<std::string>& name) {
  if (a == b) return Error{"Gears join two different bodies."};
  if (scene.bodies[a].type == BodyType::staticBody || scene.bodies[b].type == BodyType::staticBody)
    return Error{"Gears join two moving bodies."};
  std::optional<std::size_t> pinA = pin_of(scene, a), pinB = pin_of(scene, b);
  if (!pinA && !pinB) return Error{"At least one of the two bodies must turn on a pin."};
  const double rA = radiusA ? double(*radiusA) : wheel_radius(scene.bodies[a]);
  const double rB = radiusB ? double(*radiusB) : wheel_radius(scene.bodies[b]);
  if (!(rA > 0 && rB > 0 && rA <= limits::kMaxSceneCoordinate && rB <= limits::kMaxSceneCoordinate))
    return Error{"The gears could not be made."};

  SceneModel work = scene;
  GearsMade out;
  // pinA and pinB are passed by address so that a newly made pin's index reaches the gear below.
  for (auto [body, pin] : {std::pair{a, &pinA}, std::pair{b, &pinB}}) {
    if (*pin) {
      // The gear turns the body at the pin's second end.
      JointModel& j = work.joints[**pin];
      if (j.bodyB != work.bodies[body].id) {
        // The anchors swap along with the bodies, so each body keeps its own attachment point.
        std::swap(j.bodyA, j.bodyB);
        std::swap(j.anchorA, j.anchorB);
      }
      continue;
    }
    *pin = pin_at_centre(work, body);
    out.pins.push_back(**pin);
    out.bodies.push_back(work.bodies.size() - 1);
  }
  JointModel gear;
  gear.id = new_unique_id();
  gear.name = name ? *name : unique_connection_name(work, kind == GearKind::belt ? "Belt" : "Gears");
  gear.type = JointType::gear;
  gear.bodyA = work.bodies[a].id;
  gear.bodyB = work.bodies[b].id;
  gear.anchorA = work.bodies[a].transform.position;
  gear.anchorB = work.bodies[b].transform.position;
  gear.gearJointA = work.joints[*pinA].id;
  gear.gearJointB = work.joints[*pinB].id;
  gear.gearRadiusA = float(rA);
  gear.gearRadiusB = float(rB);
  gear.gearKind = kind;
  work.joints.push_back(std::move(gear));
  out.gear = work.joints.size() - 1;
  scene = std::move(work);
  return out;
}

}  // namespace lab
