#pragma once
// The numbered graph quantities that series, graphs and meters name, and how
// each reads from a recorded sample.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/readouts/trace.h"

namespace lab {

inline constexpr int kQuantityCount = 55;
// lab_quantities lists 0 to 46; the gas quantities after them are read
// through the gas readouts.
inline constexpr int kListedQuantities = 47;

enum Quantity : int {
  kTime = 0,
  kPosX = 1,
  kPosY = 2,
  kVelX = 3,
  kVelY = 4,
  kVoltageV = 44,
  kCurrentI = 45,
  kPowerP = 46,
  kTemperatureT = 47,  // the first gas quantity; the others follow in the gas model's order
};

struct QuantityInfo {
  const char* name;
  const char* unit;
  bool sceneWide;
  bool followsAxes;
};

// `q` must be in 0 ... kQuantityCount - 1.
const QuantityInfo& quantity_info(int q);
bool valid_quantity(int q);
std::optional<int> quantity_number(std::string_view name);

// The motion of the reference body at a sample's time.
struct FrameMotion {
  Vec2d shift;
  Vec2d velocity;
  Vec2d acceleration;
};

// The reference body's motion at t from its trace (its latest sample when
// that is at or before t), the shift from its first sample; none when it has
// no sample at or before t.
std::optional<FrameMotion> frame_motion(const Trace& reference, double t);

// How a sample is seen: from the reference body's motion (none: at rest)
// and in measuring axes with origin O turned by `angle` (none: world axes).
struct Viewpoint {
  std::optional<FrameMotion> motion;
  Vec2d origin;
  double angle = 0;
};

double quantity_value(const SampleView& sample, int q, const Viewpoint& view);

// JSON array of the listed quantities in number order.
std::string quantities_json();

}  // namespace lab
