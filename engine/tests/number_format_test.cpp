/*
 * Checks number-to-text conversion against tables of exact strings, one for floats and one for
 * doubles, then the values JSON cannot hold. The tables sit on the edges of the layout: where
 * plain digits give way to an exponent, the largest and smallest magnitudes, and negative zero.
 */
#include "core/json/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace lab {
namespace {

struct F32Case {
  float value;
  const char* text;
};

TEST(NumberFormat, Float32UsesShortestDigitsInEcmaScriptLayout) {
  // The layout switches between 1e-6 and 1e-7 and between 1e20 and 1e21. Digits are the fewest
  // that read back as the same float, so 4.999531926374984f needs only 4.9995317, while the double
  // table keeps all its digits.
  const F32Case cases[] = {
      {1.0f / 3.0f, "0.33333334"},
      {FLT_EPSILON, "1.1920929e-7"},
      {1.0f, "1"},
      {100.0f, "100"},
      {11.04f, "11.04"},
      {-9.81f, "-9.81"},
      {0.5f, "0.5"},
      {-0.0f, "0"},
      {0.0f, "0"},
      {1e-6f, "0.000001"},
      {1e-7f, "1e-7"},
      {1.5e-7f, "1.5e-7"},
      {1e20f, "100000000000000000000"},
      {1e21f, "1e+21"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_TRUE_MIN, "1e-45"},
      {4.999531926374984f, "4.9995317"},
      {123456.79f, "123456.79"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_f32(c.value), c.text) << c.text;
}

struct F64Case {
  double value;
  const char* text;
};

TEST(NumberFormat, Float64UsesShortestDigitsInEcmaScriptLayout) {
  const F64Case cases[] = {
      {6.674e-11, "6.674e-11"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.0010416666666666667, "0.0010416666666666667"},
      {4.999531926374984, "4.999531926374984"},
      {1e21, "1e+21"},
      {123456789012345680000.0, "123456789012345680000"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {-1e-7, "-1e-7"},
      {-0.0, "0"},
      {2.0, "2"},
      {-250.0, "-250"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_f64(c.value), c.text) << c.text;
}

// JSON has no literal for NaN or infinity, so both are written as 0.
TEST(NumberFormat, NonFiniteNeverBecomesInvalidJson) {
  EXPECT_EQ(format_f64(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(format_f32(std::numeric_limits<float>::infinity()), "0");
}

}  // namespace
}  // namespace lab
