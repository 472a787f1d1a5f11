#pragma once
// The lab-level calls over the world runtime: stepping, the frame divisor,
// the state vector and the set-up issues.
#include <optional>
#include <string>

#include "lab/lab.h"

namespace lab {

// Advances by up to n ticks, taking a snapshot after each; true when a stop
// condition fired during the call (its remaining ticks are skipped), and in
// every call once a world error has stopped the run (run_error).
bool step(Lab& lab, int ticks);

// Takes the world's snapshot as the lab's latest. The one before stays as
// the history and other holders have it.
void take_live_snapshot(Lab& lab);

// The world error that stopped the run, or none.
const std::optional<std::string>& run_error(const Lab& lab);

// 4 when `divisor` is 4, else 1.
void set_frame_divisor(Lab& lab, int divisor);

// Fills lab.state from the current snapshot and returns it.
const std::vector<double>& fill_state(Lab& lab);

std::string setup_issues(const Lab& lab);

}  // namespace lab
