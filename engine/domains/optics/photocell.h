#pragma once
// The photoelectric cell: light of one wavelength on a metal cathode, an
// anode at a voltage, and the photo-current, readings and electrons that
// follow. The cell's record, among the scene's wave objects, is in
// core/scene/photocell_record.h.
#include <string>
#include <vector>

#include "core/json/writer.h"
#include "core/scene/photocell_record.h"

namespace lab {

// Work function of the metal, eV.
double work_function(Metal metal);

struct PhotocellQuantities {
  double photonEnergy = 0;   // hf, eV
  double workFunction = 0;   // φ, eV
  bool emitting = false;     // hf > φ and there is light
  double kineticMax = 0;     // K_max = eV₀, eV
  double saturation = 0;     // A
  double frequency = 0;      // 10¹⁵ Hz
  double thresholdFrequency = 0;   // 10¹⁵ Hz
  double thresholdWavelength = 0;  // nm
};

PhotocellQuantities photocell_quantities(const Photocell& cell);

// Photo-current at anode voltage `u`, amperes.
double photo_current(const Photocell& cell, double u);

// The cell's lab readings: {"photo", "rows"}.
std::string photocell_readings_json(const Photocell& cell);

struct PhotoElectron {
  double x = 0;  // cathode at −1.5, anode at +1.5
  double y = 0;
  bool returning = false;
};

// The electrons in flight at world time `time`.
std::vector<PhotoElectron> photo_electrons(const Photocell& cell, double time);

// The cell's part of its frame entry: "electrons" (x, y, returning, in the
// cell's own frame) and "current" at world time `time`.
void add_photocell_frame(JsonObject& entry, const Photocell& cell, double time);

}  // namespace lab
