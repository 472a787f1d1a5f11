#pragma once
// The domain members of the per-frame readout: "circuit" while a circuit
// runs, "gases" (one entry per container), and "optics" when the light moves
// with the bodies, "waves" (one entry per wave object); in review, as the
// recording has them at the review time.
#include "core/json/writer.h"
#include "lab/lab.h"

namespace lab {

void add_domain_frame_members(const Lab& lab, JsonObject& frame);

}  // namespace lab
