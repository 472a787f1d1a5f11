#pragma once
// The members of the scene and of its field regions, forces, variables and
// points, each in the one list that reading and writing walk.
#include "core/scene/model.h"
#include "core/scene/record_members.h"

namespace lab {

template <typename W, typename R>
  requires SameRecord<R, Coil>
void walk_members(W& w, R& c) {
  w.required("turns", c.turns);
  w.required("current", c.current);
  w.required("length", c.length);
}

template <typename W, typename R>
  requires SameRecord<R, FluidLiquid>
void walk_members(W& w, R& l) {
  w.required("density", l.density);
  w.required("dragCoefficient", l.dragCoefficient);
  w.required("viscosity", l.viscosity);
}

template <typename W, typename R>
  requires SameRecord<R, FieldRegion>
void walk_members(W& w, R& f) {
  w.required("id", f.id);
  w.required("name", f.name);
  w.required("kind", f.kind);
  w.required("center", f.center);
  w.required("angle", f.angle);
  w.required("width", f.width);
  w.required("height", f.height);
  w.required("isCircle", f.isCircle);
  w.required("voltage", f.voltage);
  w.required("magneticField", f.magneticField);
  w.optional("coil", f.coil);
  w.optional("liquid", f.liquid);
}

template <typename W, typename R>
  requires SameRecord<R, ForceModel>
void walk_members(W& w, R& f) {
  w.required("id", f.id);
  w.required("name", f.name);
  w.required("body", f.body);
  w.required("point", f.point);
  w.required("x", f.x);
  w.required("y", f.y);
  w.required("torque", f.torque);
  w.required("turnsWithBody", f.turnsWithBody);
}

template <typename W, typename R>
  requires SameRecord<R, SceneVariable>
void walk_members(W& w, R& v) {
  w.required("id", v.id);
  w.required("name", v.name);
  w.required("value", v.value);
  w.required("unit", v.unit);
}

template <typename W, typename R>
  requires SameRecord<R, BodyPoint>
void walk_members(W& w, R& p) {
  w.required("id", p.id);
  w.required("name", p.name);
  w.required("body", p.body);
  w.required("local", p.local);
  w.required("showPath", p.showPath);
}

// Every member but schemaVersion: reading takes the document's version
// first, writing puts down the version this engine writes. The record
// lists that older documents leave out read as empty; annotations and
// contact pairs are written even when empty, the others only with
// elements.
template <typename W, typename R>
  requires SameRecord<R, SceneModel>
void walk_members(W& w, R& s) {
  w.required("metadata", s.metadata);
  w.required("units", s.units);
  w.required("worldSettings", s.worldSettings);
  w.required("viewSettings", s.viewSettings);
  w.required("bodies", s.bodies);
  w.required("joints", s.joints);
  w.defaulted("annotations", s.annotations, {});
  w.defaulted("contactPairs", "contactFrictions", s.contactPairs, {});
  w.list("fieldRegions", s.fieldRegions);
  w.list("meters", s.meters);
  w.list("controls", s.controls);
  w.list("forces", s.forces);
  w.list("checks", s.checks);
  w.list("optics", s.optics);
  w.list("waves", s.waves);
  w.list("gases", s.gases, check_gas_container_count);
  w.list("liquids", s.liquids, check_liquid_count);
  w.list("circuit", s.circuit);
  w.list("variables", s.variables);
  w.list("points", s.points);
  w.list("rulers", s.rulers);
  w.list("protractors", s.protractors);
  w.optional("exercise", s.exercise);
  w.optional("lesson", s.lesson);
  w.optional("solution", s.solution);
  w.optional("problem", s.problem);
  w.optional("problemKind", s.problemKind);
  w.optional("liquidResolution", s.liquidResolution);
}

}  // namespace lab
