// The photocell: current against voltage, readings, the voltage edit and the
// electron animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/scene/document.h"
#include "domains/optics/photocell.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;

Json readings(const Photocell& cell) { return *parse_json(photocell_readings_json(cell)); }

// Keeps the rows in their written order, so comparing with a list checks order as well as
// presence.
std::vector<std::string> row_names(const Json& r) {
  std::vector<std::string> names;
  for (const Json& row : r["rows"]) names.push_back(*row["name"].get_ptr<const std::string*>());
  return names;
}

// The photon energy is 1239.842/400 ≈ 3.0996 eV; less caesium's 2.14 eV this leaves 0.9596 eV, so
// the current has to stop at −0.9596 V.
TEST(Photocell, CaesiumAt400nmRetardedByHalfItsStoppingVoltage) {
  Photocell cell{Metal::caesium, 400, 1, 0};
  PhotocellQuantities q = photocell_quantities(cell);
  EXPECT_NEAR(q.photonEnergy, 3.0996, 1e-4);
  EXPECT_NEAR(q.kineticMax, 3.0996 - 2.14, 1e-4);
  EXPECT_TRUE(q.emitting);
  // With a forward voltage the current equals saturation exactly: intensity 1 gives 1 µA.
  EXPECT_EQ(photo_current(cell, 2), 1e-6);
  // x = 0.5: (2/π)(arccos √½ − ½) of saturation, about 18.2 %.
  EXPECT_NEAR(photo_current(cell, -q.kineticMax / 2) / 1e-6, (2 / kPi) * (kPi / 4 - 0.5), 1e-12);
  // The cut-off itself already gives exactly 0, while 99.9 % of it still lets some current
  // through.
  EXPECT_EQ(photo_current(cell, -q.kineticMax), 0);
  EXPECT_EQ(photo_current(cell, -5), 0);
  EXPECT_GT(photo_current(cell, -q.kineticMax * 0.999), 0);
}

TEST(Photocell, ReadingsFollowWhetherTheCellEmits) {
  Json caesium = readings({Metal::caesium, 400, 0.6, -0.48});
  EXPECT_EQ(row_names(caesium), (std::vector<std::string>{"Photon Energy hf", "Work Function φ", "Frequency f",
                                                          "Threshold Frequency f₀", "Threshold Wavelength λ₀",
                                                          "K_max = hf − φ", "Stopping Voltage V₀", "Current I",
                                                          "Saturation Current"}));
  const Json& photo = caesium["photo"];
  // From −2 to 4 V in 121 samples the step is 6/120 = 0.05 V, with both ends included.
  ASSERT_EQ(photo["u"].size(), 121u);
  EXPECT_EQ(photo["u"][0], -2);  // −⌈1.25 · 0.96⌉
  EXPECT_EQ(photo["u"][120], 4);
  // At 4 V the cell is saturated, and intensity 0.6 gives 0.6, so the curve is in µA where
  // photo_current returns amperes.
  EXPECT_EQ(photo["i"][120], 0.6);
  EXPECT_NEAR(photo["stopping"].get<double>(), 0.9596, 1e-4);
  EXPECT_EQ(photo["saturation"], 0.6);
  EXPECT_EQ(photo["planck"], 4.135667);
  ASSERT_EQ(photo["metals"].size(), 6u);
  EXPECT_EQ(photo["metals"][0][1], 1);
  EXPECT_EQ(photo["metals"][1][1], 0);

  // Photons of 3.1 eV free no electrons from platinum, so the rows and the member that depend on a
  // stopping voltage must be absent, not zero.
  Json platinum = readings({Metal::platinum, 400, 0.6, 1});
  std::vector<std::string> names = row_names(platinum);
  EXPECT_EQ(std::count(names.begin(), names.end(), "K_max = hf − φ"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Stopping Voltage V₀"), 0);
  EXPECT_FALSE(platinum["photo"].contains("stopping"));
  EXPECT_EQ(platinum["photo"]["current"], 0);
  EXPECT_EQ(platinum["photo"]["u"][0], -1);
}

TEST(Photocell, TheVoltageEditClampsAndRefusesWhatIsNoPhotocell) {
  SceneModel scene = new_scene();
  // The string wave at index 0 is there to be refused as a wave that is no photocell; the
  // photocell sits at index 1.
  scene.waves = {new_wave_object(StandardWaveKind::string, "S", {}), new_wave_object(StandardWaveKind::photocell, "W", {})};
  struct Case {
    int index;
    double volts;
    bool accepted;
    double stored;
  };
  // The rows run in order on one scene. Voltages beyond ±50 are clamped and accepted; after 2.5 is
  // stored, the later rows are refused and must leave that 2.5 in place. NaN and infinity are
  // refused, not clamped.
  const Case cases[] = {{1, 80, true, 50}, {1, -80, true, -50}, {1, 2.5, true, 2.5}, {1, NAN, false, 2.5},
                        {1, INFINITY, false, 2.5}, {0, 1, false, 2.5}, {2, 1, false, 2.5}, {-1, 1, false, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.volts));
    EXPECT_EQ(set_photocell_voltage(scene, c.index, c.volts), c.accepted);
    EXPECT_EQ(std::get<Photocell>(scene.waves[1].kind).voltage, c.stored);
  }
  EXPECT_NE(encode_scene(scene).find(R"("voltage":2.5)"), std::string::npos);
}

TEST(Photocell, ElectronsFlyFromCathodeToAnodeAndTurnBackWhenRetarded) {
  Photocell cell{Metal::caesium, 300, 1, 3};
  std::vector<PhotoElectron> forward = photo_electrons(cell, 10);
  ASSERT_FALSE(forward.empty());
  // An upper bound of 97 electrons, whatever the time asked for.
  EXPECT_LE(forward.size(), 4u * 24 + 1);
  for (const PhotoElectron& e : forward) {
    EXPECT_GE(e.x, -1.5);
    EXPECT_LE(e.x, 1.5);
    EXPECT_LE(std::fabs(e.y), 1);
    EXPECT_FALSE(e.returning);
  }
  // The same time gives the same electrons.
  EXPECT_EQ(photo_electrons(cell, 10).size(), forward.size());
  EXPECT_EQ(photo_electrons(cell, 10)[0].x, forward[0].x);

  // Photon energy 4.133 eV less 2.14 eV gives about 1.993 eV, so this is about −1.79 V. The
  // fastest electrons still cross, and slower ones must turn back.
  cell.voltage = -0.9 * photocell_quantities(cell).kineticMax;
  std::vector<PhotoElectron> back = photo_electrons(cell, 10);
  EXPECT_TRUE(std::any_of(back.begin(), back.end(), [](const PhotoElectron& e) { return e.returning; }));

  // No electrons come from a negative time, a metal below its threshold, zero intensity or a time
  // too large to be usable.
  EXPECT_TRUE(photo_electrons(cell, -1).empty());
  EXPECT_TRUE(photo_electrons({Metal::platinum, 400, 1, 3}, 10).empty());
  EXPECT_TRUE(photo_electrons({Metal::caesium, 300, 0, 3}, 10).empty());
  EXPECT_TRUE(photo_electrons(cell, 1e300).empty());

  JsonObject entry;
  // A cell that does not emit still writes both members, so a reader of the frame finds an empty
  // array and not a missing key.
  add_photocell_frame(entry, {Metal::platinum, 400, 1, 3}, 1);
  EXPECT_EQ(entry.str(), R"({"current":0,"electrons":[]})");
}

}  // namespace
}  // namespace lab
