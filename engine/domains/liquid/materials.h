#pragma once
// The constants of the particle liquid: the four materials, in the order
// whose index every particle stores, and the three resolutions.
#include <cstdint>
#include <optional>

#include "core/scene/model.h"

namespace lab::liquid {

inline constexpr int kMaterialCount = 4;
inline constexpr std::uint8_t kWater = 0, kHoney = 1, kJelly = 2, kSand = 3;

struct Material {
  double k, kN;        // pressure and near-pressure stiffness
  double sigma, beta;  // linear and quadratic viscosity
  bool cohesive;       // keeps 30 % of a negative pressure
  double friction;     // tangential loss per 1/240 s against bodies
  double density;      // mass per area, in body densities (water 1)
  bool liquid;         // flows: takes part in the level and buoyancy of bodies
  double spring;       // stiffness of the springs within one block; 0: none
  double grain;        // grain friction of a granular material; 0: not granular
  double drag;         // sand–liquid drag rate, 1/s
  double seep;         // seepage damping rate, 1/s
  double porosity;     // a grain counts 1 − porosity in a liquid particle's density
};

extern const Material kMaterials[kMaterialCount];

std::uint8_t material_index(LiquidModel::Material m);

inline bool granular(std::uint8_t material) { return kMaterials[material].grain > 0; }

// A particle's mass: density times the square of the spacing.
inline double particle_mass(std::uint8_t material, double spacing) {
  return kMaterials[material].density * spacing * spacing;
}

// Which materials the particles of one step hold, so that the pair loops
// can leave out what no pair needs: the grain tests without grains, the
// per-pair material look-ups when every particle is of one material.
struct StepMaterials {
  bool anyGrain = false;
  int only = -1;  // the material of every particle, or -1 for a mix (or none)
};
StepMaterials materials_in_use(const std::uint8_t* materials, int n);

// H = 2·S, PR = 0.44·S, maxParticles = round(3500·(0.05/S)²).
struct Resolution {
  LiquidResolution kind = LiquidResolution::normal;
  double S = 0.035;   // lattice spacing, m
  double H = 0.07;    // interaction radius, m
  double PR = 0.0154;  // particle radius against bodies, m
  double dt = 1.0 / 360.0;  // liquid step, s
  int maxParticles = 7143;
};

// The constants of a scene's "liquidResolution" (normal when it has none).
Resolution resolution_of(std::optional<LiquidResolution> chosen);

}  // namespace lab::liquid
