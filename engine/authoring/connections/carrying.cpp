/*
 * Works out what follows a moved body, then writes it. plan_carry only reads the scene: it takes
 * the body's old pose, carries force points and joint anchors rigidly to the new one, and has the
 * chains laid again. apply_carry writes the result by index, so the plan must be made before the
 * body moves and used while the scene's lists keep their order.
 */
#include "authoring/connections/carrying.h"

#include <algorithm>
#include <cmath>

#include "authoring/connections/body_lookup.h"
#include "authoring/connections/chain_relay.h"
#include "authoring/connections/pivot_marker.h"

namespace lab {

namespace {

bool turns_on_pin(JointType t) {
  return t == JointType::revolute || t == JointType::motor || t == JointType::torsionSpring;
}

void carry_connections(const SceneModel& scene, const BodyModel& body, const Pose& from, const Pose& to, Carry& c) {
  for (std::size_t j = 0; j < scene.joints.size(); ++j) {
    const JointModel& joint = scene.joints[j];
    const bool onA = joint.bodyA == body.id, onB = joint.bodyB == body.id;
    if (!onA && !onB) continue;
    // Anchors are treated as world points, so moving the body means moving its own end of the
    // joint as well.
    const Vector2 carried = vector2(carry_point(point(onA ? joint.anchorA : joint.anchorB), from, to));
    const std::optional<std::size_t> other = body_index(scene, onA ? joint.bodyB : joint.bodyA);
    if (turns_on_pin(joint.type) && other && is_pivot_marker(scene.bodies[*other])) {
      // The marker moves onto the carried pin but keeps its angle, and both anchors take the same
      // point so the pin stays closed.
      c.bodies.push_back({*other, {point(carried), scene.bodies[*other].transform.angle}, std::nullopt});
      c.anchors.push_back({j, carried, carried});
      continue;
    }
    CarriedAnchors a{j, std::nullopt, std::nullopt};
    (onA ? a.anchorA : a.anchorB) = carried;
    c.anchors.push_back(a);
  }
}

void relay_chains(const SceneModel& scene, std::size_t index, const Pose& from, const Pose& to, Carry& c) {
  for (const HeldChain& chain : chains_held_by(scene, index)) {
    auto pin_at = [&](std::size_t k) { return point(scene.joints[chain.pins[k]].anchorA); };
    std::vector<double> lengths;
    // One length per link: link k spans pins k and k + 1, so there is one pin more than there are
    // links.
    for (std::size_t k = 1; k < chain.pins.size(); ++k) lengths.push_back(distance(pin_at(k - 1), pin_at(k)));
    const LaidChain laid = lay_chain(carry_point(pin_at(0), from, to), pin_at(chain.pins.size() - 1), lengths);
    // Stops before the last pin, because the far end of the chain stays where it is.
    for (std::size_t k = 0; k + 1 < chain.pins.size(); ++k) {
      const Vector2 at = vector2(laid.pins[k]);
      c.anchors.push_back({chain.pins[k], at, at});
    }
    for (std::size_t k = 0; k < chain.links.size(); ++k) {
      const Point a = laid.pins[k], b = laid.pins[k + 1];
      const BodyModel& link = scene.bodies[chain.links[k]];
      std::optional<float> width;
      // lay_chain returns the lengths untouched unless it had to stretch them, so an exact
      // comparison is enough to tell.
      if (link.shape.type == ShapeType::rectangle && laid.lengths[k] != lengths[k]) width = float(laid.lengths[k]);
      c.bodies.push_back({chain.links[k], {0.5 * (a + b), std::atan2(b.y - a.y, b.x - a.x)}, width});
    }
  }
}

}  // namespace

Carry plan_carry(const SceneModel& scene, std::size_t index, const Pose& to) {
  Carry c;
  if (index >= scene.bodies.size()) return c;
  const BodyModel& body = scene.bodies[index];
  const Pose from = pose_of(body);
  for (std::size_t f = 0; f < scene.forces.size(); ++f) {
    if (scene.forces[f].body == body.id)
      c.forces.push_back({f, vector2(carry_point(point(scene.forces[f].point), from, to))});
  }
  carry_connections(scene, body, from, to, c);
  // Must come after carry_connections: that has already listed a chain's end pin with one anchor,
  // and the later entry, with both, is the one that holds when applied.
  relay_chains(scene, index, from, to, c);
  // Scene order; where a body is carried twice the later placing holds.
  std::stable_sort(c.bodies.begin(), c.bodies.end(),
                   [](const CarriedBody& a, const CarriedBody& b) { return a.body < b.body; });
  // The stable sort keeps equal bodies in the order they were added, so erasing the earlier of two
  // neighbours leaves the later. Going backwards keeps the indices still to be visited valid.
  for (std::size_t i = c.bodies.size(); i-- > 1;) {
    if (c.bodies[i - 1].body == c.bodies[i].body) c.bodies.erase(c.bodies.begin() + std::ptrdiff_t(i - 1));
  }
  // apply_carry places the moved body from `to`, so an entry for it here would overwrite that
  // pose.
  c.bodies.erase(std::remove_if(c.bodies.begin(), c.bodies.end(), [&](const CarriedBody& b) { return b.body == index; }),
                 c.bodies.end());
  return c;
}

void apply_carry(SceneModel& scene, std::size_t index, const Pose& to, const Carry& carry) {
  if (index >= scene.bodies.size()) return;
  auto place = [](BodyModel& b, const Pose& pose) {
    b.transform.position = vector2(pose.position);
    b.transform.angle = float(pose.angle);
  };
  place(scene.bodies[index], to);
  for (const CarriedBody& b : carry.bodies) {
    if (b.body >= scene.bodies.size()) continue;
    place(scene.bodies[b.body], b.pose);
    if (b.width) scene.bodies[b.body].shape.width = *b.width;
  }
  // Applied in list order, so a later entry for the same joint replaces an earlier one; an absent
  // anchor is left alone.
  for (const CarriedAnchors& a : carry.anchors) {
    if (a.joint >= scene.joints.size()) continue;
    if (a.anchorA) scene.joints[a.joint].anchorA = *a.anchorA;
    if (a.anchorB) scene.joints[a.joint].anchorB = *a.anchorB;
  }
  for (const CarriedForce& f : carry.forces) {
    if (f.force < scene.forces.size()) scene.forces[f.force].point = f.point;
  }
}

}  // namespace lab
