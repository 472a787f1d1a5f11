/*
 * Works out what fluid regions do to bodies by clipping a body's convex pieces against a region's
 * outline and turning the overlap into buoyancy, drag and turning drag. apply_fluid_forces drives
 * the pass: it predicts a mid-step velocity, asks fluid_load for the summed load, limits stiff
 * drag and hands the result to Box2D. The prediction reads f.knownForce, so that has to be filled
 * in before this pass runs.
 */
#include "core/forces/fluid_forces.h"

#include <algorithm>
#include <cmath>

#include "core/forces/body_motion.h"

namespace lab {

namespace {

constexpr int kCircleSides = 64;        // a body's circle as a polygon
constexpr int kRegionCircleSides = 128;  // a circular region

// A regular polygon of the circle's area, counter-clockwise.
void circle_polygon(Point2 c, double radius, int sides, std::vector<Point2>& out) {
  const double step = 2 * M_PI / sides;
  // With 64 sides the corners go out to about 1.0008 times the radius. Corners on the circle
  // itself would give too small an area, and so too little buoyancy.
  const double r = radius * std::sqrt(step / std::sin(step));  // same area as the circle
  out.clear();
  for (int i = 0; i < sides; ++i) out.push_back({c.x + r * std::cos(i * step), c.y + r * std::sin(i * step)});
}

void region_outline(const FieldRegion& r, std::vector<Point2>& out) {
  const Point2 c{r.center.x, r.center.y};
  if (r.isCircle) return circle_polygon(c, r.width / 2.0, kRegionCircleSides, out);
  const double ca = std::cos(r.angle), sa = std::sin(r.angle), hw = r.width / 2.0, hh = r.height / 2.0;
  out.clear();
  for (const Point2 k : {Point2{-hw, -hh}, Point2{hw, -hh}, Point2{hw, hh}, Point2{-hw, hh}}) {
    out.push_back({c.x + ca * k.x - sa * k.y, c.y + sa * k.x + ca * k.y});
  }
}

// What a region holds: its liquid, or water-free defaults in SI.
struct Liquid {
  double density, viscosity, dragCoefficient;
};
Liquid liquid_of(const Box2DAdapter& a, const FieldRegion& r) {
  // Negative values would push instead of resist; they are taken as none.
  if (r.liquid) {
    // Zero comes first in each std::max, so a NaN also ends up as zero. These values are used
    // unscaled, while the defaults below are SI numbers that a.scale converts.
    return {std::max(0.0f, r.liquid->density), std::max(0.0f, r.liquid->viscosity),
            std::max(0.0f, r.liquid->dragCoefficient)};
  }
  return {a.scale.to_scene(1, dim::areal_density), a.scale.to_scene(0.5, dim::fluid_viscosity), 1};
}

// Radius of a circle about the centre that holds the region at any angle: a 6 by 8 rectangle gives
// 5.
double region_reach(const FieldRegion& r) {
  return r.isCircle ? r.width / 2.0 : std::hypot(double(r.width), double(r.height)) / 2;
}

// A cheap first look from the fixtures' bounding boxes, before the outline is built.
bool near_a_fluid(const std::vector<FieldRegion>& regions, const b2Body* b) {
  b2AABB box;
  bool any = false;
  for (const b2Fixture* x = b->GetFixtureList(); x; x = x->GetNext()) {
    const b2AABB& f = x->GetAABB(0);
    box = any ? b2AABB{b2Min(box.lowerBound, f.lowerBound), b2Max(box.upperBound, f.upperBound)} : f;
    any = true;
  }
  if (!any) return false;
  const b2Vec2 p = b->GetWorldCenter();
  // The centre of mass need not be the middle of the box, so all four corners are measured. A
  // reach that is too large costs only a needless outline.
  const double reach = std::max({(box.upperBound - p).Length(), (box.lowerBound - p).Length(),
                                 (b2Vec2(box.lowerBound.x, box.upperBound.y) - p).Length(),
                                 (b2Vec2(box.upperBound.x, box.lowerBound.y) - p).Length()});
  for (const FieldRegion& r : regions) {
    if (r.kind != FieldKind::fluid) continue;
    if (std::hypot(double(r.center.x) - p.x, double(r.center.y) - p.y) <= reach + region_reach(r)) return true;
  }
  return false;
}

}  // namespace

// Edge and chain fixtures enclose no area and add no piece. Overlapping fixtures stay separate
// pieces, so an area they share counts once for each.
void body_outline(const b2Body* b, std::vector<std::vector<Point2>>& pieces) {
  pieces.clear();
  for (const b2Fixture* x = b->GetFixtureList(); x; x = x->GetNext()) {
    const b2Shape* s = x->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      const auto* c = static_cast<const b2CircleShape*>(s);
      const b2Vec2 p = b->GetWorldPoint(c->m_p);
      pieces.emplace_back();
      circle_polygon({p.x, p.y}, c->m_radius, kCircleSides, pieces.back());
    } else if (s->GetType() == b2Shape::e_polygon) {
      const auto* g = static_cast<const b2PolygonShape*>(s);
      pieces.emplace_back();
      for (int i = 0; i < g->m_count; ++i) {
        const b2Vec2 p = b->GetWorldPoint(g->m_vertices[i]);
        pieces.back().push_back({p.x, p.y});
      }
    }
  }
}

