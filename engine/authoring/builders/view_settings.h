#pragma once
// The view's switches and settings as the assistant's set_view gives them:
// one table of switches with the words that report them.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

enum class ViewSwitch {
  velocity, acceleration, forces, components, values, energyBars, energyLabels, strobe, paths,
  centerOfMass, systemCenterOfMass, orbits, equipotentials, fieldLines, grid, axes, gridLabels, snapToGrid
};
inline constexpr std::size_t kViewSwitchCount = 18;

struct ViewSwitchName {
  ViewSwitch which;
  const char* field;  // the argument's camelCase name
  const char* words;  // how a report names it: "<words> on" / "<words> off"
};

inline constexpr std::array<ViewSwitchName, kViewSwitchCount> kViewSwitches = {{
    {ViewSwitch::velocity, "velocity", "velocity vectors"},
    {ViewSwitch::acceleration, "acceleration", "acceleration vectors"},
    {ViewSwitch::forces, "forces", "force vectors"},
    {ViewSwitch::components, "components", "vector components"},
    {ViewSwitch::values, "values", "vector values"},
    {ViewSwitch::energyBars, "energyBars", "energy bars"},
    {ViewSwitch::energyLabels, "energyLabels", "energy labels"},
    {ViewSwitch::strobe, "strobe", "strobe images"},
    {ViewSwitch::paths, "paths", "body paths"},
    {ViewSwitch::centerOfMass, "centerOfMass", "centre of mass"},
    {ViewSwitch::systemCenterOfMass, "systemCenterOfMass", "system centre of mass"},
    {ViewSwitch::orbits, "orbits", "orbits"},
    {ViewSwitch::equipotentials, "equipotentials", "equipotentials"},
    {ViewSwitch::fieldLines, "fieldLines", "field lines"},
    {ViewSwitch::grid, "grid", "grid"},
    {ViewSwitch::axes, "axes", "axes"},
    {ViewSwitch::gridLabels, "gridLabels", "grid values"},
    {ViewSwitch::snapToGrid, "snapToGrid", "snapping to the grid"},
}};

// A body's own vectors, by their words in a list and how a report names them.
struct BodyVectorName {
  const char* word;   // as given, normalised ("net_force" and "netForce" both read)
  const char* words;  // "net force", "free-body diagram", …
};
inline constexpr std::array<BodyVectorName, 7> kBodyVectors = {{
    {"velocity", "velocity"},
    {"acceleration", "acceleration"},
    {"forces", "forces"},
    {"net_force", "net force"},
    {"path", "path"},
    {"strobe", "strobe"},
    {"free_body", "free-body diagram"},
}};

struct ViewPlan {
  std::array<std::optional<bool>, kViewSwitchCount> switches;  // by ViewSwitch
  std::optional<double> strobeInterval;
  std::optional<float> gridStep, gridStepY;
  std::optional<std::string> gridSnap;
  std::optional<std::string> viewFrom;  // a body's name; empty: the ground
  std::optional<std::string> body;
  std::optional<std::vector<std::string>> bodyVectors;
};

// Applies the view settings given. Refusals: "strobe_interval must be
// positive."; "grid_step must be 0 (automatic) or positive."; "grid_step_y
// must be positive."; "grid_step_y needs a grid_step (set, not
// automatic)."; "grid_snap is centre, sides or both."; "body_vectors needs
// 'body'."; an unknown body; "body_vectors are velocity, acceleration,
// forces, net_force, path, strobe, free_body."
std::optional<Error> set_view(SceneModel& scene, const ViewPlan& plan);

// The index in kBodyVectors of a body-vector word, or none.
std::optional<std::size_t> body_vector_word(const std::string& word);

}  // namespace lab
