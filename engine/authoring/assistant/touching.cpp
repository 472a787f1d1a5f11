// "Touching at the start": the pairs of bodies whose outlines meet in the
// initial state, with the friction and restitution the engine uses for them.
#include <algorithm>
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_text.h"
#include "core/world/contact_rules.h"

namespace lab::assistant {
namespace {

b2Transform start_transform(const BodyModel& b) {
  return b2Transform(b2Vec2(b.transform.position.x, b.transform.position.y), b2Rot(b.transform.angle));
}

// Whether any two fixtures that collide meet (within the collision skin) at
// the bodies' start poses.
bool outlines_meet(b2Body* a, b2Body* b, const b2Transform& ta, const b2Transform& tb) {
  for (b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext()) {
    for (b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext()) {
      if (fa->IsSensor() || fb->IsSensor()) continue;
      if (!b2ContactFilter().ShouldCollide(fa, fb)) continue;
      const b2Shape* sa = fa->GetShape();
      const b2Shape* sb = fb->GetShape();
      for (int ca = 0; ca < sa->GetChildCount(); ++ca) {
        for (int cb = 0; cb < sb->GetChildCount(); ++cb) {
          b2AABB boxA, boxB;
          sa->ComputeAABB(&boxA, ta, ca);
          sb->ComputeAABB(&boxB, tb, cb);
          if (!b2TestOverlap(boxA, boxB)) continue;
          if (b2TestOverlap(sa, ca, sb, cb, ta, tb)) return true;
        }
      }
    }
  }
  return false;
}

const ContactPair* pair_of(const SceneModel& scene, const UniqueID& a, const UniqueID& b) {
  for (const ContactPair& p : scene.contactPairs) {
    if ((p.bodyA == a && p.bodyB == b) || (p.bodyA == b && p.bodyB == a)) return &p;
  }
  return nullptr;
}

// The numbers are the contact model's own, so that the text says what the
// world does; only the words saying where they come from are worked out here.
std::string entry(const SceneModel& scene, const ContactModel& model, int upperIndex, int lowerIndex) {
  const BodyModel& upper = scene.bodies[upperIndex];
  const BodyModel& lower = scene.bodies[lowerIndex];
  const ContactPair* pair = pair_of(scene, upper.id, lower.id);
  bool school = scene.worldSettings.schoolPhysics.value_or(false);
  bool on_fixed = lower.type != BodyType::dynamicBody || upper.type != BodyType::dynamicBody;
  std::string source = "√(μ1·μ2) of their own " + num(upper.material.friction) + " and " +
                       num(lower.material.friction) + "; set_contact sets the pair";
  if (pair) {
    source = "set for the pair";
  } else if (school && on_fixed) {
    source = "school physics: the surface's own; set_contact sets the pair";
  }
  PairFriction f = model.pair(upperIndex, lowerIndex);
  return upper.name + " on " + lower.name + ": μk " + num(f.kinetic) + ", μs " + num(f.holding) + ", e " +
         num(f.restitution) + " (" + source + ")";
}

}  // namespace

std::vector<std::string> touching_lines(const SceneModel& scene, const Box2DAdapter* adapter) {
  std::vector<std::string> lines;
  if (!adapter || !adapter->world || !adapter->contactRules) return lines;
  const SceneModel& built = adapter->currentScene;
  const ContactRules& rules = *adapter->contactRules;
  std::size_t count = std::min({adapter->bodies.size(), built.bodies.size(), scene.bodies.size()});
  for (std::size_t i = 0; i < count; ++i) {
    b2Body* a = adapter->bodies[i];
    if (!a) continue;
    for (std::size_t j = i + 1; j < count; ++j) {
      b2Body* b = adapter->bodies[j];
      if (!b || (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody)) continue;
      if (!rules.bodies_may_collide(int(i), int(j))) continue;
      if (!outlines_meet(a, b, start_transform(built.bodies[i]), start_transform(built.bodies[j]))) continue;
      // The moving body on the fixed one; of two moving bodies, the higher on the lower.
      const BodyModel& first = scene.bodies[i];
      const BodyModel& second = scene.bodies[j];
      bool first_upper = second.type == BodyType::staticBody ||
                         (first.type != BodyType::staticBody && first.transform.position.y > second.transform.position.y);
      lines.push_back(first_upper ? entry(scene, rules.model(), int(i), int(j)) : entry(scene, rules.model(), int(j), int(i)));
    }
  }
  return lines;
}

}  // namespace lab::assistant
