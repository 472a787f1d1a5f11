#pragma once
// The gas model's own units: length nm, time ps, velocity nm/ps (= km/s),
// mass u, energy u·nm²/ps², temperature K. A box is taken 1 nm deep.
namespace lab::gas {

// The gas constant (Boltzmann's constant per molecule) in u·nm²/ps² per K.
inline constexpr double kGasConstant = 0.0083144626;

// One u·nm²/ps² in zJ.
inline constexpr double kZeptojoulesPerEnergy = 1.660539;

// One u/ps² per nm of perimeter, over a depth of 1 nm, in kPa.
inline constexpr double kKilopascalsPerPressure = 1660.539;

// Molecules are disks of this diameter; walls act on their centres this far in.
inline constexpr double kMoleculeDiameter = 0.1;
inline constexpr double kMoleculeRadius = 0.05;

inline constexpr double kPi = 3.141592653589793;

}  // namespace lab::gas
