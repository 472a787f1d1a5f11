#include "core/forces/field_forces.h"

#include <cmath>

#include "core/forces/body_motion.h"
#include "core/world/fixtures.h"

namespace lab {

namespace {

constexpr double kMu0 = 1.2566370614359173e-06;        // T·m/A
constexpr double kCoulomb = 8987551792.3;              // N·m²/C²
constexpr double kSoftening = 0.000001;                // m², keeps contact forces finite
constexpr double kLeastWireDistance = 0.001;           // m
constexpr Dimension kMu0Dimension{1, 1, 0, -2};
constexpr Dimension kCoulombDimension{3, 1, -2, -2};

b2Vec2 local_to_region(const FieldRegion& r, b2Vec2 p) {
  const b2Rot q(r.angle);
  return b2MulT(q, p - b2Vec2(r.center.x, r.center.y));
}

bool finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

struct Charged {
  std::size_t index;
  b2Body* body;
  double charge;
  bool probe = false;  // a test body: it feels the others but pulls on none
};

// Force on every body, added up before it is applied once at the centre of mass.
void add(std::vector<b2Vec2>& sums, std::size_t i, double x, double y) {
  sums[i].x += static_cast<float>(x);
  sums[i].y += static_cast<float>(y);
}

// The magnetic force takes the mid-step velocity it turns itself (the
// implicit midpoint u = w + (h/2)·(q/m)·u × B, solved exactly): a charge
// then circles at constant speed, where the explicit estimate gains
// (ω·h)²/2 of its kinetic energy every sub-step.
b2Vec2 magnetic_force(const Box2DAdapter& a, const Charged& c, b2Vec2 w, double field) {
  const double k = a.fixedTimeStep / 2 * c.charge * field / c.body->GetMass();
  const double ux = (w.x + k * w.y) / (1 + k * k), uy = (w.y - k * w.x) / (1 + k * k);
  return b2Vec2(static_cast<float>(c.charge * uy * field), static_cast<float>(-c.charge * ux * field));
}

void region_forces(const Box2DAdapter& a, const ForceRuntime& f, const std::vector<Charged>& charges,
                   std::vector<b2Vec2>& sums) {
  for (const Charged& c : charges) {
    if (!is_pushable(c.body)) continue;
    const b2Vec2 p = c.body->GetWorldCenter();
    double field = 0;  // the magnetic regions at p add up
    for (const FieldRegion& r : a.currentScene.fieldRegions) {
      if (r.kind == FieldKind::fluid || !region_contains(r, p)) continue;
      if (r.kind == FieldKind::magnetic) {
        field += region_field(a, r);
      } else if (r.height != 0) {
        // From the +y side to the −y side for a positive voltage.
        const double e = -double(r.voltage) / r.height;
        add(sums, c.index, c.charge * e * -std::sin(r.angle), c.charge * e * std::cos(r.angle));
      }
    }
    if (field == 0 || !std::isfinite(field)) continue;
    const b2Vec2 force = magnetic_force(a, c, mid_step_velocity(a, c.body, f.knownForce[c.index]), field);
    add(sums, c.index, force.x, force.y);
  }
}

// Every pair of sources pulls (or pushes) with s·r/(|r|² + ε)^(3/2); a probe
// is pulled but pulls on nothing.
template <typename Source>
void pairwise(const std::vector<Source>& sources, double constant, std::vector<b2Vec2>& sums) {
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const b2Vec2 pi = sources[i].body->GetWorldCenter();
    for (std::size_t j = i + 1; j < sources.size(); ++j) {
      const b2Vec2 pj = sources[j].body->GetWorldCenter();
      const double rx = double(pi.x) - pj.x, ry = double(pi.y) - pj.y;
      const double r2 = rx * rx + ry * ry + kSoftening;
      const double s = constant * sources[i].charge * sources[j].charge / (r2 * std::sqrt(r2));
      if (!sources[j].probe) add(sums, sources[i].index, s * rx, s * ry);
      if (!sources[i].probe) add(sums, sources[j].index, -s * rx, -s * ry);
    }
  }
}

// Parallel wires through the page: the field μ0·I/(2π·r) of one pulls the
// other with I·ℓ·B over that wire's own length ℓ, attracting for currents in
// the same sense. The field a wire makes lies in the page, so a
// charge moving in the page feels it only out of the page: nothing here.
void wire_forces(const Box2DAdapter& a, std::vector<b2Vec2>& sums) {
  std::vector<Charged> wires;
  const SceneModel& s = a.currentScene;
  for (std::size_t i = 0; i < s.bodies.size() && i < a.bodies.size(); ++i) {
    if (a.bodies[i] && s.bodies[i].wire && s.bodies[i].wire->current != 0) {
      wires.push_back({i, a.bodies[i], s.bodies[i].wire->current, s.bodies[i].isProbe.value_or(false)});
    }
  }
  const double mu0 = a.scale.to_scene(kMu0, kMu0Dimension);
  const double unit = a.scale.to_scene(1.0, dim::length);
  for (std::size_t i = 0; i < wires.size(); ++i) {
    for (std::size_t j = i + 1; j < wires.size(); ++j) {
      const b2Vec2 d = wires[j].body->GetWorldCenter() - wires[i].body->GetWorldCenter();
      const double r = std::max<double>(d.Length(), a.scale.to_scene(kLeastWireDistance, dim::length));
      const double perLength = mu0 * wires[i].charge * wires[j].charge / (2 * M_PI * r);
      const double pullI = perLength * s.bodies[wires[i].index].wire->length.value_or(unit);
      const double pullJ = perLength * s.bodies[wires[j].index].wire->length.value_or(unit);
      const double ux = d.x / r, uy = d.y / r;
      if (!wires[j].probe) add(sums, wires[i].index, pullI * ux, pullI * uy);
      if (!wires[i].probe) add(sums, wires[j].index, -pullJ * ux, -pullJ * uy);
    }
  }
}

}  // namespace

