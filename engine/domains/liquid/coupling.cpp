/*
 * Builds the particle liquid from a finished world and runs it alongside the world's sub-steps.
 * While building, each accepted body is entered in obstacles, bodies and handles together, so one
 * index means the same body in all three. On a sub-step the bodies' motion is read first, then the
 * liquid catches up in steps of its own dt while impulses gather in the obstacles, and last the
 * sums are zeroed and handed to Box2D as forces.
 */
#include "domains/liquid/coupling.h"

#include <algorithm>
#include <cmath>

#include "domains/liquid/lattice.h"
#include "domains/liquid/liquid_step.h"

namespace lab::liquid {

namespace {

// Where the liquid lives: every body's outline and every liquid's rectangle,
// with room to splash sideways and upwards.
Box cull_box(const Box2DAdapter& a, const std::vector<LiquidModel>& liquids) {
  Box box;
  for (const b2Body* body : a.bodies) {
    if (!body) continue;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2AABB aabb;
        f->GetShape()->ComputeAABB(&aabb, body->GetTransform(), child);
        box.add(aabb.lowerBound.x, aabb.lowerBound.y);
        box.add(aabb.upperBound.x, aabb.upperBound.y);
      }
    }
  }
  for (const LiquidModel& l : liquids) {
    const bool tap = l.form == LiquidModel::Form::tap;
    // A tap counts as at least 0.24 wide: a width of 0.05 gives max(0.15, 0.24) / 2 = 0.12 to each
    // side.
    const double halfW = tap ? std::max(double(l.width) + 0.1, 0.24) / 2 : double(l.width) / 2;
    const double halfH = tap ? 0.08 : double(l.height) / 2;
    box.add(double(l.center.x) - halfW, double(l.center.y) - halfH);
    box.add(double(l.center.x) + halfW, double(l.center.y) + halfH);
  }
  return {box.minX - 6, box.minY - 4, box.maxX + 6, box.maxY + 8};
}

Box block_of(const LiquidModel& l) {
  Box r;
  r.add(double(l.center.x) - double(l.width) / 2, double(l.center.y) - double(l.height) / 2);
  r.add(double(l.center.x) + double(l.width) / 2, double(l.center.y) + double(l.height) / 2);
  return r;
}

Tap tap_of(const LiquidModel& l, double S) {
  Tap t;
  t.id = l.id;
  t.position = {l.center.x, l.center.y};
  t.angle = l.angle;
  t.speed = std::max(double(l.speed), 0.1);
  t.width = std::max(double(l.width), 0.01);
  t.material = material_index(l.material);
  t.isOn = l.isOn;
  // One particle stands for an area of S², so a maxVolume of 0.5 at S = 0.05 leaves 200 particles
  // to pour.
  if (l.maxVolume) t.left = std::llround(double(*l.maxVolume) / (S * S));
  return t;
}

bool meets_liquid(const BodyModel& b) {
  return !b.isSensor && !(b.impact && b.impact->kind == ImpactMode::Kind::passThrough);
}

}  // namespace

std::unique_ptr<LiquidCoupling> make_liquid(const Box2DAdapter& a) {
  const SceneModel& scene = a.currentScene;
  if (scene.liquids.empty() || !a.world) return nullptr;
  // Positions, steps and densities of the liquid are used unscaled, so it is built only where all
  // three factors are exactly 1.
  if (a.scale.length != 1 || a.scale.time != 1 || a.scale.mass != 1) return nullptr;
  auto coupling = std::make_unique<LiquidCoupling>();
  ParticleLiquid& L = coupling->liquid;
  const Vector2 g = scene.worldSettings.gravity;
  make_store(L, resolution_of(scene.liquidResolution), {g.x, g.y}, cull_box(a, scene.liquids));
  for (const LiquidModel& l : scene.liquids) {
    if (l.form == LiquidModel::Form::block) {
      place_block(L, block_of(l), material_index(l.material));
    } else {
      L.taps.push_back(tap_of(l, L.res.S));
    }
  }
  for (std::size_t i = 0; i < scene.bodies.size() && i < a.bodies.size(); ++i) {
    b2Body* body = a.bodies[i];
    if (!body || !meets_liquid(scene.bodies[i])) continue;
    L.obstacles.push_back(obstacle_of(*body, scene.bodies[i].id));
    place_pieces(L.obstacles.back(), L.res.H);
    coupling->bodies.push_back(int(i));
    coupling->handles.push_back(body);
  }
  L.walls.reserve(L.obstacles.size());
  L.moving.reserve(L.obstacles.size());
  return coupling;
}

