// The contact settings of one pair of bodies, in either order.
#include <algorithm>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"

namespace lab {

Refusal edit_contact_pair(SceneModel& scene, const ContactPairEdit& e) {
  const BodyModel* a = element_at(scene.bodies, e.a);
  const BodyModel* b = element_at(scene.bodies, e.b);
  if (!a || !b) return refuse(edit_message::kNoSuchBody);
  // Both pointers lead into scene.bodies, so they are equal exactly when the two indices are.
  if (a == b) return refuse(edit_message::kTwoDifferentBodies);
  auto same = [&](const ContactPair& p) {
    return (p.bodyA == a->id && p.bodyB == b->id) || (p.bodyA == b->id && p.bodyB == a->id);
  };
  auto it = std::find_if(scene.contactPairs.begin(), scene.contactPairs.end(), same);
  // Removing a pair that has no settings succeeds too, and the other fields of the request are
  // then ignored.
  if (e.remove.value_or(false)) {
    if (it != scene.contactPairs.end()) scene.contactPairs.erase(it);
    return std::nullopt;
  }
  if (it == scene.contactPairs.end()) {
    scene.contactPairs.push_back(ContactPair{a->id, b->id, {}, {}, {}, {}});
    // push_back may move the list's storage, so the iterator is taken again.
    it = scene.contactPairs.end() - 1;
  }
  // Fields left out keep their stored value. Negative friction becomes 0, and a restitution of 1.4
  // becomes 1.
  if (e.friction) it->friction = std::max(0.0f, *e.friction);
  if (e.staticFriction) it->staticFriction = std::max(0.0f, *e.staticFriction);
  if (e.restitution) it->restitution = std::clamp(*e.restitution, 0.0f, 1.0f);
  if (e.collides) it->collides = *e.collides;
  return std::nullopt;
}

}  // namespace lab
