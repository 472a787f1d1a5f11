#pragma once
// Light of the sources: the white-light wavelengths, the gases' line spectra
// (hydrogen's from the Bohr model), and the glow colour a spectrum gives.
#include <array>
#include <optional>
#include <vector>

#include "core/scene/optics_element.h"

namespace lab {

// h·c in eV·nm: a photon of wavelength λ nm carries 1239.842/λ eV.
inline constexpr double kPhotonEnergyNm = 1239.842;
// Ionisation energy of hydrogen, eV.
inline constexpr double kRydbergEnergy = 13.6057;

inline constexpr double kCrownDispersion = 4200;   // nm², the default glass
inline constexpr double kFlintDispersion = 13000;  // nm²

inline constexpr std::array<double, 7> kWhiteWavelengths = {650, 610, 580, 545, 510, 470, 430};

struct SpectralLine {
  double wavelength = 0;  // nm
  double intensity = 0;
  std::optional<int> upper;  // Bohr levels of the transition, hydrogen only
  std::optional<int> lower;
};

// Lines in the order of the gas's table.
std::vector<SpectralLine> spectrum_lines(Spectrum spectrum);

// Energy of hydrogen's level n ≥ 1, eV: −13.6057/n².
double bohr_level(int n);

// Wavelength of the photon of hydrogen's transition upper → lower, nm.
double bohr_wavelength(int upper, int lower);

// The (red, green, blue) mix of the lines, scaled so its largest component is 1.
std::array<double, 3> glow_colour(const std::vector<SpectralLine>& lines);

}  // namespace lab
