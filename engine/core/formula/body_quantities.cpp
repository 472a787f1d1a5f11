/*
 * Maps names to body quantities and back through one table, and computes a quantity from a body's
 * raw state. Plain components are returned as they are; speeds and accelerations along or across
 * the motion are derived on each call.
 */
#include "core/formula/body_quantities.h"

#include <cmath>

namespace lab::formula {
namespace {

struct Named {
  std::string_view name;
  BodyQuantity quantity;
};

// Aliases must stand after the main name: body_quantity_name returns the first match, so "angle"
// has to come before "θ" and "theta".
constexpr Named kNames[] = {
    {"x", BodyQuantity::x},         {"y", BodyQuantity::y},         {"vx", BodyQuantity::vx},
    {"vy", BodyQuantity::vy},       {"v", BodyQuantity::v},         {"angle", BodyQuantity::angle},
    {"omega", BodyQuantity::omega}, {"m", BodyQuantity::m},         {"ax", BodyQuantity::ax},
    {"ay", BodyQuantity::ay},       {"a", BodyQuantity::a},         {"an", BodyQuantity::an},
    {"at", BodyQuantity::at},       {"θ", BodyQuantity::angle},     {"theta", BodyQuantity::angle},
    {"ω", BodyQuantity::omega},
};

// Quotients by the speed read 0 for a body at rest, as the readouts do.
// Magnitudes use sqrt, which is exact on both builds (hypot is not).
constexpr double kRestSpeed = 0.000001;

}  // namespace

std::optional<BodyQuantity> find_body_quantity(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.quantity;
  return std::nullopt;
}

std::string_view body_quantity_name(BodyQuantity q) {
  for (const Named& n : kNames)
    if (n.quantity == q) return n.name;
  return {};
}

double body_quantity(const BodyState& s, BodyQuantity q) {
  switch (q) {
    case BodyQuantity::x: return s.x;
    case BodyQuantity::y: return s.y;
    case BodyQuantity::vx: return s.vx;
    case BodyQuantity::vy: return s.vy;
    case BodyQuantity::v: return std::sqrt(s.vx * s.vx + s.vy * s.vy);
    case BodyQuantity::angle: return s.angle;
    case BodyQuantity::omega: return s.omega;
    case BodyQuantity::m: return s.m;
    case BodyQuantity::ax: return s.ax;
    case BodyQuantity::ay: return s.ay;
    case BodyQuantity::a: return std::sqrt(s.ax * s.ax + s.ay * s.ay);
    case BodyQuantity::an:
    case BodyQuantity::at: {
      double speed = std::sqrt(s.vx * s.vx + s.vy * s.vy);
      // The negated test also catches a NaN speed, which is passed on as NaN, while a body at rest
      // gives 0.
      if (!(speed > kRestSpeed)) return speed == speed ? 0.0 : speed;
      // `at` is signed, negative when the body slows down; `an` is a magnitude. For v = (3, 4) and
      // a = (0, 10), at = 40 / 5 = 8 and an = 30 / 5 = 6.
      if (q == BodyQuantity::at) return (s.vx * s.ax + s.vy * s.ay) / speed;
      return std::fabs(s.vx * s.ay - s.vy * s.ax) / speed;
    }
  }
  return NAN;
}

}  // namespace lab::formula
