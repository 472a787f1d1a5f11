/*
 * Lists the JSON keys of the settings records, tying each key to a field. read_members passes a
 * MemberReader with a mutable record and write_members a MemberWriter with a const one, and the
 * same calls then parse or emit. The kind of call decides what absence means: required refuses the
 * document, optional leaves the field empty, and defaulted fills in a value. A member added as
 * required therefore makes documents saved without it unreadable.
 */
#pragma once
// The members of the scene's settings records (metadata, units, world and
// view), each in the one list that reading and writing walk.
#include "core/scene/model.h"
#include "core/scene/record_members.h"

namespace lab {

// The overloads of walk_members share one signature, and the requires clause alone tells them
// apart. It accepts SceneMetadata both const and mutable.
template <typename W, typename R>
  requires SameRecord<R, SceneMetadata>
void walk_members(W& w, R& m) {
  w.required("title", m.title);
  w.required("author", m.author);
  w.required("description", m.description);
  w.required("learningObjective", m.learningObjective);
  w.required("createdAt", m.createdAt);
  w.required("modifiedAt", m.modifiedAt);
  w.required("version", m.version);
  // Being required, tags is written even when it has no elements. With list an empty one would be
  // left out.
  w.required("tags", m.tags);
}

template <typename W, typename R>
  requires SameRecord<R, UnitScale>
void walk_members(W& w, R& u) {
  w.required("length", u.length);
  w.required("time", u.time);
  w.required("mass", u.mass);
}

template <typename W, typename R>
  requires SameRecord<R, WorldSettings>
void walk_members(W& w, R& s) {
  w.required("gravity", s.gravity);
  w.required("linearDamping", s.linearDamping);
  w.required("angularDamping", s.angularDamping);
  w.required("allowSleep", s.allowSleep);
  w.required("warmStarting", s.warmStarting);
  w.required("continuousPhysics", s.continuousPhysics);
  w.required("subStepping", s.subStepping);
  w.required("velocityIterations", s.velocityIterations);
  w.required("positionIterations", s.positionIterations);
  // A document without this key reads as true, and the next save writes the value out. The
  // fallback and the field deduce the same T, so the literal must have exactly the field's type.
  w.defaulted("conserveEnergy", s.conserveEnergy, true);
  w.optional("maxDuration", s.maxDuration);
  w.defaulted("accurateIntegration", s.accurateIntegration, false);
  w.defaulted("universalGravitation", s.universalGravitation, false);
  w.defaulted("gravitationalConstant", s.gravitationalConstant, 6.674e-11);
  // When set, this nested record is written through encode_value. When empty, its key is left out
  // of the output.
  w.optional("unitScale", s.unitScale);
  w.optional("stopCondition", s.stopCondition);
  w.optional("schoolPhysics", s.schoolPhysics);
}

template <typename W, typename R>
  requires SameRecord<R, MeasuringAxes>
void walk_members(W& w, R& a) {
  w.required("origin", a.origin);
  w.required("angle", a.angle);
}

template <typename W, typename R>
  requires SameRecord<R, NumberFormat>
void walk_members(W& w, R& f) {
  w.required("style", f.style);
  w.required("digits", f.digits);
}

template <typename W, typename R>
  requires SameRecord<R, ViewSettings>
void walk_members(W& w, R& v) {
  w.required("showGrid", v.showGrid);
  w.required("gridSize", v.gridSize);
  w.required("showAxes", v.showAxes);
  w.required("showVelocityVectors", v.showVelocityVectors);
  w.required("velocityVectorScale", v.velocityVectorScale);
  w.required("showForceVectors", v.showForceVectors);
  w.required("forceVectorScale", v.forceVectorScale);
  // The optional view members keep "not set" apart from false or 0: an absent key stays empty
  // after reading and is not added by saving. Use defaulted only where that difference may be
  // lost.
  w.optional("showVectorComponents", v.showVectorComponents);
  w.optional("showVectorValues", v.showVectorValues);
  w.required("backgroundColor", v.backgroundColor);
  w.required("gridColor", v.gridColor);
  w.required("axisColor", v.axisColor);
  w.optional("showAccelerationVectors", v.showAccelerationVectors);
  w.optional("showEnergyLabels", v.showEnergyLabels);
  w.optional("showBodyPaths", v.showBodyPaths);
  w.optional("fadeTrajectory", v.fadeTrajectory);
  w.optional("referenceBodyID", v.referenceBodyID);
  w.optional("graphsFromReference", v.graphsFromReference);
  w.optional("snapToGrid", v.snapToGrid);
  w.optional("gridSteps", v.gridSteps);
  w.optional("gridLabels", v.gridLabels);
  w.optional("gridSnap", v.gridSnap);
  w.optional("measuringAxes", v.measuringAxes);
  w.optional("numberFormat", v.numberFormat);
  w.optional("showFieldLines", v.showFieldLines);
  w.optional("showEquipotentials", v.showEquipotentials);
  w.optional("showOrbits", v.showOrbits);
  w.optional("showCenterOfMass", v.showCenterOfMass);
  w.optional("showSystemCenterOfMass", v.showSystemCenterOfMass);
  w.optional("showEnergyBars", v.showEnergyBars);
  w.optional("showStrobe", v.showStrobe);
  w.optional("strobeInterval", v.strobeInterval);
  w.optional("bodyMagnification", v.bodyMagnification);
  w.optional("playbackSpeed", v.playbackSpeed);
  w.optional("viewportZoom", v.viewportZoom);
  w.optional("viewportCenter", v.viewportCenter);
}

}  // namespace lab
