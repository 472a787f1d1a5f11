/*
 * Finds the voltage, current, force and torque that magnetic regions induce in conductor bodies.
 * For each listed body apply_induction calls induction_of, which gathers the non-zero fields and
 * picks one of two methods: a rod integrates the field along its length in closed form, a loop
 * differentiates its flux numerically. In both, the force takes from the motion the power that the
 * current turns into heat, so the signs of emf and force must be changed together or not at all.
 */
#include "core/forces/induction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/forces/field_forces.h"
#include "core/forces/polygon_clip.h"

namespace lab {

namespace {

constexpr int kLoopCircleSides = 64;

// The pointer leads into the scene's fieldRegions, so a Field must not outlive a change to that
// vector.
struct Field {
  const FieldRegion* region;
  double b;
};

std::vector<Field> magnetic_fields(const Box2DAdapter& a) {
  std::vector<Field> fields;
  for (const FieldRegion& r : a.currentScene.fieldRegions) {
    if (r.kind != FieldKind::magnetic) continue;
    const double b = region_field(a, r);
    if (b != 0 && std::isfinite(b)) fields.push_back({&r, b});
  }
  return fields;
}

// The part [s1, s2] of the line c + s·u, s in [−h, h], inside the region.
bool rod_inside(const FieldRegion& r, Point2 c, Point2 u, double h, double& s1, double& s2) {
  // u has to be a unit vector: s is then a length, and the quadratic below needs no leading
  // factor.
  s1 = -h;
  s2 = h;
  const double dx = c.x - r.center.x, dy = c.y - r.center.y;
  if (r.isCircle) {
    const double radius = r.width / 2.0, bq = dx * u.x + dy * u.y, cq = dx * dx + dy * dy - radius * radius;
    const double disc = bq * bq - cq;
    if (disc < 0) return false;
    const double root = std::sqrt(disc);
    // The roots are where the line crosses the circle. With radius 1, the rod centred on the
    // region and h = 2, the part left is [-1, 1].
    s1 = std::max(s1, -bq - root);
    s2 = std::min(s2, -bq + root);
    return s2 > s1;
  }
  const double ca = std::cos(r.angle), sa = std::sin(r.angle);
  const double px = ca * dx + sa * dy, py = -sa * dx + ca * dy;  // in the region's axes
  const double ux = ca * u.x + sa * u.y, uy = -sa * u.x + ca * u.y;
  for (const auto& [p, d, half] : {std::tuple{px, ux, r.width / 2.0}, std::tuple{py, uy, r.height / 2.0}}) {
    if (std::fabs(d) < 1e-15) {
      if (std::fabs(p) > half) return false;  // parallel: all in or all out by its offset
      continue;
    }
    // Each pair of parallel edges cuts the line at t1 and t2; the part inside is what both pairs
    // and the rod's own ends leave over. A negative d meets the edges in reverse, hence the swap.
    double t1 = (-half - p) / d, t2 = (half - p) / d;
    if (t1 > t2) std::swap(t1, t2);
    s1 = std::max(s1, t1);
    s2 = std::min(s2, t2);
  }
  return s2 > s1;
}

// The rod's half length along the body's own x axis.
double half_length(const Shape& s) {
  // A polygon counts as reaching equally far both ways from the body's origin, by its largest |x|;
  // thickness plays no part.
  switch (s.type) {
    case ShapeType::circle: return s.radius;
    case ShapeType::rectangle: return s.width / 2.0;
    case ShapeType::polygon: {
      double h = 0;
      for (const Vector2& v : s.vertices) h = std::max(h, std::fabs(double(v.x)));
      return h;
    }
  }
  return 0;
}

// The loop's outline in the body's frame.
std::vector<Point2> loop_outline(const Shape& s) {
  std::vector<Point2> out;
  switch (s.type) {
    case ShapeType::circle:
      for (int i = 0; i < kLoopCircleSides; ++i) {
        const double t = 2 * M_PI * i / kLoopCircleSides;
        out.push_back({s.radius * std::cos(t), s.radius * std::sin(t)});
      }
      break;
    case ShapeType::rectangle: {
      const double w = s.width / 2.0, h = s.height / 2.0;
      out = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
      break;
    }
    case ShapeType::polygon:
      for (const Vector2& v : s.vertices) out.push_back({v.x, v.y});
      break;
  }
  return out;
}

std::vector<Point2> region_polygon(const FieldRegion& r) {
  std::vector<Point2> out;
  const double ca = std::cos(r.angle), sa = std::sin(r.angle);
  if (r.isCircle) {
    // Enough sides that the flux derivatives stay smooth at the rim.
    constexpr int sides = 256;
    const double step = 2 * M_PI / sides, radius = r.width / 2.0 * std::sqrt(step / std::sin(step));
    for (int i = 0; i < sides; ++i) {
      out.push_back({r.center.x + radius * std::cos(i * step), r.center.y + radius * std::sin(i * step)});
    }
    return out;
  }
  const double w = r.width / 2.0, h = r.height / 2.0;
  for (const Point2 k : {Point2{-w, -h}, Point2{w, -h}, Point2{w, h}, Point2{-w, h}}) {
    out.push_back({r.center.x + ca * k.x - sa * k.y, r.center.y + sa * k.x + ca * k.y});
  }
  return out;
}

// Sum of field times overlap area, with the loop placed at the given pose. regions[k] must be the
// outline of fields[k]; overlapping regions add up.
double flux(const std::vector<Point2>& outline, const std::vector<Field>& fields,
            const std::vector<std::vector<Point2>>& regions, double x, double y, double theta) {
  std::vector<Point2> placed, part;
  const double c = std::cos(theta), s = std::sin(theta);
  for (const Point2 p : outline) placed.push_back({x + c * p.x - s * p.y, y + s * p.x + c * p.y});
  double phi = 0;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    clip_convex(placed, regions[k], part);
    phi += fields[k].b * area_centroid(part).area;
  }
  return phi;
}

InductionState loop_induction(const b2Body* body, const Shape& shape, double resistance,
                              const std::vector<Field>& fields) {
  InductionState out;
  const std::vector<Point2> outline = loop_outline(shape);
  std::vector<std::vector<Point2>> regions;
  double bmax = 0;
  for (const Field& f : fields) {
    regions.push_back(region_polygon(*f.region));
    bmax = std::max(bmax, std::fabs(f.b));
  }
  double rho = 0;
  for (const Point2 p : outline) rho = std::max(rho, std::hypot(p.x, p.y));
  // The probe step scales with the loop's size, and dTheta below moves the farthest corner by
  // about the same distance.
  double delta = 1e-5 * rho;
  if (outline.empty()) {
    rho = 1;
    delta = 1e-5;
  } else if (rho <= 1e-12) {
    delta = 1e-17;
  }
  const double x = body->GetPosition().x, y = body->GetPosition().y, th = body->GetAngle();
  auto phi = [&](double px, double py, double pt) { return flux(outline, fields, regions, px, py, pt); };
  double dx = (phi(x + delta, y, th) - phi(x - delta, y, th)) / (2 * delta);
  double dy = (phi(x, y + delta, th) - phi(x, y - delta, th)) / (2 * delta);
  const double dTheta = delta / rho;
  double dt = (phi(x, y, th + dTheta) - phi(x, y, th - dTheta)) / (2 * dTheta);
  // Wholly inside a region the flux is constant, yet the difference of two nearly equal numbers
  // leaves rounding noise, which the division by the small step enlarges. Slopes this small are
  // set to zero; the one for turning has an extra length in it, hence rho * e.
  const double e = rho * bmax * 1e-9;
  if (std::fabs(dx) < e) dx = 0;
  if (std::fabs(dy) < e) dy = 0;
  if (std::fabs(dt) < rho * e) dt = 0;
  const b2Vec2 v = body->GetLinearVelocity();
  const double w = body->GetAngularVelocity();
  out.flux = phi(x, y, th);
  // Minus the rate of change of the flux, by the chain rule. With dx = 2, v.x = 3, no other motion
  // and resistance 2, the emf is -6, the current -3 and the force -6, against the motion.
  out.emf = -(v.x * dx + v.y * dy + w * dt);
  out.current = out.emf / resistance;
  out.force = b2Vec2(static_cast<float>(out.current * dx), static_cast<float>(out.current * dy));
  out.torque = out.current * dt;
  return out;
}

InductionState rod_induction(const b2Body* body, const Shape& shape, double resistance,
                             const std::vector<Field>& fields) {
  InductionState out;
  const double h = half_length(shape), th = body->GetAngle();
  const Point2 c{body->GetPosition().x, body->GetPosition().y}, u{std::cos(th), std::sin(th)};
  double s1sum = 0, s2sum = 0;
  for (const Field& f : fields) {
    double s1, s2;
    if (!rod_inside(*f.region, c, u, h, s1, s2)) continue;
    // s1sum is the integral of b along the rod, s2sum that of b times s. A rod with h = 1 fully
    // inside b = 2 gives 4 and 0.
    s1sum += f.b * (s2 - s1);
    s2sum += f.b * 0.5 * (s2 * s2 - s1 * s1);
  }
  const b2Vec2 v = body->GetLinearVelocity();
  const double w = body->GetAngularVelocity();
  // A point at s crosses the field at the sideways speed plus w * s, hence the two sums. With sums
  // 4 and 0, sideways speed 3 and resistance 4, the emf is 12, the current 3 and the force 12
  // against the motion.
  out.emf = w * s2sum + (v.y * std::cos(th) - v.x * std::sin(th)) * s1sum;
  out.current = out.emf / resistance;
  out.force = b2Vec2(static_cast<float>(-out.current * s1sum * -std::sin(th)),
                     static_cast<float>(-out.current * s1sum * std::cos(th)));
  out.torque = -out.current * s2sum;
  return out;
}

}  // namespace

