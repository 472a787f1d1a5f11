#pragma once
// Scene units. A scene may set a unit scale (length L, time T, mass M, each
// the SI size of one scene unit); every quantity has a dimension and is
// divided by L^l · M^m · T^t · Q^q with the charge unit Q = √(L³·M) / T.
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct Dimension {
  double length = 0;
  double mass = 0;
  double time = 0;
  double charge = 0;
};

namespace dim {
inline constexpr Dimension none{};
inline constexpr Dimension length{1, 0, 0, 0};
inline constexpr Dimension area{2, 0, 0, 0};
inline constexpr Dimension time{0, 0, 1, 0};
inline constexpr Dimension mass{0, 1, 0, 0};
inline constexpr Dimension velocity{1, 0, -1, 0};
inline constexpr Dimension acceleration{1, 0, -2, 0};
inline constexpr Dimension frequency{0, 0, -1, 0};
inline constexpr Dimension force{1, 1, -2, 0};
inline constexpr Dimension torque{2, 1, -2, 0};
inline constexpr Dimension energy{2, 1, -2, 0};
inline constexpr Dimension momentum{1, 1, -1, 0};
inline constexpr Dimension inertia{2, 1, 0, 0};
inline constexpr Dimension areal_density{-2, 1, 0, 0};
inline constexpr Dimension stiffness{0, 1, -2, 0};
inline constexpr Dimension linear_damping{0, 1, -1, 0};
inline constexpr Dimension angular_stiffness{2, 1, -2, 0};
inline constexpr Dimension angular_damping{2, 1, -1, 0};
inline constexpr Dimension quadratic_drag{-1, 1, 0, 0};
inline constexpr Dimension charge{0, 0, 0, 1};
inline constexpr Dimension current{0, 0, -1, 1};
inline constexpr Dimension voltage{2, 1, -2, -1};
inline constexpr Dimension magnetic_field{0, 1, -1, -1};
inline constexpr Dimension resistance{2, 1, -1, -2};
inline constexpr Dimension gravitational_constant{3, -1, -2, 0};
inline constexpr Dimension fluid_viscosity{-2, 1, -1, 0};
}  // namespace dim

struct Scale {
  double length = 1;
  double time = 1;
  double mass = 1;

  bool is_identity() const { return length == 1 && time == 1 && mass == 1; }
  // The SI size of one scene unit of `d`.
  double unit(Dimension d) const;
  double to_scene(double si, Dimension d) const { return si / unit(d); }
  double to_si(double scene, Dimension d) const { return scene * unit(d); }
};

// The scale a scene asks for (all 1 without "unitScale").
Scale scale_of(const SceneModel& scene);

// The scene with every quantity in scene units and no "unitScale" left;
// fails when a value the solver is given does not fit its number type.
Result<SceneModel> to_scene_units(const SceneModel& scene, const Scale& scale);

// Optical elements given in SI (as lab_trace_optics takes them) in scene units.
void to_scene_units(std::vector<OpticalElement>& elements, const Scale& scale);

}  // namespace lab
