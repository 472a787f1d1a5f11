// Reading, checking and writing wave objects. Each record's members are
// listed once (members() below); the reader and the writer both walk that
// list, so the two directions cannot drift apart.
#include "core/scene/wave_object.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>

#include "core/json/number_format.h"
#include "core/scene/model.h"
#include "core/json/writer.h"
#include "core/scene/value_codec.h"
#include "core/support/limits.h"
#include "core/support/translate.h"

namespace lab {

namespace {

// Turns the document's wave objects into records and back, and builds or edits single objects for
// the page. Decoding goes from the array to each object, then to its one-key kind wrapper and the
// payload inside, which is range-checked before it replaces the object's kind. Encoding takes the
// same route outward, with std::visit picking the payload's list. Errors collect in the shared
// Decoder, so a decoded value is meant for use only while that has not failed.
template <typename S, typename R>
concept RecordOf = std::same_as<std::remove_const_t<S>, R>;

// The strings are the stored document's keys, so changing one changes the format. Their order is
// the order of writing. S is const when writing and mutable when reading, which is why the
// constraint strips const.
template <typename V, RecordOf<WaveString> S>
void members(V& v, S& s) {
  v("length", s.length);
  v("speed", s.speed);
  v("damping", s.damping);
  v("left", s.left);
  v("right", s.right);
  v("amplitude", s.amplitude);
  v("frequency", s.frequency);
  v("rightPulse", s.rightPulse);
  v("probe", s.probe);
  v("marksNodes", s.marksNodes);
}

template <typename V, RecordOf<RippleTank> S>
void members(V& v, S& s) {
  v("width", s.width);
  v("height", s.height);
  v("speed", s.speed);
  v("frequency", s.frequency);
  v("amplitude", s.amplitude);
  v("sources", s.sources);
  v("sourceSeparation", s.sourceSeparation);
  v("barrier", s.barrier);
  v("barrierX", s.barrierX);
  v("slitWidth", s.slitWidth);
  v("slitSeparation", s.slitSeparation);
  v("probe", s.probe);
  v("marksInterference", s.marksInterference);
}

template <typename V, RecordOf<DopplerSetup> S>
void members(V& v, S& s) {
  v("waveSpeed", s.waveSpeed);
  v("frequency", s.frequency);
  v("sourceSpeed", s.sourceSpeed);
  v("length", s.length);
  v("listenerOffset", s.listenerOffset);
  v("listenersFromStart", s.listenersFromStart);
}

template <typename V, RecordOf<Photocell> S>
void members(V& v, S& s) {
  v("metal", s.metal);
  v("wavelength", s.wavelength);
  v("intensity", s.intensity);
  v("voltage", s.voltage);
}

// The "kind" entry leads both walks into the variant: reading reaches the WaveKind decoder, and
// writing reaches encode_value(const WaveKind&).
template <typename V, RecordOf<WaveObject> S>
void members(V& v, S& s) {
  v("id", s.id);
  v("name", s.name);
  v("kind", s.kind);
  v("center", s.center);
  v("angle", s.angle);
}

// Optional members are read when present; every other member is required.
struct MemberReader {
  ObjectReader& r;
  template <typename T>
  void operator()(std::string_view key, T& out) {
    r.required(key, out);
  }
  // Overload resolution prefers this more specialised template for std::optional members, so
  // declaring a field optional is all it takes to make its key optional.
  template <typename T>
  void operator()(std::string_view key, std::optional<T>& out) {
    r.optional(key, out);
  }
};

// Declared ahead because the calls are mutual: MemberWriter encodes a kind through this function,
// which in turn writes the payload with a MemberWriter.
std::string encode_value(const WaveKind& kind);

struct MemberWriter {
  JsonObject& o;
  void operator()(std::string_view key, double v) { o.f64(key, v); }
  void operator()(std::string_view key, int v) { o.integer(key, v); }
  void operator()(std::string_view key, bool v) { o.boolean(key, v); }
  void operator()(std::string_view key, const std::string& v) { o.text(key, v); }
  void operator()(std::string_view key, const Vector2& v) { o.raw(key, lab::encode_value(v)); }
  void operator()(std::string_view key, const WaveKind& v) { o.raw(key, encode_value(v)); }
  void operator()(std::string_view key, const std::vector<std::array<double, 2>>& points) {
    o.raw(key, json_array(points, [](const std::array<double, 2>& p) {
      std::string pair = "[";
      append_f64(pair, p[0]);
      pair.push_back(',');
      append_f64(pair, p[1]);
      return pair + "]";
    }));
  }
  template <TextEnum E>
  void operator()(std::string_view key, E v) {
    o.text(key, enum_text(v));
  }
  // An empty optional writes no key at all, matching what the reader accepts. A set one is
  // dispatched again by its inner type, so an optional<bool> ends in the bool overload.
  template <typename T>
  void operator()(std::string_view key, const std::optional<T>& v) {
    if (v) (*this)(key, *v);
  }
};

template <typename R>
std::string write_members(const R& record) {
  JsonObject o;
  MemberWriter w{o};
  members(w, record);
  return o.str();
}

// The first value that makes a payload unusable, with the reason.
struct Problem {
  // Empty means the payload is usable. Otherwise it is one of the payload's document keys, which
  // read_payload appends to the path.
  std::string key;
  std::string message;
};

std::string at_most(double cap) { return "must be at most " + format_f64(cap); }

Problem source_problem(double amplitude, double frequency) {
  // The sign is free, so the magnitude is compared: -2e6 is refused just as 2e6 is.
  if (std::fabs(amplitude) > limits::kMaxWaveAmplitude) return {"amplitude", at_most(limits::kMaxWaveAmplitude)};
  if (frequency > limits::kMaxWaveFrequency) return {"frequency", at_most(limits::kMaxWaveFrequency) + " Hz"};
  return {};
}

Problem problem(const WaveString& s) {
  // Written as a negated comparison so that NaN fails too; `s.length <= 0` would let it through.
  if (!(s.length > 0)) return {"length", "must be greater than 0"};
  // A negative damping feeds the wave at every step until it overflows.
  if (s.damping < 0) return {"damping", "must be at least 0"};
  if (std::fabs(s.rightPulse) > limits::kMaxWaveAmplitude) return {"rightPulse", at_most(limits::kMaxWaveAmplitude)};
  return source_problem(s.amplitude, s.frequency);
}

Problem problem(const RippleTank& t) {
  if (!(t.width > 0)) return {"width", "must be greater than 0"};
  if (!(t.height > 0)) return {"height", "must be greater than 0"};
  // Cells are square with side width / 200. At width 8 the side is 0.04, so height 40 gives 1000
  // rows and passes, while height 41 gives 1025 and is refused. The width check above must come
  // first, since this divides by it. Keep the formula in step with tank_rows().
  if (std::round(t.height / (t.width / 200)) > limits::kMaxTankRows) {
    return {"height", "must be at most " + format_f64(limits::kMaxTankRows / 200.0) +
                          " times the width (the grid has at most " + std::to_string(limits::kMaxTankRows) + " rows)"};
  }
  return source_problem(t.amplitude, t.frequency);
}

Problem problem(const DopplerSetup& s) {
  if (s.frequency > limits::kMaxWaveFrequency) return {"frequency", at_most(limits::kMaxWaveFrequency) + " Hz"};
  return {};
}

Problem problem(const Photocell& c) {
  if (!(c.wavelength > 0)) return {"wavelength", "must be greater than 0"};
  if (c.intensity < 0 || c.intensity > limits::kMaxPhotocellIntensity) {
    return {"intensity", "must be from 0 to " + format_f64(limits::kMaxPhotocellIntensity)};
  }
  return {};
}

// Decodes into a local payload that starts from the record's defaults, so `out` keeps its old
// value when a member is bad or a check fails.
template <typename P>
void read_payload(Decoder& d, const Json& j, const std::string& path, WaveKind& out) {
  P payload;
  ObjectReader r(d, j, path);
  MemberReader reader{r};
  members(reader, payload);
  // Checks run only on a completely read payload; otherwise they would judge defaults left in
  // members that were never read.
  if (d.failed()) return;
  const Problem p = problem(payload);
  if (!p.key.empty()) return d.fail(member_path(path, p.key), p.message);
  out = std::move(payload);
}

// The case key of each kind, in the order of the variant.
constexpr std::string_view kKindKeys[] = {"string", "tank", "doppler", "photocell"};
// This catches a missing or surplus key but not a wrong order. Encoding indexes the keys by the
// variant's index, and decoding pairs each position with a type by hand, so a new kind needs
// changes in all three places.
static_assert(std::size(kKindKeys) == std::variant_size_v<WaveKind>);

// Wraps from the inside out: a RippleTank has index 1 and becomes {"tank":{"_0":{...}}}.
std::string encode_value(const WaveKind& kind) {
  const std::string payload = std::visit([](const auto& p) { return write_members(p); }, kind);
  const std::string inner = JsonObject().raw("_0", payload).str();
  return JsonObject().raw(kKindKeys[kind.index()], inner).str();
}

int count_tanks(const std::vector<WaveObject>& waves) {
  int n = 0;
  for (const WaveObject& w : waves) n += std::holds_alternative<RippleTank>(w.kind) ? 1 : 0;
  return n;
}

}  // namespace

// Two numbers [a, b], as the listeners of a Doppler set-up are stored.
void decode_value(Decoder& d, const Json& j, const std::string& path, std::array<double, 2>& out) {
  if (d.failed()) return;
  if (!j.is_array() || j.size() != 2) return d.fail(path, "expected an array of two numbers");
  decode_value(d, j[0], index_path(path, 0), out[0]);
  decode_value(d, j[1], index_path(path, 1), out[1]);
}

// {"<case>": {"_0": {payload}}}.
void decode_value(Decoder& d, const Json& j, const std::string& path, WaveKind& out) {
  std::string key;
  const Json* wrapped = nullptr;
  if (!read_one_key(d, j, path, key, wrapped)) return;
  const std::string casePath = member_path(path, key);
  ObjectReader c(d, *wrapped, casePath);
  const Json* payload = c.find("_0");
  // The test of c.failed() keeps an earlier error from being replaced by a misleading "missing
  // required member".
  if (!c.failed() && !payload) return d.fail(member_path(casePath, "_0"), "missing required member");
  if (d.failed()) return;
  const std::string payloadPath = member_path(casePath, "_0");
  if (key == kKindKeys[0]) return read_payload<WaveString>(d, *payload, payloadPath, out);
  if (key == kKindKeys[1]) return read_payload<RippleTank>(d, *payload, payloadPath, out);
  if (key == kKindKeys[2]) return read_payload<DopplerSetup>(d, *payload, payloadPath, out);
  if (key == kKindKeys[3]) return read_payload<Photocell>(d, *payload, payloadPath, out);
  // Reached only when no key matched. The payload is looked up first, so an unknown case without
  // "_0" is reported as a missing member instead.
  fail_unknown_case(d, path, key, {std::begin(kKindKeys), std::end(kKindKeys)});
}

void decode_value(Decoder& d, const Json& j, const std::string& path, WaveObject& out) {
  ObjectReader r(d, j, path);
  MemberReader reader{r};
  members(reader, out);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<WaveObject>& out) {
  if (d.failed()) return;
  if (!j.is_array()) return d.fail(path, "expected an array");
  // Refused before the assign below, so an oversized array never drives the allocation.
  if (j.size() > limits::kMaxWaveObjects) {
    return d.fail(path, "more than " + std::to_string(limits::kMaxWaveObjects) + " wave objects");
  }
  // Drops whatever the vector held. The loop stops at the first failure, leaving the later
  // elements as defaults.
  out.assign(j.size(), WaveObject{});
  for (std::size_t i = 0; i < j.size() && !d.failed(); ++i) decode_value(d, j[i], index_path(path, i), out[i]);
  // Tanks can be counted only now, because an object's type is known once its kind has been
  // decoded.
  if (!d.failed() && count_tanks(out) > static_cast<int>(limits::kMaxRippleTanks)) {
    d.fail(path, "more than " + std::to_string(limits::kMaxRippleTanks) + " ripple tanks");
  }
}

std::string encode_value(const WaveObject& wave) { return write_members(wave); }

// The payload is its record's defaults and does not pass through problem(), so those defaults must
// themselves stay within the limits.
WaveObject new_wave_object(StandardWaveKind kind, UniqueID id, Vector2 at) {
  WaveObject w;
  w.id = std::move(id);
  w.name = tr(enum_text(kind));
  w.center = at;
  switch (kind) {
    case StandardWaveKind::string: w.kind = WaveString{}; break;
    case StandardWaveKind::tank: w.kind = RippleTank{}; break;
    case StandardWaveKind::doppler: w.kind = DopplerSetup{}; break;
    case StandardWaveKind::photocell: w.kind = Photocell{}; break;
  }
  return w;
}

bool set_photocell_voltage(SceneModel& scene, int index, double volts) {
  // Non-finite volts are turned away here because std::clamp would pass NaN straight through, and
  // would turn infinity into the limit.
  if (index < 0 || static_cast<std::size_t>(index) >= scene.waves.size() || !std::isfinite(volts)) return false;
  // get_if yields null when the object holds another kind, which is how a string or tank at this
  // index is told apart.
  auto* cell = std::get_if<Photocell>(&scene.waves[static_cast<std::size_t>(index)].kind);
  if (!cell) return false;
  // A value outside the range is still a success: 80 is stored as 50, and the call returns true.
  cell->voltage = std::clamp(volts, -kPhotocellVoltageLimit, kPhotocellVoltageLimit);
  return true;
}

// The default 8 by 5 tank has cells of 0.04 and so 125 rows; at height 0.2 it would be 5, raised
// to 10. The negated test also sends NaN to 10, and the cast happens only below the cap, where the
// value fits an int.
int tank_rows(const RippleTank& tank) {
  const double rows = std::round(tank.height / (tank.width / 200));
  // Documents are refused past the cap; the clamp keeps any other value safe to convert.
  if (!(rows > 10)) return 10;
  return rows < limits::kMaxTankRows ? static_cast<int>(rows) : limits::kMaxTankRows;
}

}  // namespace lab
