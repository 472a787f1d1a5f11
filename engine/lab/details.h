#pragma once
// The detail view of a body and the field probe, at the moment the page shows.
#include <string>

#include "lab/lab.h"

namespace lab {

// lab_details: 0 and the details JSON in `json`; 1 and "{}" for a body
// index outside the scene.
int body_details_reply(const Lab& lab, int body, std::string& json);

// lab_probe: the probe JSON at a point in metres.
std::string probe_reply(const Lab& lab, double x, double y);

}  // namespace lab
