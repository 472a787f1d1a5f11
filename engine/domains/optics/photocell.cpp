/*
 * Models a photocell from its wavelength, intensity, metal and voltage. photocell_quantities
 * derives the energies and limits, and the current, the readings and the electrons all build on
 * it. Nothing is kept between calls: the electrons on show are worked out afresh from the world
 * time, so the same cell and time give the same picture.
 */
#include "domains/optics/photocell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/json/number_format.h"
#include "core/support/limits.h"
#include "core/support/translate.h"
#include "domains/optics/spectra.h"
#include "domains/readings/row.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPlanckEvS = 4.135667e-15;
constexpr double kLightSpeed = 299792458;
constexpr double kElectronsPerSecond = 24;  // per unit of intensity
constexpr double kFlightTime = 4;           // s an electron stays on show at most
constexpr double kElectronMassScale = 1.28;  // of the animation's a = U/1.28 and v = √(2qK/1.28)

// Scrambles an integer into a repeatable number from 0 up to but not including 1. The final shift
// keeps 53 bits, as many as a double holds exactly.
double splitmix_unit(std::uint64_t z) {
  z ^= z >> 30;
  z *= 0xbf58476d1ce4e5b9ULL;
  z ^= z >> 27;
  z *= 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// JSON has no infinity or NaN, and a wavelength of 0, for example, makes the photon energy
// infinite.
double shown(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

double work_function(Metal metal) {
  switch (metal) {
    case Metal::caesium: return 2.14;
    case Metal::sodium: return 2.28;
    case Metal::calcium: return 2.87;
    case Metal::zinc: return 4.33;
    case Metal::copper: return 4.65;
    case Metal::platinum: return 5.65;
  }
  return 0;
}

PhotocellQuantities photocell_quantities(const Photocell& cell) {
  PhotocellQuantities q;
  q.photonEnergy = kPhotonEnergyNm / cell.wavelength;
  q.workFunction = work_function(cell.metal);
  // Strictly greater: light exactly at the threshold frees nothing.
  q.emitting = q.photonEnergy > q.workFunction && cell.intensity > 0;
  // Does not depend on intensity, so it can be positive in the dark while `emitting` is false.
  q.kineticMax = std::max(0.0, q.photonEnergy - q.workFunction);
  q.saturation = q.emitting ? cell.intensity * 1e-6 : 0;
  // Converts nm to metres, then Hz to units of 10¹⁵ Hz: 500 nm gives about 0.600.
  q.frequency = (kLightSpeed / (cell.wavelength * 1e-9)) / 1e15;
  q.thresholdFrequency = (q.workFunction / kPlanckEvS) / 1e15;
  q.thresholdWavelength = kPhotonEnergyNm / q.workFunction;
  return q;
}

double photo_current(const Photocell& cell, double u) {
  PhotocellQuantities q = photocell_quantities(cell);
  if (u >= 0) return q.saturation;
  // Returns before the division below can divide by zero.
  if (q.kineticMax <= 0) return 0;
  double x = -u / q.kineticMax;
  if (x >= 1) return 0;
  // Falls smoothly from full saturation at x = 0 to nothing at x = 1, where the retarding voltage
  // equals the largest kinetic energy in eV. With 2 eV and u = -1, x is 0.5 and about 18% of the
  // saturation current remains.
  return q.saturation * (2 / kPi) * (std::acos(std::sqrt(x)) - std::sqrt(x * (1 - x)));
}

std::string photocell_readings_json(const Photocell& cell) {
  PhotocellQuantities q = photocell_quantities(cell);
  double current = photo_current(cell, cell.voltage);
  std::vector<ReadingRow> rows;
  auto row = [&rows](const char* name, double value, const char* unit, int digits) {
    rows.push_back({tr(name), shown(value), unit, digits});
  };
  row("Photon Energy hf", q.photonEnergy, "eV", 2);
  row("Work Function φ", q.workFunction, "eV", 2);
  row("Frequency f", q.frequency, "·10¹⁵ Hz", 3);
  row("Threshold Frequency f₀", q.thresholdFrequency, "·10¹⁵ Hz", 3);
  row("Threshold Wavelength λ₀", q.thresholdWavelength, "nm", 0);
  // Both rows show the same number, since an electron of 1 eV is stopped by 1 V. They are left out
  // without emission, so the number of rows varies.
  if (q.emitting) {
    row("K_max = hf − φ", q.kineticMax, "eV", 2);
    row("Stopping Voltage V₀", q.kineticMax, "V", 2);
  }
  row("Current I", current * 1e6, "µA", 3);
  row("Saturation Current", q.saturation * 1e6, "µA", 3);

  // Starts the curve a quarter beyond the stopping voltage, rounded out to a whole volt, so that
  // its zero is in view: 2.1 eV gives -3. The next line keeps the start at -1 or lower and also
  // catches NaN.
  double lowest = -std::ceil(1.25 * q.kineticMax);
  if (!(lowest <= -1)) lowest = -1;
  std::string u = "[", i = "[";
  for (int k = 0; k <= 120; ++k) {
    double volts = lowest + (4 - lowest) * k / 120.0;
    if (k) {
      u.push_back(',');
      i.push_back(',');
    }
    append_f64(u, shown(volts));
    append_f64(i, shown(photo_current(cell, volts) * 1e6));
  }
  u.push_back(']');
  i.push_back(']');
  std::string metals = "[";
  // Each pair holds a metal's threshold frequency in 10¹⁵ Hz and a flag that is 1 for the cell's
  // own metal.
  for (const auto& [metal, text] : EnumTexts<Metal>::cases) {
    if (metals.size() > 1) metals.push_back(',');
    metals.push_back('[');
    append_f64(metals, (work_function(metal) / kPlanckEvS) / 1e15);
    metals += metal == cell.metal ? ",1]" : ",0]";
  }
  metals.push_back(']');
  JsonObject photo;
  photo.raw("u", u)
      .raw("i", i)
      .f64("voltage", cell.voltage)
      .f64("current", shown(current * 1e6))
      .f64("saturation", shown(q.saturation * 1e6))
      .raw("metals", metals)
      .f64("planck", kPlanckEvS * 1e15)
      .f64("frequency", shown(q.frequency))
      .f64("kinetic", shown(q.kineticMax))
      .f64("wavelength", cell.wavelength);
  if (q.emitting) photo.f64("stopping", shown(q.kineticMax));
  return JsonObject().raw("rows", reading_rows_json(rows)).raw("photo", photo.str()).str();
}

std::vector<PhotoElectron> photo_electrons(const Photocell& cell, double time) {
  std::vector<PhotoElectron> electrons;
  PhotocellQuantities q = photocell_quantities(cell);
  double rate = cell.intensity * kElectronsPerSecond;
  // Emission numbers stay exact in a double far past any run's length.
  if (!q.emitting || !(time >= 0) || !(time * rate < 0x1.0p52)) return electrons;
  // Electron k leaves at time k / rate, so only numbers from the last kFlightTime seconds are
  // visited. At intensity 1 and time 10 the rate is 24, and k runs from 144 to 240.
  double first = std::max(0.0, std::ceil((time - kFlightTime) * rate));
  double last = std::floor(time * rate);
  double a = cell.voltage / kElectronMassScale;
  for (double k = first; k <= last; ++k) {
    // Steps of three give each electron its own three seeds. They depend on k alone, so an
    // electron keeps its speed, direction and starting height from one frame to the next.
    std::uint64_t seed = 3 * static_cast<std::uint64_t>(k) + 0x9E3779B97F4A7C15ULL;
    double q0 = splitmix_unit(seed), q1 = splitmix_unit(seed + 1), q2 = splitmix_unit(seed + 2);
    double age = time - k / rate;
    double alpha = (q1 - 0.5) * kPi;
    double v = std::sqrt(2 * q0 * q.kineticMax / kElectronMassScale);
    // Fraction of the gap crossed under constant acceleration, 0 at the cathode and 1 at the
    // anode. Outside that range the electron has fallen back or arrived and is dropped.
    double s = 0.5 * a * age * age + v * std::cos(alpha) * age;
    if (s < 0 || s > 1) continue;
    double y = 0.8 * (2 * q2 - 1) + 1.2 * age * v * std::sin(alpha);
    if (std::fabs(y) > 1) continue;
    // Maps the fraction to -1.5 up to +1.5. The flag is set once the velocity along the gap points
    // back to the cathode.
    electrons.push_back({3 * s - 1.5, y, a * age + v * std::cos(alpha) < 0});
  }
  return electrons;
}

void add_photocell_frame(JsonObject& entry, const Photocell& cell, double time) {
  std::string flat = "[";
  for (const PhotoElectron& e : photo_electrons(cell, time)) {
    if (flat.size() > 1) flat.push_back(',');
    append_f32(flat, static_cast<float>(e.x));
    flat.push_back(',');
    append_f32(flat, static_cast<float>(e.y));
    flat += e.returning ? ",1" : ",0";
  }
  flat.push_back(']');
  // This current is in amperes, whereas the "current" in photocell_readings_json is in µA.
  entry.raw("electrons", flat).f64("current", shown(photo_current(cell, cell.voltage)));
}

}  // namespace lab
