#pragma once
// The photocell record of the document: a wave object stored as
// {"kind": {"photocell": {"_0": {"metal", "wavelength", "intensity", "voltage"}}}},
// read and checked here; its physics is in domains/optics/photocell.h.
#include <optional>
#include <string>
#include <vector>

#include "core/json/reader.h"
#include "core/scene/model.h"

namespace lab {

enum class Metal { caesium, sodium, calcium, zinc, copper, platinum };

template <>
struct EnumTexts<Metal> {
  static constexpr std::pair<Metal, std::string_view> cases[] = {
      {Metal::caesium, "Caesium"}, {Metal::sodium, "Sodium"}, {Metal::calcium, "Calcium"},
      {Metal::zinc, "Zinc"},       {Metal::copper, "Copper"}, {Metal::platinum, "Platinum"}};
};

struct Photocell {
  Metal metal = Metal::sodium;
  double wavelength = 400;  // nm
  double intensity = 0.6;   // relative
  double voltage = 1;       // anode voltage, V
};

inline constexpr double kPhotocellVoltageLimit = 50;

// The cell of one wave object: none when the object is not a photocell, an
// error when it is one whose values are unusable.
Result<std::optional<Photocell>> photocell_of(const Json& wave, const std::string& path);

// Fails `d` at the first photocell among `waves` that is not usable.
void check_photocells(Decoder& d, const std::vector<Json>& waves, const std::string& path);

// lab_photocell_voltage: sets the voltage of the photocell at `index` of the
// scene's wave objects, clamped to ±50 V. False, and nothing changes, for a
// bad index, another kind of object or a non-finite value.
bool set_photocell_voltage(SceneModel& scene, int index, double volts);

}  // namespace lab
