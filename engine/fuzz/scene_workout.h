#pragma once
// One run of a scene document through the whole engine, as the page drives
// it: open, a few ticks, every readout, review and back, and the saved
// document opened again. Shared by the scene fuzz target and the table of
// hostile documents in the tests, so that a reproducer runs the same calls.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/forces/orbits.h"
#include "core/json/parse.h"
#include "lab/apply_scene.h"
#include "lab/domain_readings.h"
#include "lab/details.h"
#include "lab/domain_series.h"
#include "lab/instruments.h"
#include "lab/lab.h"
#include "lab/readouts/arrows.h"
#include "lab/readouts/energy_readout.h"
#include "lab/readouts/frame.h"
#include "lab/readouts/motion_bounds.h"
#include "core/readouts/quantities.h"
#include "lab/readouts/series.h"
#include "lab/readouts/shown_state.h"
#include "lab/readouts/strobe.h"
#include "core/scene/document.h"
#include "lab/lab_clock.h"
#include "lab/measures.h"
#include "lab/shown_waves.h"
#include "lab/sound_cues.h"

namespace lab {

struct Workout {
  Status status = kUndecodable;
  std::string opened;  // the result text of the open
  std::string fault;  // the first promise the engine broke; empty when none
};

namespace workout_detail {

inline constexpr int kTicks = 20;

inline void check_json(Workout& w, std::string_view what, const std::string& json) {
  if (!w.fault.empty()) return;
  if (!parse_json(json).ok()) w.fault = std::string(what) + " is not JSON: " + json.substr(0, 200);
}

inline void check_no_infinity(Workout& w, std::string_view what, const std::vector<double>& values) {
  if (!w.fault.empty()) return;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (std::isinf(values[i])) {
      w.fault = std::string(what) + " holds an infinity at " + std::to_string(i);
      return;
    }
  }
}

inline void read_everything(Lab& lab, Workout& w) {
  const std::vector<double>& state = fill_state(lab);
  check_no_infinity(w, "state", state);
  // A world that was built has its energies.
  if (w.fault.empty() && w.status == kApplied && !(std::isfinite(state[1]) && std::isfinite(state[2]))) {
    w.fault = "the scene energies are not finite";
  }
  check_json(w, "setup issues", setup_issues(lab));
  check_json(w, "frame", frame_json(lab));
  check_json(w, "arrows", arrows_json(lab, true));
  check_json(w, "orbits", orbits_json(lab.adapter.get()));
  check_no_infinity(w, "energy", energy_readout(lab));
  check_no_infinity(w, "body energies", body_energies(lab));
  const int bodies = int(lab.scene.bodies.size());
  for (int b = 0; b < bodies && b < 3; ++b) {
    check_no_infinity(w, "series", body_series(lab, b, kTime, kPosY, 0));
    check_no_infinity(w, "series", body_series(lab, b, kPosX, kVelY, 1));
    check_no_infinity(w, "series", body_series(lab, b, kVoltageV, kQuantityCount - 1, 0));
    check_no_infinity(w, "path", body_path(lab, b, 0));
    check_no_infinity(w, "strobe", strobe_images(lab, b, 0.05, bodies - 1 - b));
  }
  check_no_infinity(w, "point series", point_series(lab, 0, kTime, kVelX, 0));
  check_no_infinity(w, "circuit series", circuit_part_series(lab, 0, kTime, kCurrentI, 0));
  check_no_infinity(w, "gas series", gas_container_series(lab, 0, kTime, kTemperatureT, 0));
  for (int kind = 0; kind < 4; ++kind) check_json(w, "readings", domain_readings_json(lab, kind, 0));
  for (int i = 0; i < int(lab.scene.waves.size()) && i < 4; ++i) {
    check_json(w, "wave readings", domain_readings_json(lab, 2, i));
    check_json(w, "sounds", take_sounds_json(lab, 2, i, 0));
    check_no_infinity(w, "tank", tank_field(lab, i));
  }
  check_json(w, "instruments", instruments_reply(lab, -1));
  check_json(w, "recorded instruments", instruments_reply(lab, 0.05));
  check_json(w, "measures", measures_reply(lab));
  check_json(w, "probe", probe_reply(lab, 0, 0));
  std::string details;
  for (int b = 0; b < bodies && b < 3; ++b) {
    body_details_reply(lab, b, details);
    check_json(w, "details", details);
  }
}

// Every control turned to the middle of its range, into the running world.
inline void turn_controls(Lab& lab) {
  for (std::size_t c = 0; c < lab.scene.controls.size() && c < 3; ++c) {
    const ControlModel& control = lab.scene.controls[c];
    set_control(lab, int(c), 0.5 * (double(control.minimum) + control.maximum), true);
  }
}

}  // namespace workout_detail

inline Workout work_out_scene(Lab& lab, std::string_view text) {
  using namespace workout_detail;
  Workout w;
  w.status = open_scene(lab, text);
  w.opened.assign(lab.result.begin(), lab.result.end());
  if (w.status == kUndecodable) return w;
  if (w.status != kApplied && w.status != kWorldError) {
    w.fault = "open gave status " + std::to_string(int(w.status));
    return w;
  }
  if (w.status == kApplied) check_json(w, "scene description", w.opened);
  // Before any tick the bounds come from an off-screen run of a copy.
  check_json(w, "motion bounds", motion_bounds_json(lab, 0.25));
  read_everything(lab, w);
  for (int i = 0; i < kTicks; ++i) {
    step(lab, 1);
    if (i == kTicks / 2) {
      toggle_circuit_switch(lab, 0);
      turn_controls(lab);
    }
  }
  read_everything(lab, w);
  check_json(w, "motion bounds", motion_bounds_json(lab, 0.25));
  (void)samples_until(lab, 0.05);
  review(lab, 0.05);
  read_everything(lab, w);
  review(lab, -1);
  read_everything(lab, w);

  // What the engine saves it must open again, and save the same way.
  const std::string saved = encode_scene(lab.scene);
  check_json(w, "scene json", saved);
  Lab again;
  const Status reopened = open_scene(again, saved);
  if (w.fault.empty() && reopened == kUndecodable) {
    w.fault = "the saved scene does not open: " + std::string(again.result.begin(), again.result.end());
  } else if (w.fault.empty() && reopened != w.status) {
    w.fault = "the saved scene opens with status " + std::to_string(int(reopened)) + " instead of " +
              std::to_string(int(w.status));
  } else if (w.fault.empty() && encode_scene(again.scene) != saved) {
    w.fault = "the saved scene changes when opened and saved again";
  }
  return w;
}

}  // namespace lab
