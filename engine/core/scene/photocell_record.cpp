/*
 * Finds photocell records inside the raw JSON of wave objects, decodes them into typed values and
 * edits one in place. Reading and editing both go through photocell_of, so a voltage is changed
 * only on a record that decodes without error. The JSON in the scene stays the stored form, and
 * the decoded Photocell is a temporary copy.
 */
#include "core/scene/photocell_record.h"

#include <algorithm>
#include <cmath>

#include "core/json/number_format.h"
#include "core/support/limits.h"

namespace lab {
namespace {

// The photocell payload, {"_0": {…}} under "photocell".
void decode_value(Decoder& d, const Json& j, const std::string& path, Photocell& out) {
  ObjectReader r(d, j, path);
  r.required("metal", out.metal);
  r.required("wavelength", out.wavelength);
  // Written as a negation so that NaN is refused as well. The check is skipped after a failure,
  // when out may not hold a value from the document.
  if (!d.failed() && !(out.wavelength > 0)) d.fail(member_path(path, "wavelength"), "must be greater than 0");
  r.required("intensity", out.intensity);
  if (!d.failed() && (out.intensity < 0 || out.intensity > limits::kMaxPhotocellIntensity)) {
    d.fail(member_path(path, "intensity"), "must be from 0 to " + format_f64(limits::kMaxPhotocellIntensity));
  }
  r.required("voltage", out.voltage);
}

// The payload object of a photocell wave object, or null for other objects.
const Json* photocell_payload(const Json& wave) {
  if (!wave.is_object()) return nullptr;
  auto kind = wave.find("kind");
  if (kind == wave.end() || !kind->is_object() || kind->size() != 1) return nullptr;
  auto cell = kind->find("photocell");
  if (cell == kind->end() || !cell->is_object()) return nullptr;
  auto payload = cell->find("_0");
  return payload == cell->end() ? nullptr : &*payload;
}

}  // namespace

Result<std::optional<Photocell>> photocell_of(const Json& wave, const std::string& path) {
  const Json* payload = photocell_payload(wave);
  // Another kind of wave object is no error: the result is ok and holds an empty optional.
  if (!payload) return std::optional<Photocell>();
  Decoder d;
  Photocell cell;
  decode_value(d, *payload, member_path(path, "kind.photocell._0"), cell);
  if (d.failed()) return Error{d.error()};
  return std::optional<Photocell>(cell);
}

void check_photocells(Decoder& d, const std::vector<Json>& waves, const std::string& path) {
  for (std::size_t i = 0; i < waves.size() && !d.failed(); ++i) {
    auto cell = photocell_of(waves[i], index_path(path, i));
    // The message already names the member's path, so no path is passed here.
    if (!cell.ok()) d.fail("", cell.error());
  }
}

bool set_photocell_voltage(SceneModel& scene, int index, double volts) {
  if (index < 0 || static_cast<std::size_t>(index) >= scene.waves.size() || !std::isfinite(volts)) return false;
  Json& wave = scene.waves[static_cast<std::size_t>(index)];
  auto cell = photocell_of(wave, "");
  if (!cell.ok() || !*cell) return false;
  // The decode above proved that these keys exist, so operator[] adds no members. A request for 80
  // V stores 50.
  wave["kind"]["photocell"]["_0"]["voltage"] = std::clamp(volts, -kPhotocellVoltageLimit, kPhotocellVoltageLimit);
  return true;
}

}  // namespace lab
