#include "core/world/finite_guard.h"

#include <cmath>

#include "core/world/world_error.h"

namespace lab {

namespace {

bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool finite_state(const b2Body& b) {
  return finite(b.GetPosition()) && std::isfinite(b.GetAngle()) && finite(b.GetLinearVelocity()) &&
         std::isfinite(b.GetAngularVelocity());
}

// A fixed body never moves by itself: it takes NaN from the solver when an
// impulse on it overflows (its zero inverse mass times infinity). The body
// to blame is then the heaviest moving body that touches it.
const b2Body* heaviest_touching(const b2Body& fixed) {
  const b2Body* heaviest = nullptr;
  for (const b2ContactEdge* e = fixed.GetContactList(); e; e = e->next) {
    const b2Body* other = e->other;
    if (!e->contact->IsTouching() || other->GetType() != b2_dynamicBody) continue;
    if (!heaviest || other->GetMass() > heaviest->GetMass()) heaviest = other;
  }
  return heaviest;
}

// The index of the body to name, or the body count when every state is
// finite: the first dynamic body that failed, else the first other one (or
// what it touches).
std::size_t failed_body(const Box2DAdapter& a) {
  const std::size_t none = a.bodies.size();
  std::size_t fixed = none;
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    const b2Body* b = a.bodies[i];
    if (!b || finite_state(*b)) continue;
    if (b->GetType() == b2_dynamicBody) return i;
    if (fixed == none) fixed = i;
  }
  if (fixed == none) return none;
  if (const b2Body* cause = heaviest_touching(*a.bodies[fixed])) {
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
      if (a.bodies[i] == cause) return i;
    }
  }
  return fixed;
}

}  // namespace

void keep_state_before_step(Box2DAdapter& a) {
  a.stateBeforeStep.resize(a.bodies.size());
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    if (const b2Body* b = a.bodies[i]) {
      a.stateBeforeStep[i] = {b->GetTransform(), b->GetLinearVelocity(), b->GetAngularVelocity()};
    }
  }
  a.timeBeforeStep = a.physicsTime;
}

bool state_stays_finite(Box2DAdapter& a) {
  const std::size_t failed = failed_body(a);
  if (failed == a.bodies.size()) return true;
  for (std::size_t i = 0; i < a.bodies.size() && i < a.stateBeforeStep.size(); ++i) {
    b2Body* b = a.bodies[i];
    if (!b) continue;
    const SolverBodyState& s = a.stateBeforeStep[i];
    b->SetTransform(s.transform.p, s.transform.q.GetAngle());
    b->SetLinearVelocity(s.velocity);
    b->SetAngularVelocity(s.angularVelocity);
  }
  a.physicsTime = a.timeBeforeStep;
  const BodyModel& m = a.currentScene.bodies[failed];
  a.runError = world_error::simulation("the motion of " + (m.name.empty() ? m.id : m.name) +
                                       " went past the range of numbers the solver can compute")
                   .message;
  return false;
}

}  // namespace lab
