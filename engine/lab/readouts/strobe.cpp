/*
 * Walks a body's trace once, keeping the first sample that reaches each multiple of the interval
 * and dropping repeats of the last kept pose. Nothing is interpolated, so each image comes from
 * one recorded sample.
 */
#include "lab/readouts/strobe.h"

#include <cmath>

#include "lab/readouts/series.h"
#include "core/readouts/time_lookup.h"

namespace lab {

namespace {

constexpr std::size_t kMaxImages = 40;
constexpr double kDefaultInterval = 0.1;
constexpr double kSamePlace = 0.0001;
constexpr double kSameAngle = 0.001;

}  // namespace

std::vector<double> strobe_images(const Lab& lab, int body, double interval, int referenceBody) {
  const auto& traces = lab.recording.bodyTraces;
  if (body < 0 || std::size_t(body) >= lab.scene.bodies.size() || std::size_t(body) >= traces.size()) return {};
  const Trace& trace = traces[std::size_t(body)];
  if (trace.empty()) return {};
  const double timeUnit = lab.adapter ? lab.adapter->scale.time : 1.0;
  const double lengthUnit = lab.adapter ? lab.adapter->scale.length : 1.0;
  const double delta = interval > 0 && std::isfinite(interval) ? interval : kDefaultInterval * timeUnit;
  const Trace* reference = nullptr;
  if (referenceBody >= 0 && std::size_t(referenceBody) < traces.size() && !traces[std::size_t(referenceBody)].empty()) {
    reference = &traces[std::size_t(referenceBody)];
  }
  const double until = lab.recording.reviewTime ? *lab.recording.reviewTime + kTimeTolerance : INFINITY;
  const double same = kSamePlace * lengthUnit;

  std::vector<double> images;  // x, y, angle triples
  // Tolerance aside, an interval of 0.1 and a first sample at 0.25 start at 0.1 · ceil(2.5) = 0.3.
  double next = delta * std::ceil(trace.front().t / delta - kTimeTolerance);
  for (const BodyTraceSample& s : trace.samples()) {
    if (s.t > until) break;
    if (s.t < next - kTimeTolerance) continue;
    // Computed from the sample's own time, so a gap skips multiples: a sample at 0.57 with
    // interval 0.1 gives 0.6.
    next = delta * (std::floor((s.t + kTimeTolerance) / delta) + 1);
    double x = s.position.x, y = s.position.y;
    if (reference) {
      if (auto f = frame_motion(*reference, s.t)) {
        x -= f->shift.x;
        y -= f->shift.y;
      }
    }
    const std::size_t n = images.size();
    // A body at rest adds one image instead of filling the limit with copies.
    if (n >= 3 && std::hypot(x - images[n - 3], y - images[n - 2]) <= same &&
        std::fabs(s.angle - images[n - 1]) < kSameAngle) {
      continue;
    }
    images.insert(images.end(), {x, y, s.angle});
  }
  // Three numbers an image: 45 images hold 135, so the oldest 15 numbers go and 120 stay.
  if (images.size() > 3 * kMaxImages) images.erase(images.begin(), images.end() - std::ptrdiff_t(3 * kMaxImages));
  return images;
}

}  // namespace lab
