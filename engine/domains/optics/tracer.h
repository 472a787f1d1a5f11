#pragma once
// The optics tracer: follows every source's rays through the obstacles with
// straight segments, reflection, thin-lens deflection and refraction with
// dispersion and total internal reflection. It keeps no state between traces.
#include <set>
#include <vector>

#include "domains/optics/obstacles.h"
#include "domains/optics/rays.h"

namespace lab {

struct TraceSegment {
  optics::V2 from;
  optics::V2 to;
  double wavelength = 0;
  double intensity = 0;
  bool escapes = false;
};

struct ScreenHit {
  optics::V2 point;
  double wavelength = 0;
};

struct TraceResult {
  std::vector<TraceSegment> segments;
  std::vector<ScreenHit> hits;
  std::set<UniqueID> litDetectors;
};

class OpticsTracer {
 public:
  // Light travels at most `maxSegmentLength` metres between interactions.
  // `elements` must outlive the tracer.
  OpticsTracer(const std::vector<OpticalElement>& elements, const std::vector<LightBody>& bodies,
               double maxSegmentLength = 400);

  // Every source's rays, in scene order.
  TraceResult trace() const;

  // One ray, appended to `result`.
  void trace_ray(const optics::Ray& ray, TraceResult& result) const;

  const std::vector<optics::Obstacle>& obstacles() const { return obstacles_; }

 private:
  const std::vector<OpticalElement>& elements_;
  std::vector<optics::Obstacle> obstacles_;
  double maxSegmentLength_;
};

// The longest segment of a scene: 400 of its length units.
double max_segment_length(const SceneModel& scene);

}  // namespace lab
