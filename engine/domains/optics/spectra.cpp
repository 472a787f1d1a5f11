/*
 * Supplies spectral lines, hydrogen's energy levels and the colour in which a set of lines glows.
 * Hydrogen's wavelengths are computed from its levels, the other spectra come from fixed tables,
 * and glow_colour mixes the lines by intensity.
 */
#include "domains/optics/spectra.h"

#include <algorithm>

namespace lab {

std::vector<SpectralLine> spectrum_lines(Spectrum spectrum) {
  auto plain = [](std::initializer_list<std::pair<double, double>> table) {
    std::vector<SpectralLine> lines;
    for (const auto& [wavelength, intensity] : table) lines.push_back({wavelength, intensity, {}, {}});
    return lines;
  };
  switch (spectrum) {
    case Spectrum::hydrogen: {
      std::vector<SpectralLine> lines;
      const std::pair<int, double> balmer[] = {{3, 1.0}, {4, 0.6}, {5, 0.4}, {6, 0.3}};
      for (const auto& [upper, intensity] : balmer) lines.push_back({bohr_wavelength(upper, 2), intensity, upper, 2});
      return lines;
    }
    case Spectrum::helium:
      return plain({{706.5, 0.4}, {667.8, 0.6}, {587.6, 1.0}, {501.6, 0.5}, {492.2, 0.3}, {471.3, 0.3}, {447.1, 0.7}});
    case Spectrum::sodium: return plain({{589.6, 0.9}, {589.0, 1.0}});
    case Spectrum::mercury: return plain({{579.1, 0.5}, {577.0, 0.5}, {546.1, 1.0}, {435.8, 0.9}, {404.7, 0.5}});
    case Spectrum::neon:
      return plain({{703.2, 0.5}, {692.9, 0.4}, {640.2, 1.0}, {633.4, 0.6}, {614.3, 0.7}, {585.2, 0.9}});
  }
  return {};
}

// The product is formed in double, so a large n cannot overflow an int; n must not be 0.
double bohr_level(int n) { return -kRydbergEnergy / (static_cast<double>(n) * n); }

// Divides by the energy gap between the levels, so `upper` must exceed `lower`: equal levels
// divide by zero and swapped ones give a negative wavelength. For 3 to 2 the bracket is 1/4 - 1/9
// = 5/36.
double bohr_wavelength(int upper, int lower) {
  double l = lower, u = upper;
  return kPhotonEnergyNm / (kRydbergEnergy * (1 / (l * l) - 1 / (u * u)));
}

namespace {

// Straight ramps that meet at their limits, so the colour has no jumps. At 589 nm green is (645 -
// 589) / 65, about 0.86, beside full red.
std::array<double, 3> line_colour(double lambda) {
  auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
  if (lambda < 440) return {unit((440 - lambda) / 60), 0, 1};
  if (lambda < 490) return {0, unit((lambda - 440) / 50), 1};
  if (lambda < 510) return {0, 1, unit((510 - lambda) / 20)};
  if (lambda < 580) return {unit((lambda - 510) / 70), 1, 0};
  if (lambda < 645) return {1, unit((645 - lambda) / 65), 0};
  return {1, 0, 0};
}

}  // namespace

std::array<double, 3> glow_colour(const std::vector<SpectralLine>& lines) {
  std::array<double, 3> sum{0, 0, 0};
  for (const SpectralLine& line : lines) {
    auto c = line_colour(line.wavelength);
    for (int i = 0; i < 3; ++i) sum[i] += line.intensity * c[i];
  }
  // Scaling by the largest channel keeps the hue and drops the total brightness. The tiny floor
  // prevents division by zero, so an empty list gives black.
  double largest = std::max({sum[0], sum[1], sum[2], 1e-9});
  for (double& v : sum) v /= largest;
  return sum;
}

}  // namespace lab
