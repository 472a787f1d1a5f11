#include "domains/waves/marks.h"

#include <array>
#include <cmath>
#include <optional>

#include "domains/waves/ripple_tank.h"
#include "domains/waves/string.h"
#include "domains/waves/wave_math.h"

namespace lab::waves {

namespace {

// Marks on one string at most: more than one per point of the string
// cannot be told apart, and a tiny wavelength would otherwise list millions.
constexpr std::size_t kMaxStringMarks = 2 * (kStringSegments + 1);
// Orders k of the path difference k·λ/2 drawn between two sources; the lines
// beyond are too dense to tell apart.
constexpr int kMaxInterferenceOrders = 100;
constexpr int kBranchHalfPoints = 80;  // 161 points per branch

std::vector<double> every_half_wavelength(double start, double halfWavelength) {
  std::vector<double> out;
  for (double v = start; v >= -1e-9 && out.size() < kMaxStringMarks; v -= halfWavelength) out.push_back(std::max(v, 0.0));
  return out;
}

struct Sources {
  double cx = 0, cy = 0;  // midpoint
  double a = 0;           // half their distance
  double xStart = 0;
};

std::optional<Sources> coherent_sources(const RippleTank& t) {
  if (t.barrier == RippleTank::Barrier::doubleSlit) {
    return Sources{t.barrierX - t.width / 2, 0, std::fabs(t.slitSeparation) / 2, t.barrierX - t.width / 2};
  }
  if (t.barrier == RippleTank::Barrier::none && t.sources == 2) {
    const auto points = tank_point_sources(t);
    return Sources{points[0][0], 0, std::fabs(t.sourceSeparation) / 2, -t.width / 2};
  }
  return std::nullopt;
}

// The longest run of points inside the tank (the earlier on a tie), as one
// polyline when it has two points or more.
void add_clipped(TankMarks& marks, const std::vector<std::array<double, 2>>& points, const RippleTank& t,
                 double xStart, bool maximum) {
  const double xEnd = t.width / 2;
  std::size_t bestStart = 0, bestLength = 0, runStart = 0, runLength = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& p = points[i];
    if (p[0] >= xStart && p[0] <= xEnd && std::fabs(p[1]) <= t.height / 2) {
      if (runLength == 0) runStart = i;
      if (++runLength > bestLength) {
        bestStart = runStart;
        bestLength = runLength;
      }
    } else {
      runLength = 0;
    }
  }
  if (bestLength < 2) return;
  std::vector<double> line;
  for (std::size_t i = bestStart; i < bestStart + bestLength; ++i) {
    line.push_back(points[i][0]);
    line.push_back(points[i][1]);
  }
  marks.lines.push_back(std::move(line));
  marks.maxima.push_back(maximum);
}

}  // namespace

StringMarks string_marks(const WaveString& s) {
  StringMarks marks;
  const double lambda = s.speed / floored(s.frequency);
  if (!(lambda > 0) || s.left != WaveString::Left::oscillator || s.right == WaveString::Right::open) return marks;
  const double quarterShort = s.length - lambda / 4;
  const bool fixed = s.right == WaveString::Right::fixed;
  marks.nodes = every_half_wavelength(fixed ? s.length : quarterShort, lambda / 2);
  marks.antinodes = every_half_wavelength(fixed ? quarterShort : s.length, lambda / 2);
  return marks;
}

TankMarks tank_marks(const RippleTank& t) {
  TankMarks marks;
  const double lambda = t.speed / floored(t.frequency);
  const auto sources = coherent_sources(t);
  if (!(lambda > 0) || !sources) return marks;
  const Sources& src = *sources;
  for (int k = 0; k <= kMaxInterferenceOrders; ++k) {
    const double delta = k * lambda / 2;
    if (!(delta < 2 * src.a)) break;
    const bool maximum = k % 2 == 0;
    if (k == 0) {
      add_clipped(marks, {{src.xStart, src.cy}, {t.width / 2, src.cy}}, t, src.xStart, maximum);
      continue;
    }
    const double A = delta / 2;
    const double B = std::max(std::sqrt(src.a * src.a - A * A), 1e-6);
    const double T = std::asinh(2 * std::max(t.width, t.height) / B);
    for (double side : {1.0, -1.0}) {
      std::vector<std::array<double, 2>> points;
      for (int i = -kBranchHalfPoints; i <= kBranchHalfPoints; ++i) {
        const double p = T * i / kBranchHalfPoints;
        points.push_back({src.cx + B * std::sinh(p), src.cy + side * A * std::cosh(p)});
      }
      add_clipped(marks, points, t, src.xStart, maximum);
    }
  }
  return marks;
}

}  // namespace lab::waves
