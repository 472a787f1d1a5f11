// Argument keys, kind words and the number texts of the assistant's answers.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/assistant/arguments.h"
#include "authoring/assistant/number_text.h"

namespace lab::assistant {
namespace {

// A key already in camelCase passes through unchanged, so either spelling can be converted
// blindly. Kind words lose their capitals, and hyphens and spaces both become underscores.
TEST(AssistantTexts, KeysAndKindWords) {
  EXPECT_EQ(camel_case("stop_when"), "stopWhen");
  EXPECT_EQ(camel_case("grid_step_y"), "gridStepY");
  EXPECT_EQ(camel_case("point_other"), "pointOther");
  EXPECT_EQ(camel_case("pointOther"), "pointOther");
  EXPECT_EQ(camel_case("seconds"), "seconds");
  EXPECT_EQ(kind_word("Double-Slit"), "double_slit");
  EXPECT_EQ(kind_word("Ripple Tank"), "ripple_tank");
  EXPECT_EQ(kind_word("ripple-tank"), "ripple_tank");
}

TEST(AssistantTexts, ArgumentsInEitherSpelling) {
  // The object mixes both spellings while the reads below ask in camelCase, so stop_when has to be
  // found through "stopWhen".
  Json given = {{"stop_when", "t > 1"}, {"gridStepY", 2}, {"point_other", {1, 2}}, {"at", {1}}, {"bad", nullptr}};
  ArgumentReader reader(&given);
  std::optional<std::string> stop;
  std::optional<double> step;
  std::optional<Vec2d> other, at;
  std::optional<bool> bad;
  reader.optional("stopWhen", stop);
  reader.optional("gridStepY", step);
  reader.point("pointOther", "point_other", other);
  reader.optional("bad", bad);  // null reads as absent
  ASSERT_FALSE(reader.failed()) << reader.error();
  EXPECT_EQ(stop, "t > 1");
  EXPECT_EQ(step, 2);
  EXPECT_EQ(other->y, 2);
  EXPECT_FALSE(bad);
  // Comes after the check that nothing has failed, because the one-number array puts the reader
  // into its failed state.
  reader.point("at", "at", at);
  EXPECT_EQ(reader.error(), "'at' must be [x, y].");

  // With no argument object at all, a required read still ends in the ordinary message.
  ArgumentReader missing(nullptr);
  std::string name;
  missing.required("name", name);
  EXPECT_EQ(missing.error(), "Missing argument 'name'.");
}

// num keeps four significant digits, so 2/3 gives 0.6667. shortest writes whole numbers with ".0"
// and respects the argument's type, so 0.1f gives 0.1. Zero carries no minus sign, even when it
// arises by rounding, as in fixed(-0.0001, 3).
TEST(AssistantTexts, Numbers) {
  const std::pair<std::string, std::string> cases[] = {
      {num(0.0), "0"},          {num(-0.0), "0"},          {num(0.5), "0.5"},
      {num(-9.81), "-9.81"},    {num(1234567), "1.235e+06"}, {num(1e-7), "1e-07"},
      {num(2.0 / 3), "0.6667"}, {degrees(M_PI), "180"},     {fixed(-0.0001, 3), "0.000"},
      {fixed(0.3, 2), "0.30"},  {fixed(589.59, 1), "589.6"}, {ten_digits(0.0), "0"},
      {ten_digits(1.0 / 3), "0.3333333333"},
      {shortest(10.0), "10.0"}, {shortest(0.0), "0.0"},    {shortest(-0.0), "0.0"},
      {shortest(0.1f), "0.1"},  {shortest(0.1), "0.1"},    {shortest(1e-5), "1e-05"},
      {shortest(1.5e20), "1.5e+20"}, {shortest(123456.0), "123456.0"}, {shortest(-2.5f), "-2.5"},
      {shortest(0.0001), "0.0001"}, {shortest(1e16), "1e+16"}, {shortest(9.81f), "9.81"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace lab::assistant
