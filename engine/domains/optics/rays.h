#pragma once
// The rays a source emits: its geometric rays, each once per colour line.
#include <cstddef>
#include <vector>

#include "core/scene/optics_element.h"
#include "domains/optics/spectra.h"
#include "domains/optics/vec.h"

namespace lab::optics {

struct Ray {
  V2 origin;
  V2 direction;  // unit
  double wavelength = 589;
  double intensity = 1;
};

// The colour lines of a source with the intensity each of its rays carries.
std::vector<SpectralLine> source_lines(const OpticalElement& source);

// Appends the source's rays, ray by ray and line by line within each ray,
// until `out` holds `cap` rays. Rays too faint to draw are left out.
void append_source_rays(const OpticalElement& source, std::vector<Ray>& out, std::size_t cap);

}  // namespace lab::optics
