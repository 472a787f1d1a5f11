#pragma once
// The parameters a sweep can vary in a scene, and the copy of the scene
// with one of them set to a value.
#include <optional>
#include <string>
#include <vector>

#include "core/json/reader.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

enum class SweepKind { mass, speed, angle, friction, restitution, charge, variable, gravity, magnetic, slope };

template <>
struct EnumTexts<SweepKind> {
  static constexpr std::pair<SweepKind, std::string_view> cases[] = {
      {SweepKind::mass, "mass"},         {SweepKind::speed, "speed"},       {SweepKind::angle, "angle"},
      {SweepKind::friction, "friction"}, {SweepKind::restitution, "restitution"}, {SweepKind::charge, "charge"},
      {SweepKind::variable, "variable"}, {SweepKind::gravity, "gravity"}, {SweepKind::magnetic, "magnetic"},
      {SweepKind::slope, "slope"}};
};

struct SweepParameter {
  SweepKind kind = SweepKind::mass;
  std::optional<int> body;               // mass ... charge, slope: the body's index
  std::optional<std::string> variable;   // variable: its name
  std::optional<int> region;             // magnetic: the field region's index
};

// {"kind", "body", "variable", "region"}, the optional members left out.
void decode_value(Decoder& d, const Json& j, const std::string& path, SweepParameter& out);
std::string parameter_json(const SweepParameter& parameter);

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

}  // namespace lab
