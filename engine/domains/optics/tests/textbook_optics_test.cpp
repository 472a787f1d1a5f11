// Textbook optics and the photoelectric effect, each figure against the
// formula a physics book gives for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "domains/optics/photocell.h"
#include "domains/optics/spectra.h"
#include "optics_test_helpers.h"

namespace lab {
namespace {

using namespace test;
using optics::V2;

struct Figure {
  std::string what;
  double measured;
  double expected;
  double tolerance;
};

// The point where two rays' lines cross.
V2 crossing(const TraceSegment& a, const TraceSegment& b) {
  V2 da = direction(a), db = direction(b);
  double t = cross(b.from - a.from, db) / cross(da, db);
  return a.from + t * da;
}

OpticalElement glass_block(double halfWidth, double halfHeight) {
  OpticalElement g = element("Glass Block", 0, 0);
  g.vertices = {{float(-halfWidth), float(-halfHeight)}, {float(halfWidth), float(-halfHeight)},
                {float(halfWidth), float(halfHeight)}, {float(-halfWidth), float(halfHeight)}};
  return g;
}

// Deviation (degrees) of a 589 nm ray meeting the prism's left face at its
// middle with angle of incidence `incidence`; NaN unless it leaves by the other face.
double prism_deviation(const OpticalElement& prism, double incidence) {
  V2 v0{prism.vertices[0].x, prism.vertices[0].y}, v2{prism.vertices[2].x, prism.vertices[2].y};
  V2 edge = v0 - v2;
  V2 inward = optics::normalise(V2{-edge.y, edge.x});
  V2 d = optics::rotate(inward, radians(incidence));
  V2 start = 0.5 * (v0 + v2) - 1.0 * d;
  OpticalElement ray = laser(start.x, start.y, std::atan2(d.y, d.x));
  TraceResult r = trace({ray, prism});
  if (r.segments.size() != 3) return NAN;
  V2 in = direction(r.segments[0]), out = direction(r.segments[2]);
  return degrees(std::acos(std::clamp(dot(in, out), -1.0, 1.0)));
}

// The incidence (degrees) at which a ray from inside the glass block starts
// to be reflected totally at its right face, found by bisection.
double critical_incidence() {
  OpticalElement block = glass_block(0.5, 2);
  auto reflects = [&](double incidence) {
    TraceResult r = trace({laser(0, 0, radians(incidence)), block});
    return r.segments.size() > 1 && direction(r.segments[1]).x < 0;
  };
  double low = 30, high = 60;
  for (int i = 0; i < 60; ++i) (reflects((low + high) / 2) ? high : low) = (low + high) / 2;
  return (low + high) / 2;
}

std::vector<Figure> mirror_figures() {
  // A laser along +x meets a mirror whose axis is at 135°: it leaves along +y.
  TraceResult r = trace({laser(-3, 0, 0), element("Mirror", 0, 0, radians(135))});
  // Light at 30° to the normal of an upright mirror leaves at 30° on the other side.
  TraceResult tilted = trace({laser(-2, -2 * std::tan(radians(30)), radians(30)), element("Mirror", 0, 0, kPi)});
  double normal = 180;  // the mirror's normal points back along −x
  return {{"laser on a 135° mirror: segments", double(r.segments.size()), 2, 0},
          {"laser on a 135° mirror: leaves at (°)", direction_degrees(r.segments.at(1)), 90, 1e-9},
          {"plane mirror: angle of reflection (°)", std::fabs(direction_degrees(tilted.segments.at(1)) - normal), 30,
           1e-6}};
}

std::vector<Figure> lens_figures() {
  std::vector<Figure> out;
  // Parallel rays of a beam cross the axis at the focal point, 2 m behind.
  OpticalElement beam = element("Beam", -3, 0);
  beam.white = false;
  TraceResult focus = trace({beam, element("Converging Lens", 0, 0)});
  double worst = 0;
  for (const TraceSegment& s : focus.segments) {
    if (s.from.x < 0 || std::fabs(s.from.y) < 1e-6) continue;
    V2 d = direction(s);
    worst = std::max(worst, std::fabs(s.from.x - s.from.y * d.x / d.y - 2));
  }
  out.push_back({"parallel beam: focus at f (largest miss, m)", worst, 0, 1e-9});
  // An object point 3 m in front of a lens of f = 1 m images at v = 1.5 m with
  // magnification −v/u = −0.5; the thin-lens rule holds exactly for every ray.
  OpticalElement lamp = element("Lamp", -3, 0.5);
  lamp.white = false;
  lamp.count = 9;
  lamp.spread = 0.3;
  OpticalElement lens = element("Converging Lens", 0, 0);
  lens.focalLength = 1;
  TraceResult image = trace({lamp, lens});
  std::vector<TraceSegment> behind;
  for (const TraceSegment& s : image.segments) {
    if (s.from.x > 0) behind.push_back(s);
  }
  V2 p = crossing(behind.front(), behind.back());
  double u = 3, f = 1, v = 1 / (1 / f - 1 / u);
  out.push_back({"object at u = 3 m, f = 1 m: image distance v (m)", p.x, v, 1e-6});
  out.push_back({"object at u = 3 m, f = 1 m: magnification", p.y / 0.5, -v / u, 1e-6});
  return out;
}

std::vector<Figure> refraction_figures() {
  // 30° onto a slab 1 m thick of index 1.5 (589 nm, where dispersion adds nothing).
  double i = radians(30), r = std::asin(std::sin(i) / 1.5), thickness = 1;
  V2 entry{-0.5, 0};
  TraceResult slab = trace({laser(entry.x - 1.5 * std::cos(i), entry.y - 1.5 * std::sin(i), i), glass_block(0.5, 2)});
  const TraceSegment& in = slab.segments.at(0);
  const TraceSegment& out = slab.segments.at(2);
  double shift = std::fabs(cross(direction(in), out.from - in.from));
  // The laser's start is stored as a 32-bit point: its line is off by ~1e-7 m.
  return {{"slab: refraction angle by Snell's law (°)", direction_degrees(slab.segments.at(1)), degrees(r), 1e-9},
          {"slab: the ray leaves parallel to itself (°)", direction_degrees(out), 30, 1e-9},
          {"slab: lateral shift t·sin(i − r)/cos r (m)", shift, thickness * std::sin(i - r) / std::cos(r), 1e-6},
          {"critical angle arcsin(1/n) (°)", critical_incidence(), degrees(std::asin(1 / 1.5)), 1e-9}};
}

std::vector<Figure> prism_figures() {
  OpticalElement prism = element("Prism", 0, 0);
  double least = 1e9, at = 0;
  for (double incidence = 35; incidence <= 70; incidence += 0.01) {
    double d = prism_deviation(prism, incidence);
    if (d < least) least = d, at = incidence;
  }
  double expected = degrees(2 * std::asin(1.5 * std::sin(radians(30)))) - 60;
  // The prism's corners are 32-bit points (apex off 60° by ~1e-6°); near its
  // minimum the deviation is flat, so 0.01° steps miss it by ~1e-8°.
  return {{"equilateral prism, n = 1.5: minimum deviation (°)", least, expected, 1e-4},
          {"equilateral prism: incidence at minimum deviation (°)", at, (expected + 60) / 2, 0.02}};
}

std::vector<Figure> balmer_figures() {
  // The Bohr model's lines, rounded to 0.1 nm (a mass-corrected Rydberg constant
  // would put each about 0.3 nm higher).
  std::vector<Figure> out;
  auto lines = spectrum_lines(Spectrum::hydrogen);
  const double expected[] = {656.1, 486.0, 433.9, 410.1};
  for (std::size_t k = 0; k < 4; ++k) {
    out.push_back({"Balmer " + std::to_string(k + 3) + "→2 (nm)", lines.at(k).wavelength, expected[k], 0.05});
  }
  return out;
}

std::vector<Figure> photoelectric_figures() {
  // hc/e from the SI constants; the cell's 1239.842 eV·nm is this to 2e-8.
  const double hc = 6.62607015e-34 * 299792458 / 1.602176634e-19 * 1e9;
  std::vector<Figure> out;
  for (const auto& [metal, name] : EnumTexts<Metal>::cases) {
    double phi = work_function(metal);
    double low = 100, high = 2000;  // bisect the wavelength where emission stops
    for (int i = 0; i < 60; ++i) {
      Photocell cell{metal, (low + high) / 2, 1, 0};
      (photocell_quantities(cell).emitting ? low : high) = cell.wavelength;
    }
    out.push_back({std::string(name) + ": threshold wavelength hc/φ (nm)", low, hc / phi, 1e-3});
    Photocell cell{metal, 200, 1, 0};
    out.push_back({std::string(name) + ": stopping voltage at 200 nm, hf − φ (V)",
                   photocell_quantities(cell).kineticMax, hc / 200 - phi, 1e-6});
  }
  return out;
}

TEST(TextbookOptics, FiguresMatchTheFormulas) {
  std::vector<Figure> figures;
  for (auto group : {mirror_figures, lens_figures, refraction_figures, prism_figures, balmer_figures,
                     photoelectric_figures}) {
    for (Figure& f : group()) figures.push_back(std::move(f));
  }
  for (const Figure& f : figures) EXPECT_NEAR(f.measured, f.expected, f.tolerance) << f.what;
}

}  // namespace
}  // namespace lab
