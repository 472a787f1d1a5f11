/*
 * Fills the kind-dependent fields of a joint snapshot from the Box2D joint and from the anchors
 * and reaction forces already in `js`. Line joints get a tension, sliding ones a speed, and those
 * with an enabled motor its torque or force; other fields stay as they were.
 */
#include "core/world/joint_motion.h"

namespace lab {

namespace {

b2Vec2 vec(Vector2 v) { return {v.x, v.y}; }

// The part of the force on B that pulls it towards `towards` from its anchor.
std::optional<float> pull_towards(b2Vec2 from, b2Vec2 towards, b2Vec2 force) {
  b2Vec2 u = towards - from;
  // Coinciding anchors give no direction, so the tension is left empty rather than zero.
  if (u.Normalize() <= 0) return std::nullopt;
  return b2Dot(force, u);
}

// A curved slot is also a Box2D distance joint, but its type is not listed, so it gets no tension.
bool along_a_line(JointType t) {
  switch (t) {
    case JointType::rope:
    case JointType::distance:
    case JointType::spring:
    case JointType::damper:
    case JointType::separator:
    case JointType::lengthActuator: return true;
    default: return false;
  }
}

}  // namespace

void take_joint_motion(const JointRecord& r, float inverseStep, JointSnapshot& js) {
  const b2Vec2 anchorA = vec(js.anchorA), anchorB = vec(js.anchorB);
  if (along_a_line(r.type) && (r.engineSpring >= 0 || (r.joint && r.joint->GetType() == e_distanceJoint))) {
    js.tension = pull_towards(anchorB, anchorA, vec(js.reactionForce));
  }
  // Engine springs have no Box2D joint, so their tension must be taken before this return.
  if (!r.joint) return;
  switch (r.joint->GetType()) {
    case e_revoluteJoint: {
      const auto* j = static_cast<const b2RevoluteJoint*>(r.joint);
      if (j->IsMotorEnabled()) js.motorTorque = j->GetMotorTorque(inverseStep);
      break;
    }
    case e_prismaticJoint: {
      const auto* j = static_cast<const b2PrismaticJoint*>(r.joint);
      js.slideSpeed = j->GetJointSpeed();
      if (j->IsMotorEnabled()) js.motorForce = j->GetMotorForce(inverseStep);
      break;
    }
    case e_wheelJoint: js.slideSpeed = static_cast<const b2WheelJoint*>(r.joint)->GetJointLinearSpeed(); break;
    case e_pulleyJoint: {
      // The rope pulls A towards where it leaves the wheel.
      const auto* j = static_cast<const b2PulleyJoint*>(r.joint);
      js.tension = pull_towards(anchorA, j->GetGroundAnchorA(), vec(js.forceOnA));
      break;
    }
    default: break;
  }
}

}  // namespace lab
