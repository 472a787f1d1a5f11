/*
 * Builds the entries straight from the waves' JSON. The origin and the photocell part are read
 * independently, and one that cannot be read is left out while its entry stays, so positions in
 * the array still match the scene's.
 */
#include "domains/optics/wave_frames.h"

#include <optional>

#include "core/json/writer.h"
#include "core/scene/value_codec.h"
#include "domains/optics/photocell.h"

namespace lab {

namespace {

// [x, y] of the object's "center", when it has a readable one.
std::optional<std::string> origin_of(const Json& wave) {
  if (!wave.is_object()) return std::nullopt;
  const auto center = wave.find("center");
  if (center == wave.end()) return std::nullopt;
  Decoder d;
  Vector2 v;
  // v may be used only after the check of d.failed() below.
  decode_value(d, *center, "center", v);
  if (d.failed()) return std::nullopt;
  return pair_f32(v.x, v.y);
}

}  // namespace

std::string wave_frames_json(const std::vector<Json>& waves, double time) {
  return json_array(waves, [time](const Json& wave) {
    JsonObject entry;
    if (auto origin = origin_of(wave)) entry.raw("origin", *origin);
    auto cell = photocell_of(wave, "");
    if (cell.ok() && *cell) add_photocell_frame(entry, **cell, time);
    return entry.str();
  });
}

}  // namespace lab
