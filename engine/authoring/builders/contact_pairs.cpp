/*
 * Sets friction and restitution for one pair of bodies, changing the pair's existing entry or
 * adding one. Bodies and numbers are checked before the first write, so a refusal leaves the scene
 * unchanged.
 */
#include "authoring/builders/contact_pairs.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/plan_checks.h"

namespace lab {

Result<std::size_t> set_contact(SceneModel& scene, const ContactPlan& plan) {
  Result<std::size_t> a = body_named(scene, plan.bodyA);
  if (!a) return Error{a.error()};
  Result<std::size_t> b = body_named(scene, plan.bodyB);
  if (!b) return Error{b.error()};
  if (*a == *b) return Error{"A contact pair needs two different bodies."};
  for (const auto& [field, value] : {std::pair{"friction", plan.friction}, {"staticFriction", plan.staticFriction},
                                     {"restitution", plan.restitution}}) {
    if (std::optional<Error> e = check_finite(field, value)) return *e;
  }
  const UniqueID &idA = scene.bodies[*a].id, &idB = scene.bodies[*b].id;
  std::size_t index = 0;
  for (; index < scene.contactPairs.size(); ++index) {
    const ContactPair& p = scene.contactPairs[index];
    // The pair is unordered: an entry stored as (B, A) also matches a request for (A, B), which
    // keeps a second entry from being added.
    if ((p.bodyA == idA && p.bodyB == idB) || (p.bodyA == idB && p.bodyB == idA)) break;
  }
  if (index == scene.contactPairs.size()) {
    ContactPair p;
    p.bodyA = idA;
    p.bodyB = idB;
    scene.contactPairs.push_back(std::move(p));
  }
  ContactPair& pair = scene.contactPairs[index];
  // A value not given leaves the field alone; -0.2 is stored as 0.
  if (plan.friction) pair.friction = std::max(0.0f, *plan.friction);
  if (plan.staticFriction) pair.staticFriction = std::max(0.0f, *plan.staticFriction);
  if (plan.restitution) pair.restitution = std::max(0.0f, *plan.restitution);
  return index;
}

}  // namespace lab