void LiquidCoupling::before_world_step(Box2DAdapter& a, double h) {
  const double dt = liquid.res.dt;
  // The 1e-12 absorbs rounding in the two clocks, so a liquid step ending exactly with this
  // sub-step is not put off to the next.
  const double until = a.physicsTime + h + 1e-12;
  // With dt = 1/120 and h = 1/240 about every second sub-step leaves here, before any motion is
  // read or force applied.
  if (!(clock + dt <= until)) return;
  for (std::size_t k = 0; k < liquid.obstacles.size(); ++k) {
    Obstacle& o = liquid.obstacles[k];
    if (!handles[k]) continue;
    const std::size_t index = std::size_t(bodies[k]);
    // The handle is compared with the world's list before it is followed, because a destroyed body
    // leaves it dangling.
    if (index < a.bodies.size() && a.bodies[index] == handles[k]) {
      read_motion(o, *handles[k]);
      continue;
    }
    // Its body left the world: far away and pushed no more.
    o.position = {1e9, 1e9};
    o.linearVelocity = {};
    o.angularVelocity = 0;
    o.takesImpulses = false;
    handles[k] = nullptr;
    place_pieces(o, liquid.res.H);
  }
  while (clock + dt <= until) {
    step_liquid(liquid);
    clock += dt;
  }
  for (std::size_t k = 0; k < liquid.obstacles.size(); ++k) {
    Obstacle& o = liquid.obstacles[k];
    // Drag takes at most the body's whole velocity, however strong the liquid's hold.
    const double drag = std::min(o.dragRate, o.mass);
    // dragRate is in units of mass, so its product with velocity is an impulse. A body of mass 2
    // at speed 3 with a dragRate of 5 loses 2 · 3 = 6, which just stops it.
    Vec impulse{o.impulse.x - drag * o.linearVelocity.x, o.impulse.y - drag * o.linearVelocity.y};
    // The spin loses the same share, drag / mass, of its angular momentum.
    double angular = o.angularImpulse - drag * o.angularVelocity * o.inertia / std::max(o.mass, 1e-12);
    // Cleared ahead of the checks below, so a sum that is skipped there does not return in the
    // next round.
    o.impulse = {};
    o.angularImpulse = 0;
    o.dragRate = 0;
    b2Body* body = handles[k];
    if (!body || !o.takesImpulses) continue;
    if (!(std::isfinite(impulse.x) && std::isfinite(impulse.y) && std::isfinite(angular))) continue;
    if (impulse.x == 0 && impulse.y == 0 && angular == 0) continue;
    body->SetAwake(true);
    const b2Vec2 c = body->GetWorldCenter();
    // Box2D holds a force over the whole step, so impulse / h delivers the impulse within this one
    // sub-step.
    body->ApplyForce(b2Vec2(float(impulse.x / h), float(impulse.y / h)), c, true);
    if (angular != 0) {
      // Two opposite forces one metre either side of the centre give a torque of 2 · f and no net
      // push, hence the 2 in the divisor.
      const float f = float(angular / (2 * h));
      body->ApplyForce(b2Vec2(0, f), c + b2Vec2(1, 0), true);
      body->ApplyForce(b2Vec2(0, -f), c - b2Vec2(1, 0), true);
    }
  }
}

}  // namespace lab::liquid
