#pragma once
// The eight recorded gas quantities, their values from a state, and the
// samples recorded per container.
#include <array>
#include <string>
#include <string_view>

#include "domains/gas/state.h"

namespace lab::gas {

enum class GasQuantity { temperature, pressure, volume, internalEnergy, heatIn, workOn, meanSpeed, rmsSpeed };

inline constexpr int kGasQuantityCount = 8;

struct GasQuantityInfo {
  std::string_view name;
  std::string_view unit;
};

// Display name (English, before translation) and unit, by quantity number.
const GasQuantityInfo& gas_quantity_info(GasQuantity q);

// The JSON array of {"name", "unit"} objects in quantity order, names in the
// page's language.
std::string gas_quantities_json();

using GasValues = std::array<double, kGasQuantityCount>;

// The quantities in SI-friendly display units: K, kPa, nm³, zJ, zJ, zJ,
// m/s, m/s. Averages over the molecules are 0 without molecules.
GasValues gas_quantity_values(const GasState& s);

struct GasSample {
  double time = 0;  // world seconds
  GasValues values{};
};

}  // namespace lab::gas
