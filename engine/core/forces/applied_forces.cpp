#include "core/forces/applied_forces.h"

#include <algorithm>
#include <cmath>

#include "core/forces/body_motion.h"
#include "core/support/limits.h"

namespace lab {

namespace {

b2Body* built(const Box2DAdapter& a, std::size_t i) { return i < a.bodies.size() ? a.bodies[i] : nullptr; }

b2Vec2 to_scene(const Box2DAdapter& a, b2Vec2 v, Dimension d) {
  return b2Vec2(static_cast<float>(a.scale.to_scene(v.x, d)), static_cast<float>(a.scale.to_scene(v.y, d)));
}

// The velocity change of half a sub-step of `force` on the body.
void half_step_kick(const Box2DAdapter& a, b2Body* b, b2Vec2 force) {
  if (!is_pushable(b)) return;
  const float k = static_cast<float>(a.fixedTimeStep / 2) / b->GetMass();
  b->SetLinearVelocity(b->GetLinearVelocity() + k * force);
}

// Sub-steps a duration lasts: rounded half away from zero, at least one; a
// huge or infinite duration is held at the cap before it becomes a count.
std::optional<std::int64_t> sub_steps_of(double duration, double h) {
  if (!(duration > 0)) return std::nullopt;  // also NaN: until switched off
  const double steps = std::round(duration / h);
  if (!(steps < double(limits::kMaxForceSubSteps))) return limits::kMaxForceSubSteps;
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(steps));
}

}  // namespace

b2Vec2 applied_force_on(const ForceRuntime& f, std::size_t body) {
  b2Vec2 sum = b2Vec2_zero;
  for (const AppliedForce& p : f.applied) {
    if (p.body == body) sum += p.force;
  }
  return sum;
}

bool apply_force(Box2DAdapter& a, std::size_t i, b2Vec2 forceSI, double durationSI) {
  b2Body* b = built(a, i);
  if (!b || !a.world) return false;
  if (!std::isfinite(forceSI.x) || !std::isfinite(forceSI.y)) return false;
  ForceRuntime& f = forces_of(a);
  restart_motion_history(f);
  const b2Vec2 force = to_scene(a, forceSI, dim::force);
  const double duration = a.scale.to_scene(durationSI, dim::time);
  auto it = std::find_if(f.applied.begin(), f.applied.end(), [&](const AppliedForce& p) { return p.body == i; });
  const b2Vec2 before = it == f.applied.end() ? b2Vec2_zero : it->force;
  // Starting the force half a step early makes the stepped motion follow
  // x = ½·(F/m)·t² exactly; the end gets the matching half step back.
  if (force != before) {
    half_step_kick(a, b, -1.0f * (force - before));
    b->SetAwake(true);
  }
  if (it != f.applied.end()) f.applied.erase(it);
  if (force.x == 0 && force.y == 0) return true;
  f.applied.push_back({i, force, sub_steps_of(duration, a.fixedTimeStep)});
  return true;
}

bool apply_impulse(Box2DAdapter& a, std::size_t i, b2Vec2 impulseSI) {
  b2Body* b = built(a, i);
  if (!b || !a.world) return false;
  if (!std::isfinite(impulseSI.x) || !std::isfinite(impulseSI.y)) return false;
  restart_motion_history(forces_of(a));
  b->ApplyLinearImpulseToCenter(to_scene(a, impulseSI, dim::momentum), true);
  return true;
}

void apply_pushes(Box2DAdapter& a, ForceRuntime& f) {
  f.endedThisStep.clear();
  for (std::size_t k = 0; k < f.applied.size();) {
    AppliedForce& p = f.applied[k];
    b2Body* b = built(a, p.body);
    if (!b) {  // the body is gone
      f.applied.erase(f.applied.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    b->ApplyForceToCenter(p.force, true);
    f.energyReference.reset();  // work from outside: the bookkeeping starts again
    if (p.remaining && --*p.remaining <= 0) {
      f.endedThisStep.push_back(p);
      f.applied.erase(f.applied.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    ++k;
  }
}

void finish_pushes(Box2DAdapter& a, ForceRuntime& f) {
  for (const AppliedForce& p : f.endedThisStep) half_step_kick(a, built(a, p.body), p.force);
  f.endedThisStep.clear();
}

}  // namespace lab
