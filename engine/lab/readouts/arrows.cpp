/*
 * Lists the forces acting on a body in a snapshot and writes them as JSON beside its acceleration
 * and net force. body_forces gathers them source by source, from the weight to the scene's force
 * objects, and the output keeps that order. Body, joint and force indices of the snapshot are
 * looked up in the adapter's currentScene, not in the stored scene. arrows_json calls it for the
 * dynamic bodies of the shown snapshot, and only when forces are asked for.
 */
#include "lab/readouts/arrows.h"

#include <cmath>

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "core/readouts/energies.h"
#include "lab/readouts/shown_state.h"
#include "core/scene/enum_texts.h"

namespace lab {

namespace {

constexpr double kSmallestForce = 1e-9;

// Several types share a symbol, such as motor and revolute with "Fp", so only the kind text tells
// them apart.
const char* connection_symbol(JointType t) {
  switch (t) {
    case JointType::spring: return "Fs";
    case JointType::rope: return "Fr";
    case JointType::pulley: return "T";
    case JointType::slot: return "N";
    case JointType::motor: return "Fp";
    case JointType::revolute: return "Fp";
    case JointType::prismatic: return "N";
    case JointType::distance: return "Fc";
    case JointType::actuator: return "Fa";
    case JointType::gear: return "Fg";
    case JointType::damper: return "Fd";
    case JointType::separator: return "Fs";
    case JointType::weld: return "Fw";
    case JointType::lengthActuator: return "Fa";
    case JointType::torsionSpring: return "τ";
  }
  return "F";
}

int index_of(const Lab& lab, const UniqueID& id) {
  auto it = lab.bodyIndex.find(id);
  return it == lab.bodyIndex.end() ? -1 : it->second;
}

void add(std::vector<BodyForce>& out, std::string kind, std::string symbol, Vector2 v, Vector2 point) {
  // Drops vanishing forces, and NaN with them because the test is negated: (3e-10, 4e-10) has
  // length 5e-10 and gets no arrow.
  if (!(std::hypot(double(v.x), double(v.y)) > kSmallestForce)) return;
  out.push_back({std::move(kind), std::move(symbol), v, point});
}


}  // namespace

std::vector<BodyForce> body_forces(const Lab& lab, const PhysicsSnapshot& s, const BodySnapshot& b) {
  std::vector<BodyForce> out;
  if (!lab.adapter || b.index < 0 || std::size_t(b.index) >= lab.adapter->currentScene.bodies.size()) return out;
  const SceneModel& scene = lab.adapter->currentScene;
  const BodyModel& model = scene.bodies[std::size_t(b.index)];
  const Vector2 g = scene.worldSettings.gravity;
  // A mass of 2 with gravityScale 0.5 under gravity (0, -10) gives (0, -10); with gravityScale 0
  // no arrow is listed.
  const float weight = b.mass * model.gravityScale;
  add(out, "weight", "Fg", {weight * g.x, weight * g.y}, b.worldCenter);
  for (const ContactForce& c : s.contacts_of(b)) {
    add(out, "normal", "N", c.normalForce, c.point);
    add(out, "friction", "T", c.frictionForce, c.point);
  }
  for (const JointSnapshot& j : s.joints) {
    if (j.index < 0 || std::size_t(j.index) >= scene.joints.size()) continue;
    const JointModel& m = scene.joints[std::size_t(j.index)];
    // An end without a known body gives -1, which cannot match because b.index was checked to be
    // zero or more.
    const bool onA = index_of(lab, m.bodyA) == b.index, onB = index_of(lab, m.bodyB) == b.index;
    if (!onA && !onB) continue;
    const std::string kind = "connection:" + std::string(enum_text(m.type));
    // Each end has its own force and anchor. The tests are separate, so a connection with both
    // ends on this body lists two arrows, B first.
    if (onB) add(out, kind, connection_symbol(m.type), j.reactionForce, j.anchorB);
    if (onA) add(out, kind, connection_symbol(m.type), j.forceOnA, j.anchorA);
  }
  // The engine's own forces, as the forces runtime left them at the last
  // sub-step: a push from the page and the body's formula force are both
  // applied forces.
  add(out, "applied", "F", b.appliedForce, b.worldCenter);
  add(out, "applied", "F", b.formulaForce, b.worldCenter);
  add(out, "drag", "Fd", b.dragForce, b.worldCenter);
  add(out, "field", "Fe", b.fieldForce, b.worldCenter);
  add(out, "buoyancy", "F_A", b.fluidForce, b.worldCenter);
  add(out, "laplace", "F_L", b.inductionForce, b.worldCenter);
  if (s.hand && s.hand->body == b.index) add(out, "hand", "F_χ", s.hand->force, s.hand->point);
  for (const ForceArrow& f : s.forceArrows) {
    if (f.body != b.index || f.model < 0 || std::size_t(f.model) >= scene.forces.size()) continue;
    // The arrow's symbol is the name of the scene's force object, found through f.model.
    add(out, "object", scene.forces[std::size_t(f.model)].name, f.force, f.point);
  }
  return out;
}

std::string arrows_json(const Lab& lab, bool withForces) {
  const PhysicsSnapshot* s = shown_snapshot(lab);
  if (!s || !lab.adapter) return "[]";
  std::string out = "[";
  bool first = true;
  for (const BodySnapshot& b : s->bodies) {
    if (!b.dynamic || b.index < 0 || std::size_t(b.index) >= lab.scene.bodies.size()) continue;
    JsonObject o;
    o.raw("acceleration", pair_f32(b.acceleration.x, b.acceleration.y));
    o.integer("body", b.index);
    // Worked out as mass times acceleration, not by adding up the listed forces: mass 2 and
    // acceleration (1.5, 0) give (3, 0). It is therefore there without the forces too, and does
    // not depend on what add dropped.
    o.raw("net", pair_f32(b.mass * b.acceleration.x, b.mass * b.acceleration.y));
    if (withForces) {
      o.raw("forces", json_array(body_forces(lab, *s, b), [](const BodyForce& f) {
              return JsonObject().text("kind", f.kind).text("symbol", f.symbol).f32("x", f.vector.x).f32("y", f.vector.y).str();
            }));
    }
    // Decided only for a body that is written, so skipped ones leave no stray comma.
    if (!first) out.push_back(',');
    first = false;
    out += o.str();
  }
  out.push_back(']');
  return out;
}

}  // namespace lab