// Loads add up over the regions: where two fluids overlap, both act and submergedArea counts the
// overlap twice. A body without area or outside the fluids gets a load of zeros.
FluidLoad fluid_load(const Box2DAdapter& a, const b2Body* b, b2Vec2 u) {
  FluidLoad load;
  const auto& regions = a.currentScene.fieldRegions;
  if (!near_a_fluid(regions, b)) return load;
  std::vector<std::vector<Point2>> pieces;
  body_outline(b, pieces);
  const b2Vec2 p = b->GetWorldCenter();
  double area = 0, reach = 0;
  for (const auto& piece : pieces) {
    area += area_centroid(piece).area;
    for (const Point2 q : piece) reach = std::max(reach, std::hypot(q.x - p.x, q.y - p.y));
  }
  if (!(area > 0)) return load;
  const b2Vec2 g = a.world->GetGravity();
  const double speed = u.Length(), omega = b->GetAngularVelocity();
  std::vector<Point2> clip, part;
  double sx = 0, sy = 0;
  for (const FieldRegion& r : regions) {
    if (r.kind != FieldKind::fluid) continue;
    if (std::hypot(double(r.center.x) - p.x, double(r.center.y) - p.y) > reach + region_reach(r)) continue;
    region_outline(r, clip);
    double submerged = 0, cx = 0, cy = 0;
    double lo = 1e300, hi = -1e300;  // spread across the flow
    for (const auto& piece : pieces) {
      clip_convex(piece, clip, part);
      const AreaCentroid ac = area_centroid(part);
      if (ac.area <= 0) continue;
      submerged += ac.area;
      cx += ac.area * ac.centroid.x;
      cy += ac.area * ac.centroid.y;
      if (speed > 1e-12) {
        for (const Point2 q : part) {
          // Coordinate of the corner along the normal to the flow. For u = (2, 0) it is q.y, so hi
          // - lo becomes the height of the submerged part.
          const double w = (-u.y * q.x + u.x * q.y) / speed;
          lo = std::min(lo, w);
          hi = std::max(hi, w);
        }
      }
    }
    if (submerged <= 1e-12) continue;
    const Liquid liquid = liquid_of(a, r);
    // The displaced weight, turned against gravity: density 1, area 0.5 and gravity (0, -10) give
    // (0, 5).
    const double bx = -liquid.density * submerged * g.x, by = -liquid.density * submerged * g.y;
    load.buoyancy.x += static_cast<float>(bx);
    load.buoyancy.y += static_cast<float>(by);
    const double csx = cx / submerged - p.x, csy = cy / submerged - p.y;
    // For a single region this is the turn that apply_fluid_forces already gets by pushing at the
    // centre of buoyancy; applying it as well would count it twice.
    load.buoyancyTorque += csx * by - csy * bx;
    if (speed > 1e-12) {
      const double width = hi - lo;
      // The quadratic drag keeps one factor of speed here, because the rate is multiplied by u
      // later. Fully submerged, with viscosity 0.5 and with area, width, density and coefficient
      // 1, speed 2 gives 0.5 + 1 = 1.5, a force of 3.
      load.dragRate += liquid.viscosity * submerged +
                       speed * (submerged / area) * 0.5 * liquid.dragCoefficient * liquid.density * width;
    }
    // One term grows with omega, the other with omega times its size; the leading omega makes both
    // oppose the spin.
    load.dragTorque -= omega * (0.5 * reach * reach * liquid.viscosity * submerged +
                                0.25 * std::pow(reach, 4) * std::fabs(omega) * 0.5 * liquid.dragCoefficient *
                                    liquid.density * (submerged / area));
    load.submergedArea += submerged;
    sx += cx;
    sy += cy;
  }
  if (load.submergedArea > 0) {
    load.centerOfBuoyancy = b2Vec2(static_cast<float>(sx / load.submergedArea), static_cast<float>(sy / load.submergedArea));
  }
  return load;
}

void apply_fluid_forces(Box2DAdapter& a, ForceRuntime& f) {
  bool any = false;
  for (const FieldRegion& r : a.currentScene.fieldRegions) any = any || r.kind == FieldKind::fluid;
  if (!any) return;
  const double h = a.fixedTimeStep;
  for (std::size_t i = 0; i < a.bodies.size(); ++i) {
    b2Body* b = a.bodies[i];
    // Cleared before the skips below, so a body that has left the fluid does not keep its last
    // reading.
    f.readouts[i].fluidForce = b2Vec2_zero;
    if (!is_pushable(b)) continue;
    const b2Vec2 u = mid_step_velocity(a, b, f.knownForce[i]);
    FluidLoad load = fluid_load(a, b, u);
    if (!(load.submergedArea > 0)) continue;
    // A drag too stiff for the sub-step would overshoot: limit it to what
    // the exact decay over one sub-step takes away.
    double rate = load.dragRate;
    const double x = rate * h / b->GetMass();
    // x is the share of the velocity that a plain step would remove. At x = 2 drag alone would
    // throw the body back at full speed; the factor 0.432 makes the loss 0.865 instead.
    if (x > 0.5) rate *= (1 - std::exp(-x)) / x;
    const b2Vec2 drag(static_cast<float>(-rate * u.x), static_cast<float>(-rate * u.y));
    const double omega = b->GetAngularVelocity();
    // The body turns about its centre of mass; Box2D's inertia is about its origin.
    const b2Vec2 c = b->GetLocalCenter();
    const double inertia = b->GetInertia() - b->GetMass() * b2Dot(c, c);
    if (omega != 0 && inertia > 0) {
      const double x = std::fabs(load.dragTorque / omega) * h / inertia;
      if (x > 0.5) load.dragTorque *= (1 - std::exp(-x)) / x;
    }
    b->ApplyForce(load.buoyancy, load.centerOfBuoyancy, true);
    b->ApplyForceToCenter(drag, true);
    if (load.dragTorque != 0) b->ApplyTorque(static_cast<float>(load.dragTorque), true);
    f.readouts[i].fluidForce = load.buoyancy + drag;
  }
}

}  // namespace lab
