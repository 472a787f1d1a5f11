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

float static_friction(const BodyModel& b) { return b.material.staticFriction.value_or(b.material.friction); }

std::string entry(const SceneModel& scene, const BodyModel& upper, const BodyModel& lower) {
  const ContactPair* pair = pair_of(scene, upper.id, lower.id);
  bool school = scene.worldSettings.schoolPhysics.value_or(false);
  bool on_fixed = lower.type == BodyType::staticBody || upper.type == BodyType::staticBody;
  double mu = std::sqrt(double(upper.material.friction) * lower.material.friction);
  double mus = std::sqrt(double(static_friction(upper)) * static_friction(lower));
  std::string source = "√(μ1·μ2) of their own " + num(upper.material.friction) + " and " +
                       num(lower.material.friction) + "; set_contact sets the pair";
  if (pair) {
    if (pair->friction) mu = *pair->friction;
    mus = pair->staticFriction ? double(*pair->staticFriction) : (pair->friction ? mu : mus);
    source = "set for the pair";
  } else if (school && on_fixed) {
    const BodyModel& surface = lower.type == BodyType::staticBody ? lower : upper;
    mu = surface.material.friction;
    mus = static_friction(surface);
    source = "school physics: the surface's own; set_contact sets the pair";
  }
  double e = std::max(upper.material.restitution, lower.material.restitution);
  if (pair && pair->restitution) e = *pair->restitution;
  e = std::clamp(e, 0.0, 1.0);
  mus = std::max(mus, mu);
  return upper.name + " on " + lower.name + ": μk " + num(mu) + ", μs " + num(mus) + ", e " + num(e) + " (" + source + ")";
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
      lines.push_back(first_upper ? entry(scene, first, second) : entry(scene, second, first));
    }
  }
  return lines;
}

}  // namespace lab::assistant