double region_field(const Box2DAdapter& a, const FieldRegion& r) {
  if (r.coil && r.coil->length > 0) {
    return a.scale.to_scene(kMu0, kMu0Dimension) * r.coil->turns * r.coil->current / r.coil->length;
  }
  return r.magneticField;
}

bool region_contains(const FieldRegion& r, b2Vec2 p) {
  if (r.isCircle) {
    return (p - b2Vec2(r.center.x, r.center.y)).Length() <= r.width / 2;
  }
  const b2Vec2 local = local_to_region(r, p);
  return std::fabs(local.x) <= r.width / 2 && std::fabs(local.y) <= r.height / 2;
}

float gravitating_mass(const b2Body* b) {
  if (b->GetType() == b2_dynamicBody) return b->GetMass();
  float mass = 0;
  for (const b2Fixture* x = b->GetFixtureList(); x; x = x->GetNext()) {
    // A fixed body may keep a hair-thin piece; its mass is as good as none.
    if (!box2d_can_weigh(*x->GetShape())) continue;
    b2MassData m;
    x->GetShape()->ComputeMass(&m, x->GetDensity());
    mass += m.mass;
  }
  return mass;
}

void apply_field_forces(Box2DAdapter& a, ForceRuntime& f) {
  const SceneModel& s = a.currentScene;
  // Without gravitation only charged bodies and wires make fields.
  if (!s.worldSettings.universalGravitation && f.fieldBodies.empty()) return;
  const std::size_t n = std::min(a.bodies.size(), s.bodies.size());
  // Induction adds its force to this sub-step's readout afterwards.
  for (std::size_t i = 0; i < n; ++i) f.readouts[i].fieldForce = b2Vec2_zero;
  std::vector<Charged> charges;
  std::vector<Charged> masses;
  bool wires = false;
  for (std::size_t i = 0; i < n; ++i) {
    b2Body* b = a.bodies[i];
    if (!b) continue;
    const bool probe = s.bodies[i].isProbe.value_or(false);
    if (s.bodies[i].charge && *s.bodies[i].charge != 0) charges.push_back({i, b, *s.bodies[i].charge, probe});
    if (s.worldSettings.universalGravitation) {
      const float m = gravitating_mass(b);
      if (m > 0) masses.push_back({i, b, m, probe});
    }
    wires = wires || s.bodies[i].wire.has_value();
  }
  if (charges.empty() && masses.empty() && !wires) return;
  std::vector<b2Vec2> sums(n, b2Vec2_zero);
  if (!charges.empty()) {
    region_forces(a, f, charges, sums);
    pairwise(charges, a.scale.to_scene(kCoulomb, kCoulombDimension), sums);
  }
  // Gravitation attracts: the pair constant is −G.
  if (!masses.empty()) pairwise(masses, -s.worldSettings.gravitationalConstant, sums);
  if (wires) wire_forces(a, sums);
  for (std::size_t i = 0; i < n; ++i) {
    b2Body* b = a.bodies[i];
    if (!is_pushable(b) || (sums[i].x == 0 && sums[i].y == 0) || !finite(sums[i])) continue;
    b->ApplyForceToCenter(sums[i], true);
    f.readouts[i].fieldForce = sums[i];
  }
}

}  // namespace lab
