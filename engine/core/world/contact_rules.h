#pragma once
// Which bodies touch and with what friction and restitution: the scene's
// contact pairs and the bodies that collide with static bodies only.
#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

#include "core/scene/model.h"
#include "core/world/impact_record.h"

namespace lab {

// The body index stored in a Box2D body's user data (index + 1; 0 = none).
inline void set_body_index(b2BodyDef& def, int index) { def.userData.pointer = static_cast<uintptr_t>(index) + 1; }
inline int body_index(b2Body* body) {
  return body ? static_cast<int>(body->GetUserData().pointer) - 1 : -1;
}

class ContactRules : public b2ContactFilter, public b2ContactListener {
 public:
  // Bodies are known by their index in `scene.bodies`.
  explicit ContactRules(const SceneModel& scene);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  // Keeps each contact with manifold points that begins, for the impact records.
  void BeginContact(b2Contact* contact) override;

  // Whether the two bodies may collide by these rules alone.
  bool bodies_may_collide(int a, int b) const;

  // Contacts begun since the impact records last took them.
  std::vector<BegunContact> begun;

 private:
  const ContactPair* pair(int a, int b) const;

  std::vector<bool> staticOnly_;  // by body index: collides with static bodies only
  std::vector<bool> isStatic_;
  std::map<std::pair<int, int>, ContactPair> pairs_;
};

}  // namespace lab
