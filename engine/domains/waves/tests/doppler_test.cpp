// The Doppler set-up: a source at u = 1.2 m/s emitting 2 Hz into waves of
// 3 m/s, heard by listeners ahead of it and behind it.
#include <gtest/gtest.h>

#include "domains/waves/doppler.h"

namespace lab::waves {
namespace {

// On the track itself the heard frequencies are the textbook ones:
// f·c/(c − u) ahead of the moving source and f·c/(c + u) behind it.
TEST(Doppler, ListenersOnTheTrackHearFcOverCMinusOrPlusU) {
  DopplerSetup d;
  d.listenersFromStart = std::vector<std::array<double, 2>>{{11, 0}, {1, 0}};
  const auto listeners = doppler_listeners(d);
  const double f = d.frequency, c = d.waveSpeed, u = d.sourceSpeed;
  for (double t : {4.0, 6.0, 8.0}) {
    SCOPED_TRACE(t);
    const auto ahead = heard_frequency(d, t, listeners[0]);
    const auto behind = heard_frequency(d, t, listeners[1]);
    ASSERT_TRUE(ahead && behind);
    EXPECT_NEAR(*ahead, f * c / (c - u), 1e-9);   // 3.33 Hz
    EXPECT_NEAR(*behind, f * c / (c + u), 1e-9);  // 1.43 Hz
  }
}

// The default listeners stand 1.5 m off the track at 9 m and 3 m from its
// start. Each hears more than 2 Hz while the source comes nearer and less
// once it has passed; after the source stopped at the end (10 s) and its
// last moving fronts went by, both hear 2 Hz again.
TEST(Doppler, DefaultListenersHearHigherThenLowerThenTheSourceItself) {
  const DopplerSetup d;
  const auto listeners = doppler_listeners(d);
  EXPECT_DOUBLE_EQ(listeners[0].x, 3);
  EXPECT_DOUBLE_EQ(listeners[1].x, -3);
  EXPECT_DOUBLE_EQ(listeners[1].y, 1.5);
  const auto heard = [&](int i, double t) { return *heard_frequency(d, t, listeners[std::size_t(i)]); };
  EXPECT_GT(heard(0, 5), 2.1);    // the source, at 6 m, approaches 9 m
  EXPECT_GT(heard(1, 1.5), 2.1);  // at 1.8 m it approaches 3 m
  EXPECT_LT(heard(1, 6), 1.9);    // and has passed it
  EXPECT_LT(heard(0, 10), 1.9);   // 12 m: past 9 m
  EXPECT_NEAR(heard(0, 14), 2, 1e-9);
  EXPECT_NEAR(heard(1, 16), 2, 1e-9);
}

TEST(Doppler, NothingIsHeardWithoutWavesOrBeforeTwoFrontsArrive) {
  DopplerSetup d;
  const LocalPoint near{-6 + 0.1, 0};
  EXPECT_FALSE(heard_frequency(d, 0, near));
  EXPECT_FALSE(heard_frequency(d, 0.6, near));  // the second front passes it at 2/3 s
  EXPECT_TRUE(heard_frequency(d, 0.7, near));
  d.waveSpeed = 0;
  EXPECT_FALSE(heard_frequency(d, 5, near));
  EXPECT_TRUE(doppler_fronts(d, 5).empty());
  d = DopplerSetup{};
  d.frequency = -1;
  EXPECT_FALSE(heard_frequency(d, 5, near));
  EXPECT_TRUE(doppler_fronts(d, 5).empty());
}

// Fronts of the last L/c + 2 s, centred where the source was when it sent
// each, with the radius it has run since.
TEST(Doppler, FrontsAreCirclesFromWhereTheSourceWas) {
  const DopplerSetup d;
  const std::vector<DopplerFront> fronts = doppler_fronts(d, 8.25);
  // Emitted at k/2 s for k from ⌈2·(8.25 − 6)⌉ = 5 to ⌊16.5⌋ = 16.
  ASSERT_EQ(fronts.size(), 12u);
  EXPECT_DOUBLE_EQ(fronts.front().radius, 3 * (8.25 - 2.5));
  EXPECT_DOUBLE_EQ(fronts.front().center.x, 1.2 * 2.5 - 6);
  EXPECT_DOUBLE_EQ(fronts.back().radius, 3 * 0.25);
  EXPECT_DOUBLE_EQ(doppler_source_at(d, 8.25).x, 1.2 * 8.25 - 6);
  EXPECT_DOUBLE_EQ(doppler_source_at(d, 20).x, 6);  // stopped at the end
}

// The fronts and the heard frequency look at no more than the last 2001
// fronts, however high the frequency or late the time.
TEST(Doppler, TheEmissionHistoryIsCapped) {
  DopplerSetup d;
  d.frequency = 1e4;
  EXPECT_EQ(doppler_fronts(d, 30).size(), 2001u);
  const auto ahead = heard_frequency(d, 5, {0.05, 0.01});  // just ahead of the source
  ASSERT_TRUE(ahead);
  EXPECT_GT(*ahead, 1e4);
  d.frequency = 2;
  EXPECT_EQ(doppler_fronts(d, 1e12).size(), 13u);  // k from 2·(t − 6) to 2t
}

}  // namespace
}  // namespace lab::waves
