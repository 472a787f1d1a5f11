#pragma once
// Strobe images of a body: its pose at every multiple of an interval along
// its recorded trace, optionally seen from a reference body.
#include <vector>

#include "lab/lab.h"

namespace lab {

// Up to the last 40 images as [x, y, angle, ...], oldest first; empty for a
// bad body index. An interval that is not positive is 0.1 s.
std::vector<double> strobe_images(const Lab& lab, int body, double interval, int referenceBody);

}  // namespace lab
