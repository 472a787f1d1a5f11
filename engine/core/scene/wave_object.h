#pragma once
// The wave objects of the document (member "waves"): a string, a ripple
// tank, a Doppler set-up or a photocell, each placed by a centre and an
// angle. A local point (x, y) lies at center + rotation(angle)·(x, y).
// Lengths are metres, speeds m/s, frequencies Hz, damping 1/s.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/json/reader.h"
#include "core/scene/photocell_record.h"
#include "core/scene/values.h"

namespace lab {

struct WaveString {
  enum class Left { pulse, oscillator, fixed };
  enum class Right { fixed, free, open };

  double length = 6;
  double speed = 2;
  double damping = 0;
  Left left = Left::pulse;
  Right right = Right::fixed;
  double amplitude = 0.4;
  double frequency = 1;
  double rightPulse = 0;        // amplitude of a pulse sent from the right end; 0 sends none
  std::optional<double> probe;  // along the string from its left end
  std::optional<bool> marksNodes;

  bool operator==(const WaveString&) const = default;
};

struct RippleTank {
  enum class Barrier { none, singleSlit, doubleSlit };

  double width = 8;
  double height = 5;
  double speed = 1;
  double frequency = 1.5;
  double amplitude = 1;
  int sources = 2;  // 0 a plane wave, 1 or 2 point sources; others none
  double sourceSeparation = 1.2;
  Barrier barrier = Barrier::none;
  double barrierX = 2.5;  // from the tank's left edge
  double slitWidth = 0.3;
  double slitSeparation = 1;
  std::optional<Vector2> probe;  // local
  std::optional<bool> marksInterference;

  bool operator==(const RippleTank&) const = default;
};

struct DopplerSetup {
  double waveSpeed = 3;
  double frequency = 2;
  double sourceSpeed = 1.2;
  double length = 12;  // of the track
  double listenerOffset = 1.5;
  // [distance along the track from its start, offset]; used when it holds two.
  std::optional<std::vector<std::array<double, 2>>> listenersFromStart;

  bool operator==(const DopplerSetup&) const = default;
};

using WaveKind = std::variant<WaveString, RippleTank, DopplerSetup, Photocell>;

struct WaveObject {
  UniqueID id;
  std::string name;
  WaveKind kind;
  Vector2 center;
  double angle = 0;  // radians
};

template <>
struct EnumTexts<WaveString::Left> {
  static constexpr std::pair<WaveString::Left, std::string_view> cases[] = {
      {WaveString::Left::pulse, "One Pulse"}, {WaveString::Left::oscillator, "Oscillator"},
      {WaveString::Left::fixed, "Fixed"}};
};

template <>
struct EnumTexts<WaveString::Right> {
  static constexpr std::pair<WaveString::Right, std::string_view> cases[] = {
      {WaveString::Right::fixed, "Fixed"}, {WaveString::Right::free, "Free"}, {WaveString::Right::open, "No Reflection"}};
};

template <>
struct EnumTexts<RippleTank::Barrier> {
  static constexpr std::pair<RippleTank::Barrier, std::string_view> cases[] = {
      {RippleTank::Barrier::none, "No Wall"}, {RippleTank::Barrier::singleSlit, "Single Slit"},
      {RippleTank::Barrier::doubleSlit, "Double Slit"}};
};

// The kinds a user adds, by title in this order: "String", "Ripple Tank",
// "Doppler Effect", "Photoelectric Effect".
enum class StandardWaveKind { string, tank, doppler, photocell };

template <>
struct EnumTexts<StandardWaveKind> {
  static constexpr std::pair<StandardWaveKind, std::string_view> cases[] = {
      {StandardWaveKind::string, "String"}, {StandardWaveKind::tank, "Ripple Tank"},
      {StandardWaveKind::doppler, "Doppler Effect"}, {StandardWaveKind::photocell, "Photoelectric Effect"}};
};

// A new object of `kind` at `at`: its defaults, angle 0, its title (in the
// page's language) as its name.
WaveObject new_wave_object(StandardWaveKind kind, UniqueID id, Vector2 at);

// The tank's rows of cells: max(10, round(height / (width / 200))).
int tank_rows(const RippleTank& tank);

// The wave objects of a document, refused (with the path of the value) when
// one is unusable: a size of 0 or less, a negative damping, a grid, an
// amplitude or a frequency past its cap, or more objects or tanks than a
// scene may hold.
void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<WaveObject>& out);
std::string encode_value(const WaveObject& wave);

struct SceneModel;

// lab_photocell_voltage: sets the voltage of the photocell at `index` of the
// scene's wave objects, clamped to ±50 V. False, and nothing changes, for a
// bad index, another kind of object or a non-finite value.
bool set_photocell_voltage(SceneModel& scene, int index, double volts);

}  // namespace lab
