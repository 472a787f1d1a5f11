/*
 * Builds a container's detail readings from its state, then writes them as JSON. The rows mix
 * stored values with freshly measured ones. The histogram and the curve share one speed axis from
 * 0 to top and one density unit, so they can be drawn over each other.
 */
#include "domains/gas/readings.h"

#include <algorithm>
#include <cmath>

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "core/support/translate.h"
#include "domains/gas/measures.h"
#include "domains/gas/quantities.h"
#include "domains/gas/units.h"

namespace lab::gas {

namespace {

double finite_or_zero(double v) { return std::isfinite(v) ? v : 0; }

std::vector<ReadingRow> rows_of(const GasState& s) {
  const GasValues q = gas_quantity_values(s);
  auto value = [&q](GasQuantity k) { return q[static_cast<int>(k)]; };
  const double area = volume(s);
  const double n = static_cast<double>(s.x.size());
  // The ideal-gas pressure at the same temperature and area, listed beside the measured one; a box
  // without area gives 0.
  const double ideal = area > 0 ? s.measuredTemperature * n * kGasConstant / area * kKilopascalsPerPressure : 0;
  // Taken from the molecules' present energy, not by adding heatIn and workOn, so this row can be
  // compared with the Q and W rows.
  const double change = (kinetic_energy(s) - s.startEnergy) * kZeptojoulesPerEnergy;
  struct Row {
    const char* name;
    double value;
    const char* unit;
    int digits;
  };
  const Row table[] = {
      {"Temperature T", s.measuredTemperature, "K", 0},
      {"Pressure P", value(GasQuantity::pressure), "kPa", 0},
      {"N·k·T/V", ideal, "kPa", 0},
      {"Volume V", area, "nm³", 1},
      {"Internal Energy U", value(GasQuantity::internalEnergy), "zJ", 1},
      {"Heat In Q", value(GasQuantity::heatIn), "zJ", 1},
      {"Work on Gas W", value(GasQuantity::workOn), "zJ", 1},
      {"ΔU = Q + W", change, "zJ", 1},
      {"Mean Speed", value(GasQuantity::meanSpeed), "m/s", 0},
      {"RMS Speed", value(GasQuantity::rmsSpeed), "m/s", 0},
  };
  std::vector<ReadingRow> rows;
  for (const Row& r : table) rows.push_back({tr(r.name), finite_or_zero(r.value), r.unit, r.digits});
  return rows;
}

}  // namespace

GasReadings gas_readings(const GasState& s) {
  GasReadings r;
  r.rows = rows_of(s);

  if (s.pvTrace.size() >= 3) {
    // Thins long traces: 4000 points give a stride of 6 and 667 points out, while 1199 still give
    // a stride of 1.
    const std::size_t every = std::max<std::size_t>(1, s.pvTrace.size() / 600);
    for (std::size_t i = 0; i < s.pvTrace.size(); i += every) r.pv.push_back(s.pvTrace[i]);
  }

  const double n = static_cast<double>(s.x.size());
  const double top = 3 * most_probable_speed(s);
  const double binWidth = top / kHistogramBins;
  r.histogram.assign(kHistogramBins, 0);
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    const double speed = std::sqrt(s.vx[i] * s.vx[i] + s.vy[i] * s.vy[i]);
    // Molecules at or beyond top are left out here but still count in n, so the bars' total area
    // can be below 1.
    if (!(speed < top)) continue;
    const double bin = std::floor(speed / binWidth);
    // Rounding could put a speed just under top into bin 20, so the last bin, 19, takes it.
    r.histogram[bin >= kHistogramBins - 1 ? kHistogramBins - 1 : static_cast<int>(bin)] += 1;
  }
  for (double& h : r.histogram) h = n > 0 ? finite_or_zero(h / (n * binWidth)) : 0;

  // The small floor keeps spread above zero, so a motionless gas causes no division by zero.
  const double temperature = std::max(kinetic_temperature(s), 1e-9);
  const double spread = kGasConstant * temperature / s.mass;
  for (int k = 0; k < kCurvePoints; ++k) {
    const double v = k * top / (kCurvePoints - 1);
    r.curve.push_back(finite_or_zero(v / spread * std::exp(-v * v / (2 * spread))));
  }
  r.top = finite_or_zero(top * 1000);
  return r;
}

std::string gas_readings_json(const GasReadings& r) {
  JsonObject o;
  o.raw("rows", reading_rows_json(r.rows));
  if (!r.pv.empty()) {
    o.raw("pv", json_array(r.pv, [](const PvPoint& p) {
      std::string pair = "[";
      append_f64(pair, p.volume);
      pair.push_back(',');
      append_f64(pair, p.pressure);
      pair.push_back(']');
      return pair;
    }));
  }
  o.raw("histogram", json_array(r.histogram, format_f64));
  o.raw("curve", json_array(r.curve, format_f64));
  o.f64("top", r.top);
  return std::move(o).str();
}

}  // namespace lab::gas
