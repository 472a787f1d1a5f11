/*
 * Builds test elements through standard_element and hands them to OpticsTracer, so tests start
 * from the same values as the creation list. The laser helper builds on the general one, trace
 * runs a list of elements, and the direction helpers read a segment of the result. Element angles
 * are in radians; degrees serve for expectations.
 */
#pragma once
// Building blocks for optics tests: elements by title, placed and turned, and
// the directions of traced segments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domains/optics/standard_kinds.h"
#include "domains/optics/tracer.h"

namespace lab::test {

inline constexpr double kPi = 3.14159265358979323846;
inline double degrees(double radians) { return radians * 180 / kPi; }
inline double radians(double degrees) { return degrees * kPi / 180; }

// The counter gives ids E1, E2 and so on, distinct within a test program. An unknown title records
// a failure and yields a default element instead of dereferencing an error.
inline OpticalElement element(std::string_view title, double x, double y, double angle = 0) {
  static int next = 0;
  auto e = standard_element(title, {static_cast<float>(x), static_cast<float>(y)}, "E" + std::to_string(++next));
  EXPECT_TRUE(e.ok()) << e.error();
  OpticalElement out = e.ok() ? *e : OpticalElement{};
  out.angle = angle;
  return out;
}

// Replaces the standard laser's 650 nm, by default with 589 nm.
inline OpticalElement laser(double x, double y, double angle, double wavelength = 589) {
  OpticalElement e = element("Laser", x, y, angle);
  e.wavelength = wavelength;
  return e;
}

inline TraceResult trace(const std::vector<OpticalElement>& elements, const std::vector<LightBody>& bodies = {}) {
  return OpticsTracer(elements, bodies).trace();
}

inline optics::V2 direction(const TraceSegment& s) { return optics::normalise(s.to - s.from); }
inline double direction_degrees(const TraceSegment& s) {
  optics::V2 d = direction(s);
  return degrees(std::atan2(d.y, d.x));
}

}  // namespace lab::test
