#pragma once
// Reading one number out of a recorded run: the series of a quantity of a
// body or body point against time, as the graphs show it, reduced with a
// statistic. Used on the page's run (lab_measure) and on runs off screen.
#include <optional>
#include <string_view>
#include <vector>

#include "authoring/analysis/series_statistics.h"
#include "core/readouts/recording.h"
#include "core/world/units.h"

namespace lab {

struct Measurement {
  UniqueID target;           // a body, or a body point
  std::string_view quantity; // a graph quantity name
  Statistic statistic = Statistic::maximum;
  std::optional<double> time;  // s, for valueAtTime
};

// `scene` is the SI document the recording was made from and `scale` its
// unit scale; values come out in scene units. None when the target has no
// trace, the quantity is unknown or the statistic gives no value.
std::optional<double> measure_recording(const SceneModel& scene, const Scale& scale, const Recording& recording,
                                        const Measurement& measurement);

// The exercise's body, quantity, statistic and time; none without a body.
std::optional<double> measure_exercise(const SceneModel& scene, const Scale& scale, const Recording& recording,
                                       const Exercise& exercise);

}  // namespace lab
