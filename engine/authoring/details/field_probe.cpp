/*
 * Works out the fields and potentials at one point by summing over point sources and then looking
 * at the field regions. sources_of reduces the bodies to centres with charge, mass and current,
 * placed by the shown snapshot if there is one and by the document otherwise; probe_at adds them
 * up and probe_json writes the result. Apart from gravity, a quantity with no cause at the point
 * stays empty, which is not the same as a computed zero.
 */
#include "authoring/details/field_probe.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/description/body_geometry.h"
#include "core/forces/field_forces.h"
#include "core/json/writer.h"

namespace lab {

namespace {

constexpr double kCoulomb = 8987551792.3;           // N·m²/C²
constexpr double kMu0 = 1.2566370614359173e-06;     // T·m/A
constexpr double kPotentialSoftening = 0.000001;    // m², of the gravitational potential
constexpr double kWaterDensity = 1000;              // kg/m³ per unit of a liquid's density

struct Source {
  Vec2d at;  // centre of mass, SI
  double charge = 0, mass = 0, current = 0;
};

Vec2d rotated(double x, double y, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * x - s * y, s * x + c * y};
}

// Where the document puts a body's centre of mass.
Vec2d stored_centre(const BodyModel& b) {
  Vec2d local;
  if (b.customCenterOfMass) {
    local = {b.customCenterOfMass->x, b.customCenterOfMass->y};
  } else {
    const AreaAndCentroid a = body_area(b);
    local = {a.cx, a.cy};
  }
  const Vec2d turned = rotated(local.x, local.y, b.transform.angle);
  return {b.transform.position.x + turned.x, b.transform.position.y + turned.y};
}

std::vector<Source> sources_of(const SceneModel& document, const Scale& scale, const PhysicsSnapshot* shown) {
  const bool gravitation = document.worldSettings.universalGravitation && document.worldSettings.gravitationalConstant > 0;
  const double unit = scale.unit(dim::length);
  std::vector<Source> out;
  for (std::size_t i = 0; i < document.bodies.size(); ++i) {
    const BodyModel& b = document.bodies[i];
    if (b.isProbe.value_or(false)) continue;
    Source s;
    if (shown) {
      const BodySnapshot* found = nullptr;
      for (const BodySnapshot& x : shown->bodies) found = x.index == int(i) ? &x : found;
      if (!found) continue;  // removed from the world
      // Snapshot positions are in the world's length unit and are converted here; the document's
      // positions are used as they stand.
      s.at = {found->worldCenter.x * unit, found->worldCenter.y * unit};
    } else {
      s.at = stored_centre(b);
    }
    s.charge = b.charge.value_or(0);
    // Mass counts only under universal gravitation. Otherwise it stays 0, and a body without
    // charge or current is left out of the sources.
    if (gravitation) s.mass = double(b.material.density) * body_area(b).area;
    if (b.wire) s.current = b.wire->current;
    if (s.charge != 0 || s.mass > 0 || s.current != 0) out.push_back(s);
  }
  return out;
}

// How far p lies below the region's highest point, against the gravity g.
double depth_in(const FieldRegion& r, Vec2d p, Vec2d g) {
  // `g` must not be zero, or the division below gives NaN; probe_at tests for that before calling.
  const double size = std::hypot(g.x, g.y);
  const Vec2d down{g.x / size, g.y / size};
  double highest;  // the least reach along `down`
  if (r.isCircle) {
    highest = down.x * r.center.x + down.y * r.center.y - r.width / 2;
  } else {
    highest = INFINITY;
    for (const double sx : {-0.5, 0.5}) {
      for (const double sy : {-0.5, 0.5}) {
        const Vec2d corner = rotated(sx * r.width, sy * r.height, r.angle);
        highest = std::fmin(highest, down.x * (r.center.x + corner.x) + down.y * (r.center.y + corner.y));
      }
    }
  }
  // With g = (0, −10) and an unrotated region 2 high centred on the origin, `highest` is −1. A
  // point at y = 0.25 projects to −0.25, so its depth is 0.75; a point above the top is held at 0.
  return std::fmax(0.0, down.x * p.x + down.y * p.y - highest);
}

}  // namespace

