#pragma once
// Sweeping a parameter over runs off screen: the parameters a scene offers,
// a copy of the scene with one of them set, and one measured run of it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct Lab;

enum class SweepKind { mass, speed, angle, friction, restitution, charge, variable, gravity, magnetic, slope };

struct SweepParameter {
  SweepKind kind = SweepKind::mass;
  std::optional<int> body;               // mass ... charge, slope: the body's index
  std::optional<std::string> variable;   // variable: its name
  std::optional<int> region;             // magnetic: the field region's index
};

struct ParameterEntry {
  SweepParameter parameter;
  std::optional<std::string> owner;  // the body or region's name
  std::string name;                  // display name
  std::string unit;
  std::optional<double> value;  // the present value
};

// The parameters of the SI scene: per moving body, then the variables,
// gravity, the magnetic regions and the slopes.
std::vector<ParameterEntry> sweep_parameters(const SceneModel& scene);
std::string parameter_entries_json(const std::vector<ParameterEntry>& entries);

// The scene with the parameter set to `value` (SI; degrees for angles).
// Fails when the parameter names nothing the scene has that can be swept.
Result<SceneModel> with_sweep_value(const SceneModel& scene, const SweepParameter& parameter, double value);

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
