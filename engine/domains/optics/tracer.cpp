/*
 * Follows light through the scene's obstacles. trace() collects the rays of the source elements
 * and passes them in turn to trace_ray, which on each step tests the ray against the obstacles,
 * keeps the nearest hit, records a segment and then turns the ray or ends it. The hit functions
 * handle geometry only and report a distance t along the ray, while reflect, through_lens and
 * through_glass compute the new direction. They share one convention: ray directions have unit
 * length, so t is a true distance.
 */
#include "domains/optics/tracer.h"

#include <algorithm>
#include <cmath>

#include "core/support/limits.h"

namespace lab {

using optics::Obstacle;
using optics::Ray;
using optics::V2;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxInteractions = 60;
// Hits this close are ignored, so a ray does not strike again the surface it starts on. Keep it
// well below kNudge.
constexpr double kMinHitDistance = 1e-9;
constexpr double kParallel = 1e-14;
constexpr double kFlatMirror = 1e-9;
constexpr double kNudge = 1e-7;

struct Hit {
  double t = 0;
  V2 normal;
};

// Solves origin + t·direction = a + s·edge with cross products. From (0, 0) along (1, 0), the edge
// (2, −1) to (2, 3) gives denom 4, s = 1/4 and t = 2. Use t only when the result is true.
bool hit_segment(const Ray& ray, V2 a, V2 b, double& t) {
  V2 edge = b - a;
  // Also near zero for an edge without length, so repeated polygon points are skipped here.
  double denom = cross(ray.direction, edge);
  if (std::fabs(denom) <= kParallel) return false;
  V2 rel = a - ray.origin;
  double s = cross(rel, ray.direction) / denom;
  if (s < 0 || s > 1) return false;
  t = cross(rel, edge) / denom;
  return t > kMinHitDistance;
}

bool hit_curved(const Ray& ray, const Obstacle& o, Hit& hit) {
  double r = std::fabs(o.radius);
  if (r <= kFlatMirror) return false;
  // The sign of the radius picks the side on which the centre lies; o.center itself is on the arc,
  // at its middle.
  V2 centre = o.center - o.radius * o.axis;
  V2 rel = ray.origin - centre;
  double b = dot(ray.direction, rel);
  // The quadratic t² + 2bt + (rel² − r²) = 0 has no leading factor because the direction is a unit
  // vector.
  double disc = b * b - (dot(rel, rel) - r * r);
  if (disc < 0) return false;
  double root = std::sqrt(disc);
  // Half the arc's angle, as length is measured along the arc: length 2 at radius 2 gives 0.5 rad.
  // The cap at π stands for a full circle.
  double half = std::min(kPi, (o.length / 2) / r);
  V2 facing = (o.radius < 0 ? -1.0 : 1.0) * o.axis;
  // Nearer root first. The farther one counts when the ray starts inside the circle or the nearer
  // point lies off the arc.
  for (double t : {-b - root, -b + root}) {
    if (!(t > kMinHitDistance)) continue;
    V2 radial = ray.origin + t * ray.direction - centre;
    double angle = std::atan2(std::fabs(cross(radial, facing)), dot(radial, facing));
    if (angle <= half) {
      hit = {t, optics::normalise(radial)};
      return true;
    }
  }
  return false;
}

bool hit_glass(const Ray& ray, const Obstacle& o, Hit& hit) {
  if (o.polygon.size() < 3) return false;
  bool found = false;
  for (std::size_t i = 0; i < o.polygon.size(); ++i) {
    V2 a = o.polygon[i], b = o.polygon[(i + 1) % o.polygon.size()];
    double t;
    if (!hit_segment(ray, a, b, t) || (found && t >= hit.t)) continue;
    V2 edge = b - a;
    // The edge turned clockwise: (1, 0) becomes (0, −1), which points outwards on a
    // counter-clockwise polygon. The orientation factor sets the final sign, and through_glass
    // relies on it to tell entering from leaving.
    hit = {t, o.orientation * optics::normalise(V2{edge.y, -edge.x})};
    found = true;
  }
  return found;
}

bool hit_obstacle(const Ray& ray, const Obstacle& o, Hit& hit) {
  switch (o.kind) {
    case OpticsKind::curvedMirror: return hit_curved(ray, o, hit);
    case OpticsKind::glass: return hit_glass(ray, o, hit);
    default: {
      double t;
      if (!hit_segment(ray, o.a, o.b, t)) return false;
      hit = {t, o.axis};
      return true;
    }
  }
}

// n must have unit length, but its sign does not matter because it enters twice.
V2 reflect(V2 d, V2 n) { return d - 2 * dot(d, n) * n; }

// Thin-lens rule on slopes: the new slope is the old one minus h / f. A ray parallel to the axis
// at h = 1 with f = 2 leaves with slope −0.5 and meets the axis 2 further on. The result is not a
// unit vector; trace_ray normalises it.
V2 through_lens(V2 d, V2 point, const Obstacle& lens) {
  double along = dot(d, lens.axis);
  double s = along < 0 ? -1 : 1;
  double slope = dot(d, lens.along) / std::max(std::fabs(along), 1e-12);
  double h = dot(point - lens.center, lens.along);
  return s * lens.axis + (slope - h / lens.focalLength) * lens.along;
}

// The new direction, or false when the glass absorbs the ray (an index that
// is not positive at this wavelength, which only odd dispersions give).
bool through_glass(V2 d, V2 normal, double wavelength, const Obstacle& glass, V2& out) {
  bool entering = dot(d, normal) < 0;
  V2 n = entering ? normal : -normal;
  // glass.index holds at wavelength 589, where the dispersion term cancels.
  double index = glass.index + glass.dispersion * (1 / (wavelength * wavelength) - 1 / (589.0 * 589.0));
  if (!(index > 0)) return false;
  double eta = entering ? 1 / index : index;
  double c = dot(d, n);
  // The squared cosine of the refracted ray; below zero there is none and the ray reflects
  // totally. Leaving index 1.5 at 45° gives 1 − 0.5·2.25 = −0.125.
  double k = 1 - (1 - c * c) * eta * eta;
  out = k >= 0 ? eta * d + (-eta * c - std::sqrt(k)) * n : d - 2 * c * n;
  return true;
}

}  // namespace

