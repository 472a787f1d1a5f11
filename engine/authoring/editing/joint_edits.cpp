// A connection's settings, each checked against what the connection is,
// and the removal of a connection.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/builders/scene_removal.h"
#include "core/support/translate.h"

namespace lab {

namespace {

// m; a float, as the radius is: 0.02 as a float lies just below 0.02.
constexpr float kMinSlotRadius = 0.02f;

// An actuator counts as a slot here, so it takes a radius and an angle as well.
bool is_slot(JointType t) { return t == JointType::slot || t == JointType::prismatic || t == JointType::actuator; }

// Scans the gears for one coupled to this joint on either side; an empty coupling equals no id and
// so does not match.
bool geared(const SceneModel& scene, const UniqueID& id) {
  return std::any_of(scene.joints.begin(), scene.joints.end(), [&](const JointModel& g) {
    return g.type == JointType::gear && (g.gearJointA == id || g.gearJointB == id);
  });
}

// A number of the request that must be finite and fit a 32-bit member.
std::optional<float> finite_f32(const Json& value) {
  // The range is tested on the double, before the cast, because converting a double beyond the
  // float range is undefined. 1e39 therefore gives none instead of reaching the cast.
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) return std::nullopt;
  return float(v);
}

// Blank text becomes an empty optional, so "no formula" is not kept as a string of spaces. Other
// text is stored exactly as typed, outer spaces included.
void set_text_or_clear(std::optional<std::string>& member, const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    member.reset();
  } else {
    member = text;
  }
}

// Handles the settings that depend on the joint being a slot. The order matters: radius and
// keepsAngle are applied first, and the straight-slot test further down reads the type and radius
// they leave.
Refusal set_slot(const SceneModel& scene, JointModel& j, const UpdateJointEdit& e) {
  if (e.slotRadius) {
    if (!is_slot(j.type)) return refuse(edit_message::kOnlySlotCurves);
    // A slot that a gear is coupled to must stay straight, so it cannot be given a radius.
    if (geared(scene, j.id)) return refuse(edit_message::kGearedSlotStraight);
    const std::optional<float> r = finite_f32(e.slotRadius->value);
    if (!r) return refuse(edit_message::kRadiusIsNumber);
    // The size is tested without the sign, so -0.5 is accepted and stored as negative, while 0.01
    // and 0 are refused.
    if (std::fabs(*r) < kMinSlotRadius) return refuse(edit_message::kSlotRadiusAtLeast);
    j.slotRadius = *r;
  }
  if (e.slotAngle) {
    if (!is_slot(j.type)) return refuse(edit_message::kOnlySlotHasAngle);
    const std::optional<float> a = finite_f32(e.slotAngle->value);
    if (!a) return refuse(edit_message::kAngleIsNumber);
    // The angle is in radians and is stored as a unit direction: 0 gives (1, 0), and half of pi
    // gives (0, 1) up to rounding.
    j.axis = Vector2{float(std::cos(*a)), float(std::sin(*a))};
  }
  if (e.keepsAngle) {
    // Just slot and prismatic swap with each other; an actuator passes the check above and keeps
    // its type.
    if (!is_slot(j.type)) return refuse(edit_message::kOnlySlotKeepsAngle);
    // A keyed slot (prismatic) holds the body's angle; a plain slot lets it turn.
    if (j.type != JointType::actuator) j.type = *e.keepsAngle ? JointType::prismatic : JointType::slot;
  }
  // Evaluated after the edits above, so a request that also curves or keys the slot is judged by
  // the new state. The two tests that follow give the more specific message before the general
  // refusal.
  const bool straightSlot = j.type == JointType::slot && !j.slotRadius;
  if (e.suspension && !straightSlot) return refuse(edit_message::kOnlyStraightSlotSuspension);
  if (e.drivesWheel && !straightSlot) return refuse(edit_message::kOnlyStraightSlotDrivesWheel);
  // The document has no member that holds either.
  if (e.suspension || e.drivesWheel) return refuse(tr("This setting cannot be kept in the scene."));
  return std::nullopt;
}

}  // namespace

