/*
 * Expands a source into coloured rays. The kind, position and angle first give a list of origins
 * and directions, and source_lines then gives the colours that each of them is repeated for.
 * Colours form the inner loop, so reaching the cap loses later directions before it thins out the
 * colours of earlier ones.
 */
#include "domains/optics/rays.h"

#include <algorithm>

namespace lab::optics {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFaintest = 0.02;

}  // namespace

std::vector<SpectralLine> source_lines(const OpticalElement& source) {
  std::vector<SpectralLine> lines;
  if (source.spectrum) {
    lines = spectrum_lines(*source.spectrum);
    if (lines.size() > 1) {
      // Lifts weak lines and lowers strong ones so that they stay comparable: 0.3 becomes 0.48 and
      // 1.0 becomes 0.9.
      for (SpectralLine& line : lines) line.intensity = 0.6 * line.intensity + 0.3;
    }
  } else if (source.white) {
    double each = std::max(0.35, 2.5 / static_cast<double>(kWhiteWavelengths.size()));
    for (double w : kWhiteWavelengths) lines.push_back({w, each, {}, {}});
  } else {
    lines.push_back({source.wavelength, 1, {}, {}});
  }
  if (lines.size() == 1) lines[0].intensity = 1;
  return lines;
}

void append_source_rays(const OpticalElement& source, std::vector<Ray>& out, std::size_t cap) {
  V2 c = to_v2(source.center);
  double theta = source.angle;
  int n = std::max(1, source.count);
  std::vector<std::pair<V2, V2>> geometric;  // origin, direction
  switch (source.kind) {
    case OpticsKind::ray: geometric.push_back({c, from_angle(theta)}); break;
    case OpticsKind::beam:
      for (int k = 0; k < n; ++k) {
        // Spreads the rays over the whole width, edges included: width 2 with three rays gives -1,
        // 0 and 1. A single ray stays central, which also avoids dividing by zero.
        double offset = n == 1 ? 0 : source.width * (static_cast<double>(k) / (n - 1) - 0.5);
        geometric.push_back({c + offset * across(theta), from_angle(theta)});
      }
      break;
    case OpticsKind::lamp: {
      bool full = source.spread >= 2 * kPi - 1e-9;
      for (int k = 0; k < n; ++k) {
        double a = theta;
        if (n == 1) {
          a = full ? theta + kPi : theta;
        } else if (full) {
          // Divides by n, not n - 1, because on a full circle the first and last rays would
          // otherwise coincide. Four rays leave 90° apart.
          a = theta + 2 * kPi * k / n;
        } else {
          a = theta + source.spread * (static_cast<double>(k) / (n - 1) - 0.5);
        }
        geometric.push_back({c, from_angle(a)});
      }
      break;
    }
    default: return;
  }
  std::vector<SpectralLine> lines = source_lines(source);
  for (const auto& [origin, direction] : geometric) {
    for (const SpectralLine& line : lines) {
      // Counts rays already in `out`, so one cap holds across several sources.
      if (out.size() >= cap) return;
      if (line.intensity <= kFaintest) continue;
      out.push_back({origin, direction, line.wavelength, line.intensity});
    }
  }
}

}  // namespace lab::optics