InductionState induction_of(const Box2DAdapter& a, std::size_t i) {
  const BodyModel& model = a.currentScene.bodies[i];
  const b2Body* body = a.bodies[i];
  // The form !(x > 0) refuses a NaN resistance along with zero and negative ones; both methods
  // divide by it.
  if (!body || !model.conductor || !(model.conductor->resistance > 0)) return {};
  const std::vector<Field> fields = magnetic_fields(a);
  if (fields.empty()) return {};
  const double r = model.conductor->resistance;
  return model.conductor->kind == ConductorKind::rod ? rod_induction(body, model.shape, r, fields)
                                                     : loop_induction(body, model.shape, r, fields);
}

void apply_induction(Box2DAdapter& a, ForceRuntime& f) {
  for (const std::size_t i : f.conductorBodies) {
    InductionState s = induction_of(a, i);
    // Stored before the checks below, so conductors that are not dynamic have a reading too.
    f.induction[i] = s;
    // A current heats the conductor whatever moves it: a kinematic rod
    // pulled through a field as much as one that falls.
    if (std::isfinite(s.current)) {
      // Adds current squared times resistance times the step on each call, so the pass must run
      // once per sub-step.
      f.inductionHeat[i] += s.current * s.current * a.currentScene.bodies[i].conductor->resistance * a.fixedTimeStep;
    }
    b2Body* b = a.bodies[i];
    if (!b || b->GetType() != b2_dynamicBody) continue;
    if (!std::isfinite(s.force.x) || !std::isfinite(s.force.y) || !std::isfinite(s.torque)) continue;
    b->ApplyForceToCenter(s.force, true);
    b->ApplyTorque(static_cast<float>(s.torque), true);
  }
}

}  // namespace lab
