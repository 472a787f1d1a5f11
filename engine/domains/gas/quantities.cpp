/*
 * Computes the eight gas quantities from a state and pairs them with names and units. The info
 * table, the value slots and the JSON array share the numbering of GasQuantity, so a number from
 * one indexes the others.
 */
#include "domains/gas/quantities.h"

#include <cmath>

#include "core/json/writer.h"
#include "core/support/translate.h"
#include "domains/gas/measures.h"
#include "domains/gas/units.h"

namespace lab::gas {

namespace {

// Looked up by the enum's integer value, so a reordered or added quantity needs the same change
// here.
constexpr GasQuantityInfo kInfo[kGasQuantityCount] = {
    {"Temperature T", "K"},     {"Pressure P", "kPa"},   {"Volume V", "nm³"},   {"Internal Energy U", "zJ"},
    {"Heat In Q", "zJ"},        {"Work on Gas W", "zJ"}, {"Mean Speed", "m/s"}, {"RMS Speed", "m/s"},
};

}  // namespace

const GasQuantityInfo& gas_quantity_info(GasQuantity q) { return kInfo[static_cast<int>(q)]; }

std::string gas_quantities_json() {
  std::string out = "[";
  for (int i = 0; i < kGasQuantityCount; ++i) {
    if (i) out.push_back(',');
    out += JsonObject().text("name", tr(kInfo[i].name)).text("unit", kInfo[i].unit).str();
  }
  out.push_back(']');
  return out;
}

GasValues gas_quantity_values(const GasState& s) {
  const std::size_t n = s.vx.size();
  double speeds = 0;
  for (std::size_t i = 0; i < n; ++i) speeds += std::sqrt(s.vx[i] * s.vx[i] + s.vy[i] * s.vy[i]);
  // Used twice: for the internal energy, which repeats kinetic_energy's formula, and for the RMS
  // speed.
  const double squares = sum_of_squared_speeds(s);
  const double count = static_cast<double>(n);
  GasValues v{};
  v[static_cast<int>(GasQuantity::temperature)] = s.measuredTemperature;
  v[static_cast<int>(GasQuantity::pressure)] = measured_pressure(s);
  v[static_cast<int>(GasQuantity::volume)] = volume(s);
  v[static_cast<int>(GasQuantity::internalEnergy)] = 0.5 * s.mass * squares * kZeptojoulesPerEnergy;
  v[static_cast<int>(GasQuantity::heatIn)] = s.heatIn * kZeptojoulesPerEnergy;
  v[static_cast<int>(GasQuantity::workOn)] = s.workOn * kZeptojoulesPerEnergy;
  // Speeds are in nm/ps, and 1 nm/ps is 1000 m/s; the test on n avoids 0/0.
  v[static_cast<int>(GasQuantity::meanSpeed)] = n ? speeds / count * 1000 : 0;
  v[static_cast<int>(GasQuantity::rmsSpeed)] = n ? std::sqrt(squares / count) * 1000 : 0;
  return v;
}

}  // namespace lab::gas