Refusal edit_update_joint(SceneModel& scene, const UpdateJointEdit& e) {
  JointModel* found = element_at(scene.joints, e.index);
  if (!found) return refuse(edit_message::kNoSuchConnection);
  JointModel& j = *found;
  if (e.name && *e.name != j.name) {
    // The joint itself is excepted by address, which works because j refers to the element in the
    // scene's list.
    if (name_in_use(scene, *e.name, &j)) return refuse(edit_message::name_taken(*e.name));
    j.name = *e.name;
  }
  if (e.length) {
    // Written as a negated comparison so that NaN is refused too; `<= 0` would let it through. The
    // pulley ratio below uses the same form.
    if (!(*e.length > 0)) return refuse(edit_message::kPositiveLength);
    j.restLength = *e.length;
  }
  if (e.motorMode) {
    if (*e.motorMode == "speed") {
      j.motorMode = MotorMode::speed;
    } else if (*e.motorMode == "torque") {
      j.motorMode = MotorMode::torque;
    } else {
      return refuse(edit_message::kUnknownMotorMode);
    }
  }
  if (e.pulleyRatio) {
    if (!(*e.pulleyRatio > 0)) return refuse(edit_message::kPositiveRatio);
    j.pulleyRatio = *e.pulleyRatio;
  }
  // Blank text passes the check and then clears the member, which is how a formula is taken off
  // the motor. The break condition works the same way.
  if (e.motorFormula) {
    if (Refusal r = check_motor_formula(*e.motorFormula)) return r;
    set_text_or_clear(j.motorFormula, *e.motorFormula);
  }
  if (e.breakCondition) {
    if (Refusal r = check_condition(*e.breakCondition)) return r;
    set_text_or_clear(j.breakCondition, *e.breakCondition);
  }
  // One test covers the three gear members, so none of them is stored on a joint of another type.
  if ((e.gearRadiusA || e.gearRadiusB || e.belt) && j.type != JointType::gear)
    return refuse(edit_message::kOnlyGearsHaveRadii);
  if (e.gearRadiusA) j.gearRadiusA = *e.gearRadiusA;
  if (e.gearRadiusB) j.gearRadiusB = *e.gearRadiusB;
  if (e.belt) j.gearKind = *e.belt ? GearKind::belt : GearKind::mesh;
  if (e.constrainToAxis) {
    if (j.type != JointType::spring) return refuse(edit_message::kOnlySpringOnAxis);
    j.constrainToAxis = *e.constrainToAxis;
  }
  // May change the joint's type between slot and prismatic; the gear and spring tests above do not
  // depend on which of the two it is.
  if (Refusal r = set_slot(scene, j, e)) return r;
  // From here on a member absent from the request keeps its present value.
  if (e.stiffness) j.stiffness = *e.stiffness;
  if (e.damping) j.damping = *e.damping;
  if (e.restAngle) j.restAngle = *e.restAngle;
  if (e.motorSpeed) j.motorSpeed = *e.motorSpeed;
  if (e.motorTorque) j.motorTorque = *e.motorTorque;
  if (e.maxMotorForce) j.maxMotorForce = *e.maxMotorForce;
  if (e.enableLimit) j.enableLimit = *e.enableLimit;
  if (e.lowerLimit) j.lowerLimit = *e.lowerLimit;
  if (e.upperLimit) j.upperLimit = *e.upperLimit;
  return std::nullopt;
}

Refusal edit_remove_joint(SceneModel& scene, int index) {
  if (!element_at(scene.joints, index)) return refuse(edit_message::kNoSuchConnection);
  // The index serves to find the joint; remove_joints is handed its id.
  remove_joints(scene, {scene.joints[std::size_t(index)].id});
  return std::nullopt;
}

}  // namespace lab
