/*
 * Maps joints and contact pairs to their document keys through the same walker calls for reading
 * and writing. The members that identify the two bodies are required and those that adjust how
 * they act on each other are optional. The requires clause picks the overload for the record being
 * walked.
 */
#pragma once
// The members of what joins two bodies (joints) and of what two bodies do
// when they touch (contact pairs), each in the one list that reading and
// writing walk.
#include "core/scene/model.h"
#include "core/scene/record_members.h"

namespace lab {

// The first seven members are required whatever the joint type. The rest belong to particular
// types, but the list does not look at the type: a gear joint without its radii is not refused
// here.
template <typename W, typename R>
  requires SameRecord<R, JointModel>
void walk_members(W& w, R& j) {
  w.required("id", j.id);
  w.required("name", j.name);
  w.required("type", j.type);
  w.required("bodyA", j.bodyA);
  w.required("bodyB", j.bodyB);
  w.required("anchorA", j.anchorA);
  w.required("anchorB", j.anchorB);
  w.optional("restLength", j.restLength);
  w.optional("restAngle", j.restAngle);
  w.optional("stiffness", j.stiffness);
  w.optional("damping", j.damping);
  w.optional("motorSpeed", j.motorSpeed);
  w.optional("maxMotorForce", j.maxMotorForce);
  w.optional("motorTorque", j.motorTorque);
  w.optional("enableLimit", j.enableLimit);
  w.optional("lowerLimit", j.lowerLimit);
  w.optional("upperLimit", j.upperLimit);
  w.optional("motorMode", j.motorMode);
  w.optional("pulleyRatio", j.pulleyRatio);
  w.optional("pulleyCenter", j.pulleyCenter);
  w.optional("pulleyRadius", j.pulleyRadius);
  w.optional("axis", j.axis);
  w.optional("slotRadius", j.slotRadius);
  w.optional("gearJointA", j.gearJointA);
  w.optional("gearJointB", j.gearJointB);
  w.optional("gearRadiusA", j.gearRadiusA);
  w.optional("gearRadiusB", j.gearRadiusB);
  w.optional("gearKind", j.gearKind);
  w.optional("motorFormula", j.motorFormula);
  w.optional("breakCondition", j.breakCondition);
  w.optional("constrainToAxis", j.constrainToAxis);
  w.optional("color", j.color);
}

// Only the two bodies are required, so a pair can set a single property, such as its friction, and
// leave the others unset.
template <typename W, typename R>
  requires SameRecord<R, ContactPair>
void walk_members(W& w, R& p) {
  w.required("bodyA", p.bodyA);
  w.required("bodyB", p.bodyB);
  w.optional("friction", p.friction);
  w.optional("restitution", p.restitution);
  w.optional("staticFriction", p.staticFriction);
  w.optional("collides", p.collides);
}

}  // namespace lab
