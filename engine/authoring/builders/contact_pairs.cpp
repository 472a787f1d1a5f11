#include "authoring/builders/contact_pairs.h"

#include <algorithm>
#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/spec_checks.h"

namespace lab {

Result<std::size_t> set_contact(SceneModel& scene, const ContactSpec& spec) {
  Result<std::size_t> a = body_named(scene, spec.bodyA);
  if (!a) return Error{a.error()};
  Result<std::size_t> b = body_named(scene, spec.bodyB);
  if (!b) return Error{b.error()};
  if (*a == *b) return Error{"A contact pair needs two different bodies."};
  for (const auto& [field, value] : {std::pair{"friction", spec.friction}, {"staticFriction", spec.staticFriction},
                                     {"restitution", spec.restitution}}) {
    if (std::optional<Error> e = check_finite(field, value)) return *e;
  }
  const UniqueID &idA = scene.bodies[*a].id, &idB = scene.bodies[*b].id;
  std::size_t index = 0;
  for (; index < scene.contactPairs.size(); ++index) {
    const ContactPair& p = scene.contactPairs[index];
    if ((p.bodyA == idA && p.bodyB == idB) || (p.bodyA == idB && p.bodyB == idA)) break;
  }
  if (index == scene.contactPairs.size()) {
    ContactPair p;
    p.bodyA = idA;
    p.bodyB = idB;
    scene.contactPairs.push_back(std::move(p));
  }
  ContactPair& pair = scene.contactPairs[index];
  if (spec.friction) pair.friction = std::max(0.0f, *spec.friction);
  if (spec.staticFriction) pair.staticFriction = std::max(0.0f, *spec.staticFriction);
  if (spec.restitution) pair.restitution = std::max(0.0f, *spec.restitution);
  return index;
}

}  // namespace lab
