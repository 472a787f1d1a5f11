#pragma once
// Which bodies touch and how: the scene's contact pairs, the bodies that
// collide with static bodies only, and the contact model that gives each
// touching contact its friction and restitution.
#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

#include "core/scene/model.h"
#include "core/world/contact_model.h"
#include "core/world/impact_record.h"

namespace lab {

// The body index stored in a Box2D body's user data (index + 1; 0 = none).
inline void set_body_index(b2BodyDef& def, int index) { def.userData.pointer = static_cast<uintptr_t>(index) + 1; }
inline int body_index(b2Body* body) {
  return body ? static_cast<int>(body->GetUserData().pointer) - 1 : -1;
}

class ContactRules : public b2ContactFilter, public b2ContactListener {
 public:
  // Bodies are known by their index in `scene.bodies`; `slidingSpeed`
  // (scene units) is where a contact stops holding with static friction.
  ContactRules(const SceneModel& scene, float slidingSpeed);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  // Keeps each contact with manifold points that begins, for the impact records.
  void BeginContact(b2Contact* contact) override;

  // Whether the two bodies may collide by these rules alone.
  bool bodies_may_collide(int a, int b) const;

  const ContactModel& model() const { return model_; }
  ContactModel& model() { return model_; }

  // Contacts begun since the impact records last took them.
  std::vector<BegunContact> begun;

 private:
  const ContactPair* pair(int a, int b) const;

  std::vector<bool> staticOnly_;  // by body index: collides with static bodies only
  std::vector<bool> isStatic_;
  std::map<std::pair<int, int>, ContactPair> pairs_;
  ContactModel model_;
};

}  // namespace lab
