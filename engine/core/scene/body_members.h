/*
 * Maps the members of a body and its nested records to their document keys, one overload of
 * walk_members per record type. The walker passed in decides what happens to a member: the same
 * calls serve a reader that fills the record and a writer that outputs it. The requires clause
 * selects the overload by record type, while R is deduced, so a const record can be walked as well
 * as a mutable one. Whether a member may be absent is stated by the call, required or optional,
 * and holds for both directions.
 */
#pragma once
// The members of a body and of the records it holds, each in the one list
// that reading and writing walk. The shape, the impact mode and the body
// type have reading rules of their own (decode.cpp, encode.cpp).
#include "core/scene/model.h"
#include "core/scene/record_members.h"
#include "core/support/limits.h"

namespace lab {

// Only the static friction may be left out; a document without it still reads, while one without
// the ordinary friction is refused.
template <typename W, typename R>
  requires SameRecord<R, Material>
void walk_members(W& w, R& m) {
  w.required("density", m.density);
  w.required("friction", m.friction);
  w.required("restitution", m.restitution);
  w.optional("staticFriction", m.staticFriction);
}

template <typename W, typename R>
  requires SameRecord<R, Style>
void walk_members(W& w, R& s) {
  w.required("fillColor", s.fillColor);
  w.required("strokeColor", s.strokeColor);
  w.required("strokeWidth", s.strokeWidth);
  w.optional("imageName", s.imageName);
  w.optional("imageData", s.imageData);
  w.optional("look", s.look);
}

template <typename W, typename R>
  requires SameRecord<R, AirDrag>
void walk_members(W& w, R& a) {
  w.required("linear", a.linear);
  w.required("quadratic", a.quadratic);
}

template <typename W, typename R>
  requires SameRecord<R, Conductor>
void walk_members(W& w, R& c) {
  w.required("kind", c.kind);
  w.required("resistance", c.resistance);
}

template <typename W, typename R>
  requires SameRecord<R, Wire>
void walk_members(W& w, R& wire) {
  w.required("current", wire.current);
  w.optional("length", wire.length);
}

// All four are required, so a force with no phase shift still has to state its phase.
template <typename W, typename R>
  requires SameRecord<R, DrivingForce>
void walk_members(W& w, R& f) {
  w.required("amplitude", f.amplitude);
  w.required("frequency", f.frequency);
  w.required("angle", f.angle);
  w.required("phase", f.phase);
}

template <typename W, typename R>
  requires SameRecord<R, FormulaForce>
void walk_members(W& w, R& f) {
  w.required("x", f.x);
  w.required("y", f.y);
  w.required("torque", f.torque);
}

// No member is required here, so an object that names none of them is still complete.
template <typename W, typename R>
  requires SameRecord<R, BodyVectors>
void walk_members(W& w, R& v) {
  w.optional("velocity", v.velocity);
  w.optional("acceleration", v.acceleration);
  w.optional("forces", v.forces);
  w.optional("netForce", v.netForce);
  w.optional("path", v.path);
  w.optional("strobe", v.strobe);
  w.optional("freeBody", v.freeBody);
}

// A part that is not shifted or turned still needs its offset and angle.
template <typename W, typename R>
  requires SameRecord<R, BodyPart>
void walk_members(W& w, R& p) {
  w.required("shape", p.shape);
  w.required("offset", p.offset);
  w.required("angle", p.angle);
}

template <typename W, typename R>
  requires SameRecord<R, Strip>
void walk_members(W& w, R& s) {
  w.required("kind", s.kind);
  // The cap travels with the member, so the walker can hold the list to it. It is the same limit
  // that decode.cpp applies to the vertices of a polygon.
  w.bounded("points", s.points, limits::kMaxPolygonVertices);
  w.required("thickness", s.thickness);
  w.required("roundEnds", s.roundEnds);
  w.optional("radius", s.radius);
  w.optional("turns", s.turns);
  w.optional("clockwise", s.clockwise);
  w.optional("smooth", s.smooth);
}

// The key text and the C++ member are separate: renaming the member leaves documents readable,
// while changing the text changes the format. A new member added as required would refuse each
// document written before it, so additions belong among the optional ones. The shape, type and
// impact are listed like the others, but their values are read by the special overloads in
// decode.cpp.
template <typename W, typename R>
  requires SameRecord<R, BodyModel>
void walk_members(W& w, R& b) {
  w.required("id", b.id);
  w.required("name", b.name);
  w.required("type", b.type);
  w.required("shape", b.shape);
  w.required("transform", b.transform);
  w.required("material", b.material);
  w.required("style", b.style);
  w.required("isSensor", b.isSensor);
  w.required("fixedRotation", b.fixedRotation);
  w.required("gravityScale", b.gravityScale);
  w.required("linearDamping", b.linearDamping);
  w.required("angularDamping", b.angularDamping);
  w.required("isAwake", b.isAwake);
  w.required("allowSleep", b.allowSleep);
  w.optional("airDrag", b.airDrag);
  w.optional("charge", b.charge);
  w.optional("isProbe", b.isProbe);
  w.optional("conductor", b.conductor);
  w.optional("wire", b.wire);
  w.optional("drivingForce", b.drivingForce);
  w.optional("formulaForce", b.formulaForce);
  w.optional("collidesWithMoving", b.collidesWithMoving);
  w.optional("impact", b.impact);
  w.optional("vectors", b.vectors);
  w.optional("customInertia", b.customInertia);
  w.optional("customCenterOfMass", b.customCenterOfMass);
  w.optional("parts", b.parts);
  w.optional("strip", b.strip);
  w.optional("light", b.light);
  w.optional("lightIndex", b.lightIndex);
  w.optional("removeCondition", b.removeCondition);
  w.optional("pointContact", b.pointContact);
  w.optional("potentialZeroY", b.potentialZeroY);
  w.optional("freezeCondition", b.freezeCondition);
  w.optional("smoothFootRadius", b.smoothFootRadius);
  // The motion is required even for a body at rest, which then states zeros.
  w.required("velocity", b.velocity);
  w.required("angularVelocity", b.angularVelocity);
}

}  // namespace lab
