#pragma once
// One run of a sweep: a copy of the scene with a parameter set, run off
// screen and measured, and kept when asked.
#include <optional>
#include <string>
#include <string_view>

#include "authoring/analysis/sweep_parameters.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct Lab;

struct SweepRun {
  SweepParameter parameter;
  double value = 0;
  int body = 0;          // the measured body's index
  std::string quantity;  // a graph quantity name
  Statistic statistic = Statistic::maximum;
  std::optional<double> time;  // s, for valueAtTime
  double duration = 0;         // s
  std::optional<std::string> keep;  // keep the run under this label
};

Result<SweepRun> decode_sweep_run(std::string_view json);

// The measured value (NaN when the run never reaches it); with `keep` the
// run is appended to the kept runs. Fails when the parameter or duration is
// refused, the copy cannot be run, or the run cannot be kept.
Result<double> run_sweep(Lab& lab, const SweepRun& run);

}  // namespace lab
