/*
 * Turns one joint of a scene into a JSON object. describe_joint copies the stored settings, swaps
 * the identities of bodies and joints for list positions through SceneRefs, and adds facts found
 * elsewhere in the scene, such as a meter or control aimed at the joint. Gear and slot details are
 * written only for joints they apply to. The SceneRefs must come from the same scene, or the
 * positions will point at the wrong entries.
 */
#include "core/description/describe_joint.h"

#include <algorithm>
#include <cmath>

#include "core/scene/enum_texts.h"
#include "core/world/joint_defaults.h"

namespace lab {

namespace {

// As the world builds them: only these types turn into a curved slot.
bool curved(const JointModel& j) {
  // Both the type and the radius must qualify. The magnitude is compared, so a negative radius
  // curves the slot too, and one at or below the minimum leaves it straight.
  const bool slides = j.type == JointType::slot || j.type == JointType::prismatic || j.type == JointType::actuator;
  return slides && j.slotRadius && std::fabs(*j.slotRadius) > joint_defaults::kMinSlotRadius;
}

bool metered(const SceneModel& scene, const UniqueID& id) {
  return std::any_of(scene.meters.begin(), scene.meters.end(), [&](const MeterModel& m) { return m.target == id; });
}

bool controlled(const SceneModel& scene, const UniqueID& id) {
  return std::any_of(scene.controls.begin(), scene.controls.end(), [&](const ControlModel& c) { return c.target == id; });
}

}  // namespace

// The index is used unchecked and must lie within scene.joints.
std::string describe_joint(const SceneModel& scene, const SceneRefs& refs, std::size_t index) {
  const JointModel& j = scene.joints[index];
  JsonObject o;
  o.text("id", j.id).text("name", j.name).text("type", enum_text(j.type));
  o.integer("bodyA", refs.body(j.bodyA)).integer("bodyB", refs.body(j.bodyB));
  if (j.pulleyCenter) o.raw("pulleyCenter", pair_f32(*j.pulleyCenter));
  o.f32("pulleyRadius", j.pulleyRadius);
  if (j.type == JointType::gear) {
    o.raw("gearRadii", pair_f32(j.gearRadiusA.value_or(1), j.gearRadiusB.value_or(1)));
    o.boolean("belt", j.gearKind == GearKind::belt);
    // The pair is written only when both identities resolve, so a reader never gets half of it.
    const auto a = refs.joint(j.gearJointA), b = refs.joint(j.gearJointB);
    if (a && b) o.raw("gearJoints", json_array(std::vector<int>{*a, *b}, [](int i) { return std::to_string(i); }));
  }
  o.f32("stiffness", j.stiffness).f32("damping", j.damping);
  // The anchors are subtracted directly, which needs both in the same coordinates. Anchors (0,
  // 4.75) and (0, 2.5) give 2.25, used when no rest length is set.
  const float distance = std::hypot(j.anchorB.x - j.anchorA.x, j.anchorB.y - j.anchorA.y);
  o.f32("length", j.restLength.value_or(distance));
  o.f32("restAngle", j.restAngle);
  o.text("motorMode", j.motorMode ? std::optional<std::string>(enum_text(*j.motorMode)) : std::nullopt);
  o.f32("motorSpeed", j.motorSpeed).f32("motorTorque", j.motorTorque).f32("maxMotorForce", j.maxMotorForce);
  o.boolean("enableLimit", j.enableLimit).f32("lowerLimit", j.lowerLimit).f32("upperLimit", j.upperLimit);
  o.f32("pulleyRatio", j.pulleyRatio);
  o.text("motorFormula", j.motorFormula).text("breakCondition", j.breakCondition);
  o.boolean("metered", metered(scene, j.id)).boolean("controlled", controlled(scene, j.id));
  // A slot joint gets this block whether straight or curved; prismatic and actuator joints get it
  // only when curved.
  if (j.type == JointType::slot || curved(j)) {
    const Vector2 axis = joint_defaults::axis(j);
    JsonObject slot;
    slot.raw("point", pair_f32(j.anchorA)).raw("axis", pair_f32(axis));
    // The radius keeps its sign here, although curved() looked at its magnitude.
    if (curved(j)) slot.f32("radius", *j.slotRadius);
    o.raw("slot", slot.str());
    // Direction of the axis in radians: (0, 1) gives about 1.571.
    o.f32("slotAngle", static_cast<float>(std::atan2(double(axis.y), double(axis.x))));
  }
  o.boolean("constrainToAxis", j.constrainToAxis);
  return o.str();
}

}  // namespace lab
