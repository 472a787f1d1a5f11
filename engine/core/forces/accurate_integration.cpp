/*
 * Carries freely flying bodies through a sub-step with an adaptive integrator and then overwrites
 * the solver's result with the outcome. integrate_free_flight runs before the world step and
 * stores end states in accurateFlights; place_free_flight runs after it, applies them and empties
 * the list. What was placed is kept in accuratePlaced, so the next sub-step can go on from the
 * double-precision state instead of the body's rounded floats. A body that fails a condition at
 * either stage keeps the solver's motion.
 */
#include "core/forces/accurate_integration.h"

#include <algorithm>
#include <cmath>

#include "core/forces/applied_forces.h"

namespace lab {

namespace {

// Pieces of one sub-step at most; the step-size control never asks for more
// than a handful, the cap only bounds a pathological drag.
constexpr int kMostPieces = 1000;
constexpr double kRelativeTolerance = 1e-9;
// Keeps the error scale above zero when a component is 0 before and after; otherwise 0 / 0 would
// make the error NaN and end the integration.
constexpr double kAbsoluteTolerance = 1e-12;

struct State {
  double x, y, vx, vy;
};

State operator+(State a, State b) { return {a.x + b.x, a.y + b.y, a.vx + b.vx, a.vy + b.vy}; }
State operator*(double k, State a) { return {k * a.x, k * a.y, k * a.vx, k * a.vy}; }

struct Motion {
  double gx, gy;      // gravity on the body
  double b, c, mass;  // drag −(b + c|v|)v
  // The rate depends on the state alone, not on time, so the integrator needs no stage times.
  State rate(const State& s) const {
    const double k = (b + c * std::hypot(s.vx, s.vy)) / mass;
    return {s.vx, s.vy, gx - k * s.vx, gy - k * s.vy};
  }
};

bool touches_anything(const b2Body* b) {
  for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    // Box2D lists a contact as soon as the bounding boxes overlap, so the edge alone does not
    // prove that the shapes meet.
    if (e->contact->IsTouching()) return true;
  }
  return false;
}

// Tells whether anything besides gravity and air drag acts on the body. Motion models just those
// two, so a new kind of force has to be added here or it would be lost when the body is placed.
bool has_engine_forces(const Box2DAdapter& a, const ForceRuntime& f, std::size_t i) {
  const BodyModel& m = a.currentScene.bodies[i];
  if (m.charge || m.conductor || m.wire || m.drivingForce || m.formulaForce) return true;
  if (f.hand && f.hand->body == i) return true;
  for (const PointForce& p : f.pointForces) {
    if (p.body == i) return true;
  }
  for (const AppliedForce& p : f.applied) {
    if (p.body == i) return true;
  }
  // The engine's own springs, dampers and separators hold no Box2D joint.
  const b2Body* b = a.bodies[i];
  for (const EngineSpring& s : a.springs) {
    if (s.bodyA == b || s.bodyB == b) return true;
  }
  for (const TorsionSpring& s : a.torsionSprings) {
    if (s.bodyA == b || s.bodyB == b) return true;
  }
  return false;
}

// Dormand–Prince 5(4) over `h`, pieces sized by 0.9·error^(−1/5) (never
// shrinking below a tenth at once); false when the cap is reached.
bool integrate(const Motion& m, State& s, double h, double& piece) {
  static constexpr double c21 = 1.0 / 5;
  static constexpr double c31 = 3.0 / 40, c32 = 9.0 / 40;
  static constexpr double c41 = 44.0 / 45, c42 = -56.0 / 15, c43 = 32.0 / 9;
  static constexpr double c51 = 19372.0 / 6561, c52 = -25360.0 / 2187, c53 = 64448.0 / 6561, c54 = -212.0 / 729;
  static constexpr double c61 = 9017.0 / 3168, c62 = -355.0 / 33, c63 = 46732.0 / 5247, c64 = 49.0 / 176,
                          c65 = -5103.0 / 18656;
  static constexpr double b1 = 35.0 / 384, b3 = 500.0 / 1113, b4 = 125.0 / 192, b5 = -2187.0 / 6784, b6 = 11.0 / 84;
  // Differences between the fifth-order and fourth-order weights, so that e below is directly the
  // gap between the two solutions.
  static constexpr double e1 = 71.0 / 57600, e3 = -71.0 / 16695, e4 = 71.0 / 1920, e5 = -17253.0 / 339200,
                          e6 = 22.0 / 525, e7 = -1.0 / 40;
  double done = 0;
  // The piece length carries over from the previous sub-step and is held between a millionth of h
  // and h.
  piece = std::clamp(piece, h * 1e-6, h);
  for (int n = 0; n < kMostPieces; ++n) {
    if (done >= h) return true;
    // The last piece is cut to end at h rather than run past it.
    const double d = std::min(piece, h - done);
    const State k1 = m.rate(s);
    const State k2 = m.rate(s + (d * c21) * k1);
    const State k3 = m.rate(s + d * (c31 * k1 + c32 * k2));
    const State k4 = m.rate(s + d * (c41 * k1 + c42 * k2 + c43 * k3));
    const State k5 = m.rate(s + d * (c51 * k1 + c52 * k2 + c53 * k3 + c54 * k4));
    const State k6 = m.rate(s + d * (c61 * k1 + c62 * k2 + c63 * k3 + c64 * k4 + c65 * k5));
    const State next = s + d * (b1 * k1 + b3 * k3 + b4 * k4 + b5 * k5 + b6 * k6);
    const State k7 = m.rate(next);
    const State e = d * (e1 * k1 + e3 * k3 + e4 * k4 + e5 * k5 + e6 * k6 + e7 * k7);
    const auto scaled = [](double err, double a, double b) {
      return std::fabs(err) / (kAbsoluteTolerance + kRelativeTolerance * std::max(std::fabs(a), std::fabs(b)));
    };
    // The worst of the four components decides, measured against its tolerance; 1 is the limit for
    // accepting a piece.
    const double error = std::max({scaled(e.x, s.x, next.x), scaled(e.y, s.y, next.y), scaled(e.vx, s.vx, next.vx),
                                   scaled(e.vy, s.vy, next.vy)});
    if (!std::isfinite(error)) return false;
    // An error of 32 gives 0.9 * 0.5 = 0.45, so the next try is a bit under half as long. The
    // bounds stop the length from changing by more than a factor of ten down or five up.
    const double factor = error > 0 ? std::clamp(0.9 * std::pow(error, -0.2), 0.1, 5.0) : 5.0;
    // A rejected piece leaves s and done untouched and is tried again from the same state with the
    // shorter length.
    if (error <= 1) {
      s = next;
      done += d;
    }
    piece = d * factor;
  }
  // The final permitted piece may have just reached h.
  return done >= h;
}

}  // namespace

