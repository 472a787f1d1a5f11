/*
 * Queues clicks from the live snapshot's impacts and drains them into the reply; between two calls
 * of take_sounds_json they collect in the lab.
 */
#include "lab/sound_cues.h"

#include "core/json/writer.h"
#include "core/world/units.h"
#include "lab/readouts/shown_state.h"

namespace lab {

void queue_impact_clicks(Lab& lab) {
  if (!lab.snapshot || !lab.adapter) return;
  const Scale& scale = lab.adapter->scale;
  const waves::ClickUnits units{scale.unit(dim::velocity), scale.unit(dim::mass)};
  waves::queue_clicks(*lab.snapshot, units, lab.cues, lab.clicks);
}

std::string take_sounds_json(Lab& lab, int target, int wave, int listener) {
  JsonObject o;
  o.raw("clicks", json_array(lab.clicks, [](const waves::Click& c) {
    return JsonObject().f64("pitch", c.pitch).f64("volume", c.volume).str();
  }));
  // Cleared once the reply holds them, so a click is not handed out twice.
  lab.clicks.clear();
  if ((target == 1 || target == 2) && wave >= 0 && std::size_t(wave) < lab.scene.waves.size()) {
    // Uses the shown time, so in review the tone follows the review time.
    o.f64("tone", waves::tone_pitch(lab.scene.waves[std::size_t(wave)], waves::ToneTarget(target), listener,
                                    shown_time(lab)));
  }
  return o.str();
}

}  // namespace lab
