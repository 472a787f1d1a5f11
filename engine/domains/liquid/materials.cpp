/*
 * Holds the material table and derives what a step or a scene needs from it: the index of a model
 * material, a summary of the materials present, and the constants of a resolution.
 */
#include "domains/liquid/materials.h"

#include <cmath>

namespace lab::liquid {

// Rows stand in the order of kWater, kHoney, kJelly and kSand, and the values are positional, so a
// field inserted in Material shifts every later column.
const Material kMaterials[kMaterialCount] = {
    // k     kN    sigma beta cohesive friction density liquid spring grain drag seep porosity
    {0.16, 0.16, 0, 4, true, 0.02, 1.0, true, 0, 0, 0, 0, 0.4},        // water
    {0.16, 0.16, 60, 4, true, 0.3, 1.4, true, 0, 0, 0, 0, 0.4},        // honey
    {0.16, 0.16, 10, 4, true, 0.2, 1.05, false, 0.12, 0, 0, 0, 0.4},   // jelly
    {0.16, 0.16, 0, 0, false, 0.6, 1.6, false, 0, 0.6, 40, 150, 0.5},  // sand
};

std::uint8_t material_index(LiquidModel::Material m) {
  switch (m) {
    case LiquidModel::Material::water: return kWater;
    case LiquidModel::Material::honey: return kHoney;
    case LiquidModel::Material::jelly: return kJelly;
    case LiquidModel::Material::sand: return kSand;
  }
  // Reached only by a value outside the enumerators; the index stays within the table.
  return kWater;
}

StepMaterials materials_in_use(const std::uint8_t* materials, int n) {
  bool seen[kMaterialCount] = {};
  for (int i = 0; i < n; ++i) seen[materials[i]] = true;
  StepMaterials in;
  int kinds = 0;
  for (int a = 0; a < kMaterialCount; ++a) {
    if (!seen[a]) continue;
    ++kinds;
    in.only = a;
    in.anyGrain = in.anyGrain || granular(std::uint8_t(a));
  }
  // After the loop `only` holds the highest material seen. Water with sand sets it to 0, then 3,
  // and with two kinds it goes back to -1.
  if (kinds != 1) in.only = -1;
  return in;
}

Resolution resolution_of(std::optional<LiquidResolution> chosen) {
  Resolution r;
  r.kind = chosen.value_or(LiquidResolution::normal);
  switch (r.kind) {
    case LiquidResolution::coarse:
      r.S = 0.05;
      r.dt = 1.0 / 240.0;
      break;
    case LiquidResolution::normal:
      r.S = 0.035;
      r.dt = 1.0 / 360.0;
      break;
    case LiquidResolution::fine:
      r.S = 0.025;
      r.dt = 1.0 / 480.0;
      break;
  }
  r.H = 2 * r.S;
  r.PR = 0.44 * r.S;
  // The count grows as the spacing shrinks, so a full store covers the same area, 8.75 m², at each
  // resolution: fine has scale 2 and 14000 particles of 0.025² each.
  const double scale = 0.05 / r.S;
  r.maxParticles = static_cast<int>(std::round(3500 * scale * scale));
  return r;
}

}  // namespace lab::liquid