void integrate_free_flight(Box2DAdapter& a, ForceRuntime& f) {
  // Cleared ahead of the early returns, so that place_free_flight finds nothing left over when the
  // mode is off.
  f.accurateFlights.clear();
  const SceneModel& scene = a.currentScene;
  if (!scene.worldSettings.accurateIntegration || !a.world) return;
  // Regions and gravitation act by position; such worlds keep the solver's step.
  if (!scene.fieldRegions.empty() || scene.worldSettings.universalGravitation) return;
  const b2Vec2 g = a.world->GetGravity();
  const std::size_t n = std::min(a.bodies.size(), a.currentScene.bodies.size());
  // A changed body count discards the remembered piece lengths and placements, since they are held
  // by index.
  if (f.accuratePiece.size() != n) f.accuratePiece.assign(n, 0.0);
  if (f.accuratePlaced.size() != n) f.accuratePlaced.assign(n, std::nullopt);
  for (std::size_t i = 0; i < n; ++i) {
    b2Body* b = a.bodies[i];
    // Static, sleeping and massless bodies are left to the solver; a positive mass is also needed
    // for the division in rate().
    if (!b || b->GetType() != b2_dynamicBody || !b->IsAwake() || !(b->GetMass() > 0)) continue;
    if (b->GetJointList() || b->GetLinearDamping() != 0 || touches_anything(b) || has_engine_forces(a, f, i)) continue;
    const std::optional<AirDrag>& drag = a.currentScene.bodies[i].airDrag;
    // Negative drag coefficients are raised to 0, so drag cannot speed the body up.
    Motion m{double(b->GetGravityScale()) * g.x, double(b->GetGravityScale()) * g.y,
             drag ? std::max(double(drag->linear), 0.0) : 0.0, drag ? std::max(double(drag->quadratic), 0.0) : 0.0,
             double(b->GetMass())};
    const b2Vec2 c = b->GetWorldCenter(), v = b->GetLinearVelocity();
    State s{c.x, c.y, v.x, v.y};
    const std::optional<AccurateFlight>& placed = f.accuratePlaced[i];
    // Exact equality shows that nothing has moved or pushed the body since it was placed. If
    // anything did, the integration starts from its current floats.
    if (placed && placed->center == c && placed->velocity == v) s = {placed->x, placed->y, placed->vx, placed->vy};
    double& piece = f.accuratePiece[i];
    if (!(piece > 0)) piece = a.fixedTimeStep;
    // On failure no flight is recorded and the solver's step stands for this body.
    if (!integrate(m, s, a.fixedTimeStep, piece)) continue;
    AccurateFlight flight;
    flight.body = i;
    flight.x = s.x;
    flight.y = s.y;
    flight.vx = s.vx;
    flight.vy = s.vy;
    f.accurateFlights.push_back(flight);
  }
}

void place_free_flight(Box2DAdapter& a, ForceRuntime& f) {
  // Old placements are dropped first, so a body not placed this time cannot resume from an
  // outdated state.
  std::fill(f.accuratePlaced.begin(), f.accuratePlaced.end(), std::nullopt);
  for (AccurateFlight& flight : f.accurateFlights) {
    b2Body* b = flight.body < a.bodies.size() ? a.bodies[flight.body] : nullptr;
    // Checked again because the world step may have brought the body into contact; the solver's
    // response must then be kept.
    if (!b || touches_anything(b) || b->GetJointList()) continue;
    const float angle = b->GetAngle();
    const b2Vec2 center(float(flight.x), float(flight.y));
    // SetTransform expects the body's origin, so the rotated local centre is subtracted from the
    // integrated centre of mass. The angle stays as the solver left it.
    b->SetTransform(center - b2Mul(b2Rot(angle), b->GetLocalCenter()), angle);
    b->SetLinearVelocity(b2Vec2(float(flight.vx), float(flight.vy)));
    // Read back after rounding to float, because the next integrate_free_flight compares these
    // values exactly.
    flight.center = b->GetWorldCenter();
    flight.velocity = b->GetLinearVelocity();
    if (flight.body < f.accuratePlaced.size()) f.accuratePlaced[flight.body] = flight;
  }
  f.accurateFlights.clear();
}

}  // namespace lab
