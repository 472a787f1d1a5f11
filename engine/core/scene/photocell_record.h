#pragma once
// The photocell record of the document: the payload of a wave object of kind
// {"photocell": {"_0": {"metal", "wavelength", "intensity", "voltage"}}}
// (read and written with the other wave objects, core/scene/wave_object.h);
// its physics is in domains/optics/photocell.h.
#include <string_view>
#include <utility>

#include "core/json/reader.h"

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

  bool operator==(const Photocell&) const = default;
};

inline constexpr double kPhotocellVoltageLimit = 50;

}  // namespace lab
