// Gas containers inside the running lab: set up at time 0 when a scene is
// applied, one sample per step call, read through series, readings and the
// frame.
#include <gtest/gtest.h>

#include "lab/apply_scene.h"
#include "lab/domain_frame.h"
#include "lab/domain_readings.h"
#include "lab/domain_series.h"
#include "tests/world_test_scenes.h"
#include "lab/lab_clock.h"

namespace lab {
namespace {

// Gas quantity numbers; any number outside 0…7 reads the sample time.
constexpr int kTime = -1, kTemperature = 0, kVolume = 2, kRmsSpeed = 7;

// The scene holds a single container, so 0 is its index in every test below, and 1 and -1 are out
// of range.
SceneModel gas_scene() {
  SceneModel s = test::empty_scene();
  s.gases.push_back(new_gas_container("G", {1, 2}));
  return s;
}

// Just the time-0 sample, at the start temperature (up to rounding).
void expect_fresh(const Lab& lab) {
  const std::vector<double> s = gas_container_series(lab, 0, kTime, kTemperature, 0);
  // A series is the sample count followed by an x, y pair per sample, so one sample gives 1 + 2 =
  // 3 numbers. Stopping here on another size keeps the indexing below in bounds, but it ends only
  // this helper, not the calling test.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[1], 0);
  EXPECT_NEAR(s[2], 300, 1e-9);
}

TEST(LabObjectsGas, OneSamplePerStepCallFromTimeZero) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, gas_scene()), kApplied);
  expect_fresh(lab);
  for (int i = 0; i < 30; ++i) step(lab, 2);
  const std::vector<double> s = gas_container_series(lab, 0, kTime, kTemperature, 0);
  // The time-0 sample plus one for each of the 30 calls; a call of 2 advances 1/60 s yet adds one
  // sample.
  ASSERT_EQ(s[0], 31);
  // The last pair closes the vector, so its x, here the time, is second from the end: 30/60 = 0.5
  // s.
  EXPECT_NEAR(s[s.size() - 2], 0.5, 1e-9);
  EXPECT_NEAR(s.back(), 300, 30);
}

TEST(LabObjectsGas, SeriesAxesByGasQuantityNumber) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, gas_scene()), kApplied);
  for (int i = 0; i < 10; ++i) step(lab, 2);
  const std::vector<double> volume = gas_container_series(lab, 0, kTemperature, kVolume, 0);
  EXPECT_NEAR(volume.back(), 120, 1e-9);  // 10 nm × 12 nm
  const std::vector<double> speed = gas_container_series(lab, 0, kTime, kRmsSpeed, 0);
  // Index 2 is the y of the first sample, still at the 300 start temperature; the formula comes to
  // about 422.
  EXPECT_NEAR(speed[2], std::sqrt(2 * 0.0083144626 * 300 / 28) * 1000, 1);  // √(2kT/m) in two dimensions
  // Every number outside 0…7 reads the sample time.
  for (int time : {-1, 8, 47, 55}) {
    const std::vector<double> both = gas_container_series(lab, 0, time, kTime, 0);
    EXPECT_EQ(both[both.size() - 2], both.back()) << time;
    EXPECT_NEAR(both.back(), 10.0 / 60, 1e-9) << time;
  }

  // Ten steps leave samples 0 to 10; starting at 9 keeps two of them, so 1 + 2·2 = 5 numbers.
  const std::vector<double> tail = gas_container_series(lab, 0, kTime, kTemperature, 9);
  EXPECT_EQ(tail.size(), 5u);
  // An index without a container gives a bare count of zero, not an empty vector.
  const std::vector<double> nothing{0};
  EXPECT_EQ(gas_container_series(lab, 1, kTime, kTemperature, 0), nothing);
  EXPECT_EQ(gas_container_series(lab, -1, kTime, kTemperature, 0), nothing);
}

TEST(LabObjectsGas, ResetSetsUpAgain) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, gas_scene()), kApplied);
  for (int i = 0; i < 10; ++i) step(lab, 2);
  // Without a fresh set-up the series would still hold 11 samples and fail the size check.
  ASSERT_EQ(reset_scene(lab), kApplied);
  expect_fresh(lab);
}

TEST(LabObjectsGas, ReadingsAndFrame) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, gas_scene()), kApplied);
  for (int i = 0; i < 10; ++i) step(lab, 2);
  const Json r = Json::parse(domain_readings_json(lab, 1, 0));
  ASSERT_FALSE(r["rows"].empty());
  EXPECT_EQ(r["rows"][0]["name"], "Temperature T");
  EXPECT_EQ(r["histogram"].size(), 20u);
  EXPECT_EQ(r["curve"].size(), 81u);
  // An index past the last container and an unknown group number both give empty rows, with no
  // histogram or curve member.
  EXPECT_EQ(Json::parse(domain_readings_json(lab, 1, 1)), Json::parse(R"({"rows":[]})"));
  EXPECT_EQ(Json::parse(domain_readings_json(lab, 7, 0)), Json::parse(R"({"rows":[]})"));

  JsonObject frame;
  add_domain_frame_members(lab, frame);
  const Json f = Json::parse(frame.str());
  ASSERT_EQ(f["gases"].size(), 1u);
  // One x per particle, matching the count of 150 in the description.
  EXPECT_EQ(f["gases"][0]["x"].size(), 150u);
  EXPECT_NEAR(f["gases"][0]["volume"].get<double>(), 120, 1e-9);
  EXPECT_FALSE(f.contains("circuit"));
}

TEST(LabObjectsGas, DescriptionListsTheContainers) {
  Lab lab;
  ASSERT_EQ(apply_scene(lab, gas_scene()), kApplied);
  const Json d = Json::parse(std::string(lab.result.begin(), lab.result.end()));
  ASSERT_EQ(d["lab"]["gases"].size(), 1u);
  EXPECT_EQ(d["lab"]["gases"][0]["id"], "G");
  EXPECT_EQ(d["lab"]["gases"][0]["count"], 150);
}

}  // namespace
}  // namespace lab
