#pragma once
// The per-frame readout of the domain objects (circuit, gases, optics,
// waves) at the time shown; each domain runtime adds its own member.
#include <string>

#include "lab/lab.h"

namespace lab {

std::string frame_json(const Lab& lab);

}  // namespace lab
