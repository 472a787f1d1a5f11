#pragma once
// The readings of one container for its detail panel: rows of values, the
// pressure-volume trace, the speed histogram beside the two-dimensional
// Maxwell curve of the same temperature.
#include <string>
#include <vector>

#include "domains/gas/state.h"
#include "domains/readings/row.h"

namespace lab::gas {

struct GasReadings {
  std::vector<ReadingRow> rows;  // values 0 when not finite
  std::vector<PvPoint> pv;         // empty below 3 traced points
  std::vector<double> histogram;   // 20 speed densities over 0…top, per nm/ps
  std::vector<double> curve;       // 81 Maxwell densities at k·top/80
  double top = 0;                  // m/s
};

inline constexpr int kHistogramBins = 20;
inline constexpr int kCurvePoints = 81;

GasReadings gas_readings(const GasState& s);

// The LabReadings object: {"rows", "pv", "histogram", "curve", "top"}.
std::string gas_readings_json(const GasReadings& r);

}  // namespace lab::gas
