/*
 * Turns the present positions and velocities of the bodies into Kepler orbit elements, and writes
 * the closed orbits as JSON. orbit_of takes the heaviest other body as the focus and works in that
 * body's frame; orbits_json calls it for each body index and keeps the ellipses. Nothing is
 * cached, so the work grows with the square of the number of bodies.
 */
#include "core/forces/orbits.h"

#include <cmath>

#include "core/forces/field_forces.h"
#include "core/json/number_format.h"
#include "core/json/writer.h"

namespace lab {

std::optional<OrbitElements> orbit_of(const Box2DAdapter& a, std::size_t i) {
  const b2Body* body = i < a.bodies.size() ? a.bodies[i] : nullptr;
  if (!body || body->GetType() != b2_dynamicBody) return std::nullopt;
  const b2Body* heaviest = nullptr;
  float heaviestMass = 0;
  for (const b2Body* other : a.bodies) {
    if (!other || other == body) continue;
    const float m = gravitating_mass(other);
    if (m > heaviestMass) {
      heaviest = other;
      heaviestMass = m;
    }
  }
  const double m = gravitating_mass(body), big = heaviestMass;
  // With masses 50 and 5 the lighter body gets elements, with 49 and 5 it gets none.
  if (!heaviest || !(big >= 10 * m)) return std::nullopt;
  OrbitElements o;
  o.mu = a.currentScene.worldSettings.gravitationalConstant * (big + m);
  const b2Vec2 r = body->GetWorldCenter() - heaviest->GetWorldCenter();
  const b2Vec2 v = body->GetLinearVelocity() - heaviest->GetLinearVelocity();
  o.focus = heaviest->GetWorldCenter();
  o.distance = r.Length();
  o.speed = v.Length();
  o.angularMomentum = std::fabs(double(r.x) * v.y - double(r.y) * v.x);
  // Both are divisors below. Energy is still 0 here, so orbits_json drops such a result as
  // unbound.
  if (!(o.distance > 0) || !(o.mu > 0)) return o;
  o.energy = o.speed * o.speed / 2 - o.mu / o.distance;
  if (o.energy < 0) o.semiMajorAxis = -o.mu / (2 * o.energy);
  // The eccentricity vector points from the focus to the periapsis, and its length is the
  // eccentricity. With mu = 1, r = (1, 0), v = (0, 1.2): k = 0.44 and rv = 0, so e = 0.44 at angle
  // 0.
  const double k = o.speed * o.speed - o.mu / o.distance, rv = double(r.x) * v.x + double(r.y) * v.y;
  const double ex = (k * r.x - rv * v.x) / o.mu, ey = (k * r.y - rv * v.y) / o.mu;
  o.eccentricity = std::hypot(ex, ey);
  // A circle has no periapsis, so the body's present direction stands in for it.
  o.periapsisAngle = o.eccentricity <= 1e-9 ? std::atan2(double(r.y), double(r.x)) : std::atan2(ey, ex);
  return o;
}

std::string orbits_json(const Box2DAdapter* a) {
  if (!a || !a->world || !a->currentScene.worldSettings.universalGravitation) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < a->bodies.size(); ++i) {
    const std::optional<OrbitElements> o = orbit_of(*a, i);
    if (!o || !(o->energy < 0) || !(o->eccentricity < 1)) continue;
    JsonObject j;
    j.integer("body", static_cast<std::int64_t>(i));
    std::string focus = "[";
    focus += format_f32(o->focus.x);
    focus += ',';
    focus += format_f32(o->focus.y);
    focus += ']';
    j.raw("focus", std::move(focus));
    j.f64("a", o->semiMajorAxis).f64("e", o->eccentricity).f64("periapsisAngle", o->periapsisAngle);
    const double period = 2 * M_PI * std::sqrt(std::pow(o->semiMajorAxis, 3) / o->mu);
    if (std::isfinite(period)) j.f64("period", period);
    if (out.size() > 1) out += ",";
    out += j.str();
  }
  return out + "]";
}

}  // namespace lab