Probe probe_at(const SceneModel& document, const Scale& scale, const PhysicsSnapshot* shown, double x, double y) {
  const WorldSettings& w = document.worldSettings;
  // A softening length that grows with the scene's scale. It keeps the divisors above zero when
  // the point sits on a source's centre, where r2 is 0.
  const double eps = 0.001 * scale.length, eps2 = eps * eps;
  Probe p;
  p.gravity = {w.gravity.x, w.gravity.y};
  if (!std::isfinite(x) || !std::isfinite(y)) return p;  // no point: nothing but the scene's gravity
  const std::vector<Source> sources = sources_of(document, scale, shown);
  const b2Vec2 point(static_cast<float>(x), static_cast<float>(y));

  bool charged = false, massive = false, wired = false;
  Vec2d e, g, b;
  double v = 0, phi = 0;
  for (const Source& s : sources) {
    const double rx = x - s.at.x, ry = y - s.at.y, r2 = rx * rx + ry * ry;
    if (s.charge != 0) {
      charged = true;
      // The power 1.5 gives 1/r³, and multiplying by the full rx and ry brings that back to 1/r².
      // A charge of 1 nC seen from 3 m gives about 1 V/m, and a potential of about 3 V.
      const double k = kCoulomb * s.charge / std::pow(r2 + eps2, 1.5);
      e = {e.x + k * rx, e.y + k * ry};
      v += kCoulomb * s.charge / std::sqrt(r2 + eps2);
    }
    if (s.mass > 0) {
      massive = true;
      const double k = w.gravitationalConstant * s.mass / std::pow(r2 + eps2, 1.5);
      g = {g.x - k * rx, g.y - k * ry};
      phi -= w.gravitationalConstant * s.mass / std::sqrt(r2 + kPotentialSoftening);
    }
    if (s.current != 0) {
      wired = true;
      const double k = kMu0 * s.current / (2 * std::numbers::pi * (r2 + eps2));
      // (−ry, rx) is the vector from the wire turned a quarter to the left, so the field circles
      // the wire, anticlockwise for a positive current where y points up.
      b = {b.x - k * ry, b.y + k * rx};
    }
  }
  bool capacitor = false;
  for (const FieldRegion& r : document.fieldRegions) {
    if (r.kind != FieldKind::capacitor) continue;
    // Set before the containment test, so with no charges about, a point outside the region reads
    // a field of (0, 0) and not none.
    capacitor = true;
    if (r.height == 0 || !region_contains(r, point)) continue;
    // V/h along the region's own −y axis.
    const double size = double(r.voltage) / r.height;
    e = {e.x + size * std::sin(double(r.angle)), e.y - size * std::cos(double(r.angle))};
  }
  if (charged || capacitor) p.electric = e;
  if (charged) p.potential = v;
  if (massive) {
    // Replaces the scene's uniform gravity set at the start and does not add to it.
    p.gravity = g;
    p.gravitationalPotential = phi;
  }
  if (wired) p.magnetic = b;
  const Vec2d gravity{w.gravity.x, w.gravity.y};
  if (gravity.x != 0 || gravity.y != 0) {
    for (const FieldRegion& r : document.fieldRegions) {
      // The first fluid region that holds the point decides; overlapping ones are not summed.
      if (r.kind != FieldKind::fluid || !region_contains(r, point)) continue;
      const double density = kWaterDensity * (r.liquid ? double(r.liquid->density) : 1.0);
      // A liquid of density 1 at depth 0.75 under a gravity of 10 gives 1000·10·0.75 = 7500 Pa.
      p.pressure = density * std::hypot(gravity.x, gravity.y) * depth_in(r, {x, y}, gravity);
      break;
    }
  }
  return p;
}

// A sum past the double range (sources piled up in an atom-sized scene)
// has no value to show: the member is left out.
std::string probe_json(const Probe& p) {
  auto pair = [](const std::optional<Vec2d>& v) -> std::optional<std::string> {
    if (!v || !std::isfinite(v->x) || !std::isfinite(v->y)) return std::nullopt;
    return pair_f64(v->x, v->y);
  };
  auto number = [](const std::optional<double>& v) { return v && std::isfinite(*v) ? v : std::nullopt; };
  // Gravity is written in every case, as (0, 0) when its value is not finite.
  return JsonObject()
      .raw("electric", pair(p.electric))
      .f64("potential", number(p.potential))
      .raw("gravity", pair(p.gravity).value_or(pair_f64(0, 0)))
      .f64("gravitationalPotential", number(p.gravitationalPotential))
      .f64("pressure", number(p.pressure))
      .raw("magnetic", pair(p.magnetic))
      .str();
}

}  // namespace lab
