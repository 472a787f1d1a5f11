/*
 * Switches the readouts between the live waves and a review copy; follow_review has to run after
 * the review time changes, or tank_field reads the copy in its old state.
 */
#include "lab/shown_waves.h"

#include <algorithm>

namespace lab {

const waves::WaveRuntime& shown_waves(const Lab& lab) {
  return lab.recording.reviewTime ? lab.reviewWaves : lab.objects.waves;
}

void follow_review(Lab& lab) {
  if (!lab.recording.reviewTime) {
    lab.reviewWaves.clear();
    return;
  }
  const double live = lab.snapshot ? lab.snapshot->physicsTime : 0;
  // A review time of 5 with the live world at 3 advances the copy to 3.
  lab.reviewWaves.advance(lab.scene.waves, std::min(*lab.recording.reviewTime, live), waves::review_step_caps());
}

std::vector<double> tank_field(const Lab& lab, int index) {
  if (index < 0 || std::size_t(index) >= lab.scene.waves.size()) return {};
  const waves::RippleTankState* tank = shown_waves(lab).tank_state(lab.scene.waves[std::size_t(index)]);
  if (!tank) return {};
  return std::vector<double>(tank->u.begin(), tank->u.end());
}

}  // namespace lab