// Obstacles are built once, here; later changes to the elements do not rebuild them.
OpticsTracer::OpticsTracer(const std::vector<OpticalElement>& elements, const std::vector<LightBody>& bodies,
                           double maxSegmentLength)
    : elements_(elements), obstacles_(optics::build_obstacles(elements, bodies)), maxSegmentLength_(maxSegmentLength) {}

TraceResult OpticsTracer::trace() const {
  std::vector<Ray> rays;
  for (const OpticalElement& e : elements_) {
    if (is_source(e.kind)) optics::append_source_rays(e, rays, limits::kMaxTracedRays);
  }
  TraceResult result;
  for (const Ray& ray : rays) trace_ray(ray, result);
  return result;
}

void OpticsTracer::trace_ray(const Ray& start, TraceResult& result) const {
  Ray ray = start;
  // Bounds rays caught between mirrors; at the limit the path just stops, without an escaping
  // segment.
  for (int step = 0; step < kMaxInteractions; ++step) {
    const Obstacle* nearest = nullptr;
    Hit best;
    for (const Obstacle& o : obstacles_) {
      Hit hit;
      if (hit_obstacle(ray, o, hit) && (!nearest || hit.t < best.t)) {
        nearest = &o;
        best = hit;
      }
    }
    if (!nearest || best.t >= maxSegmentLength_) {
      result.segments.push_back({ray.origin, ray.origin + maxSegmentLength_ * ray.direction, ray.wavelength,
                                 ray.intensity, true});
      return;
    }
    V2 point = ray.origin + best.t * ray.direction;
    result.segments.push_back({ray.origin, point, ray.wavelength, ray.intensity, false});
    V2 d = ray.direction;
    switch (nearest->kind) {
      case OpticsKind::planeMirror:
      case OpticsKind::curvedMirror: d = reflect(d, best.normal); break;
      case OpticsKind::lens: d = through_lens(d, point, *nearest); break;
      case OpticsKind::glass:
        if (!through_glass(d, best.normal, ray.wavelength, *nearest, d)) return;
        break;
      case OpticsKind::screen:
        if (!nearest->silent) result.hits.push_back({point, ray.wavelength});
        return;
      case OpticsKind::detector:
        // `element` is an index into elements_, so that list must keep its order while the tracer
        // lives.
        result.litDetectors.insert(elements_[static_cast<std::size_t>(nearest->element)].id);
        return;
      default: return;
    }
    ray.direction = optics::normalise(d);
    // Starts just past the surface, along the new direction, so that the next step does not find
    // the same hit.
    ray.origin = point + kNudge * ray.direction;
  }
}

double max_segment_length(const SceneModel& scene) {
  const auto& scale = scene.worldSettings.unitScale;
  // A missing or non-positive length scale counts as 1; a scale of 0.01 gives 4.
  return 400 * (scale && scale->length > 0 ? scale->length : 1.0);
}

}  // namespace lab
