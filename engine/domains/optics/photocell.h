#pragma once
// The photoelectric cell: light of one wavelength on a metal cathode, an
// anode at a voltage, and the photo-current, readings and electrons that
// follow. Cells are stored among the scene's wave objects as
// {"kind": {"photocell": {"_0": {"metal", "wavelength", "intensity", "voltage"}}}}.
#include <optional>
#include <string>
#include <vector>

#include "core/json/reader.h"
#include "core/json/writer.h"
#include "core/scene/model.h"

namespace lab {

enum class Metal { caesium, sodium, calcium, zinc, copper, platinum };

template <>
struct EnumTexts<Metal> {
  static constexpr std::pair<Metal, std::string_view> cases[] = {
      {Metal::caesium, "Caesium"}, {Metal::sodium, "Sodium"}, {Metal::calcium, "Calcium"},
      {Metal::zinc, "Zinc"},       {Metal::copper, "Copper"}, {Metal::platinum, "Platinum"}};
};

// Work function of the metal, eV.
double work_function(Metal metal);

struct Photocell {
  Metal metal = Metal::sodium;
  double wavelength = 400;  // nm
  double intensity = 0.6;   // relative
  double voltage = 1;       // anode voltage, V
};

inline constexpr double kPhotocellVoltageLimit = 50;

struct PhotocellQuantities {
  double photonEnergy = 0;   // hf, eV
  double workFunction = 0;   // φ, eV
  bool emitting = false;     // hf > φ and there is light
  double kineticMax = 0;     // K_max = eV₀, eV
  double saturation = 0;     // A
  double frequency = 0;      // 10¹⁵ Hz
  double thresholdFrequency = 0;   // 10¹⁵ Hz
  double thresholdWavelength = 0;  // nm
};

PhotocellQuantities photocell_quantities(const Photocell& cell);

// Photo-current at anode voltage `u`, amperes.
double photo_current(const Photocell& cell, double u);

// The cell of one wave object: none when the object is not a photocell, an
// error when it is one whose values are unusable.
Result<std::optional<Photocell>> photocell_of(const Json& wave, const std::string& path);

// Fails `d` at the first photocell among `waves` that is not usable.
void check_photocells(Decoder& d, const std::vector<Json>& waves, const std::string& path);

// lab_photocell_voltage: sets the voltage of the photocell at `index` of the
// scene's wave objects, clamped to ±50 V. False, and nothing changes, for a
// bad index, another kind of object or a non-finite value.
bool set_photocell_voltage(SceneModel& scene, int index, double volts);

// The cell's lab readings: {"photo", "rows"}.
std::string photocell_readings_json(const Photocell& cell);

struct PhotoElectron {
  double x = 0;  // cathode at −1.5, anode at +1.5
  double y = 0;
  bool returning = false;
};

// The electrons in flight at world time `time`.
std::vector<PhotoElectron> photo_electrons(const Photocell& cell, double time);

// The cell's part of its frame entry: "electrons" (x, y, returning, in the
// cell's own frame) and "current" at world time `time`.
void add_photocell_frame(JsonObject& entry, const Photocell& cell, double time);

}  // namespace lab
