#pragma once
// Field regions: a uniform electric field between capacitor plates, a
// magnetic field, a coil seen end-on, and a liquid.
#include <optional>
#include <string>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct FieldPlan {
  std::string kind;
  std::optional<std::string> name;
  std::optional<Point> center;
  std::optional<float> x, y, width, height;
  std::optional<double> angle;  // degrees
  std::optional<float> voltage, b, turns, current, length;
  std::optional<std::string> liquid;
  std::optional<float> density, dragCoefficient, viscosity;
};

// Kinds (normalised words): capacitor (electric, electric_field), 4 × 1 m,
// 100 V; magnetic (magnetic_field), 4 × 3 m, −0.5 T; coil (solenoid),
// 4 × 3 m, 1000 turns of 1 A over 2 m; liquid (fluid, water), 6 × 3 m, of
// water, salt_water (seawater, sea_water), oil or mercury, or the density,
// drag coefficient and viscosity given. Centred at `center` or (x, y)
// (default (0, 2)), turned by `angle`. Named "Electric Field", "Magnetic
// Field", "Coil" or "Liquid", made unique, unless given. Refusals:
// "Unknown field '<kind>'; use capacitor, magnetic, coil or liquid.",
// "width and height must be positive.", "Unknown liquid '<l>'; use water,
// salt_water, oil or mercury.", and the caps. Returns the region's index.
Result<std::size_t> add_field(SceneModel& scene, const FieldPlan& plan);

}  // namespace lab
