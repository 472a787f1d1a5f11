/*
 * Answers ruler, protractor, photogate and exercise requests by passing the stored scene, its
 * scale and the body poses to the instruments code. live_poses supplies the poses, and
 * measures_reply_at lays the caller's numbers over them. Edits and replies use the same scale and
 * poses, so a measure is placed against what the replies show.
 */
#include "lab/measures.h"

#include <cmath>
#include <limits>

#include "core/support/limits.h"
#include "lab/run_measure.h"
#include "core/scene/document.h"
#include "domains/instruments/measure_edit.h"
#include "domains/instruments/measures.h"
#include "domains/instruments/photogates.h"

namespace lab {

namespace {

// The built world's scale goes first; the scene's own is worked out only without an adapter.
Scale scale_of_lab(const Lab& lab) { return lab.adapter ? lab.adapter->scale : scale_of(lab.scene); }

// The current snapshot's poses; without one, where the document puts the bodies.
MeasurePoses live_poses(const Lab& lab) {
  if (!lab.snapshot) return stored_poses(lab.scene, scale_of_lab(lab));
  MeasurePoses poses(lab.scene.bodies.size());
  for (const BodySnapshot& b : lab.snapshot->bodies) {
    // A body missing from the snapshot keeps the default element the vector was made with.
    if (b.index >= 0 && std::size_t(b.index) < poses.size()) poses[std::size_t(b.index)] = MeasurePose{b.position, b.angle};
  }
  return poses;
}

// An entry of the poses array; none when absent, null or past the scene's reach.
std::optional<double> entry(const Json& array, std::size_t i) {
  if (i >= array.size() || !array[i].is_number()) return std::nullopt;
  Decoder d;
  double v = 0;
  decode_value(d, array[i], "", v);
  // The negated comparison refuses NaN as well, since a comparison with NaN is false.
  if (d.failed() || !(std::fabs(v) <= limits::kMaxSceneCoordinate)) return std::nullopt;
  return v;
}

}  // namespace

std::string measures_reply(const Lab& lab) { return measures_json(lab.scene, scale_of_lab(lab), live_poses(lab)); }

std::string measures_reply_at(const Lab& lab, std::string_view text) {
  MeasurePoses poses = live_poses(lab);
  auto parsed = parse_json(text);
  if (parsed.ok() && parsed->is_array()) {
    for (std::size_t i = 0; i < poses.size(); ++i) {
      // Body 2 reads entries 12, 13 and 14. If one of the three is missing or refused, the whole
      // live pose stays, so old and new coordinates never mix.
      const auto x = entry(*parsed, 6 * i), y = entry(*parsed, 6 * i + 1), angle = entry(*parsed, 6 * i + 2);
      if (x && y && angle) poses[i] = MeasurePose{{float(*x), float(*y)}, float(*angle)};
    }
  }
  return measures_json(lab.scene, scale_of_lab(lab), poses);
}

int measure_edit(Lab& lab, std::string_view request) {
  return edit_measures(lab.scene, request, scale_of_lab(lab), live_poses(lab)) ? 0 : 1;
}

std::string photogate_readings(const Lab& lab, int index) {
  return photogate_readings_json(lab.photogates, built_scene(lab), index);
}

double exercise_measure(const Lab& lab, std::string_view text) {
  auto exercise = decode_exercise(text);
  if (!exercise.ok()) return std::numeric_limits<double>::quiet_NaN();
  const std::optional<double> value = measure_exercise(lab.scene, scale_of_lab(lab), lab.recording, *exercise);
  // An infinite statistic also becomes NaN, which leaves the caller one value to test for.
  return value && std::isfinite(*value) ? *value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace lab
