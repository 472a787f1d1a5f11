/*
 * Keeps one running simulation per string or tank and brings each to the world clock in whole
 * steps of its own dt. advance finds or rebuilds a state through current, lets catch_up step it
 * within the caps, and finally drops the states of objects no longer present. The lookups read
 * what the last advance left.
 */
#include "domains/waves/runtime.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/support/limits.h"

namespace lab::waves {

namespace {

constexpr double kBackTolerance = 1e-9;  // the world counts as gone back past this
// Lets a step due exactly at t run despite rounding. It must stay below kBackTolerance, or a state
// ending slightly past t would restart.
constexpr double kStepTolerance = 1e-12;

template <typename S>
void catch_up(S& s, double t, int cap, void (*step)(S&)) {
  int steps = 0;
  while (s.time + s.dt <= t + kStepTolerance) {
    // With a cap of 3 and 5 steps due, three run and the clock then jumps to t with the field left
    // as it is, so no backlog carries over.
    if (steps++ == cap) {
      s.time = t;
      return;
    }
    step(s);
  }
}

// The state for `setup`: the current one, or one at rest when there is none,
// it was set up from other values or it is ahead of t.
template <typename S, typename Setup>
S& current(std::map<UniqueID, std::variant<WaveStringState, RippleTankState>>& entries, const UniqueID& id,
           const Setup& setup, double t, S (*build)(const Setup&)) {
  auto found = entries.find(id);
  // Also null when the id now belongs to the other kind, whose state is then replaced.
  S* s = found == entries.end() ? nullptr : std::get_if<S>(&found->second);
  if (!s || !(s->setup == setup) || t + kBackTolerance < s->time || t < 0) {
    auto [it, inserted] = entries.insert_or_assign(id, build(setup));
    s = std::get_if<S>(&it->second);
  }
  return *s;
}

}  // namespace

StepCaps live_step_caps() {
  return {limits::kMaxStringStepsPerAdvance, limits::kMaxTankStepsPerAdvance, std::numeric_limits<std::int64_t>::max()};
}

StepCaps review_step_caps() {
  return {limits::kMaxReviewStringSteps, std::numeric_limits<int>::max(), limits::kMaxReviewTankCellSteps};
}

void WaveRuntime::advance(const std::vector<WaveObject>& waves, double t, StepCaps caps) {
  std::set<UniqueID> present;
  for (const WaveObject& w : waves) {
    if (const auto* setup = std::get_if<WaveString>(&w.kind)) {
      catch_up(current(entries_, w.id, *setup, t, build_string), t, caps.string, step_string);
    } else if (const auto* setup = std::get_if<RippleTank>(&w.kind)) {
      RippleTankState& tank = current(entries_, w.id, *setup, t, build_tank);
      // Whole steps the cell budget allows: 1,000,000 updates over 25,000 cells make 40. A budget
      // below one step gives 0, and the clock just jumps.
      const std::int64_t byWork = caps.tankCellSteps / std::max<std::int64_t>(1, std::int64_t(tank.u.size()));
      catch_up(tank, t, int(std::min<std::int64_t>(caps.tank, byWork)), step_tank);
    } else {
      continue;
    }
    present.insert(w.id);
  }
  std::erase_if(entries_, [&present](const auto& entry) { return !present.count(entry.first); });
}

const WaveStringState* WaveRuntime::string_state(const WaveObject& wave) const {
  const auto found = entries_.find(wave.id);
  return found == entries_.end() ? nullptr : std::get_if<WaveStringState>(&found->second);
}

const RippleTankState* WaveRuntime::tank_state(const WaveObject& wave) const {
  const auto found = entries_.find(wave.id);
  return found == entries_.end() ? nullptr : std::get_if<RippleTankState>(&found->second);
}

}  // namespace lab::waves
