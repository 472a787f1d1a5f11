#pragma once
// Photogates: the light detectors of the optics bench, logged at every
// recording. A gate records when its light is interrupted and how long each
// interruption lasted, for timing a pendulum through a beam or a cart
// through a gate.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/scene/model.h"

namespace lab {

struct Photogate {
  bool lit = false;                 // at the last recording
  std::size_t interruptions = 0;    // every cut so far
  std::vector<double> cuts;         // times the light was cut (thinned past the cap)
  std::vector<double> darkSpells;   // lengths of the interruptions that ended (thinned likewise)
  bool started = false;
  double lastTime = 0;
};

struct PhotogateLog {
  std::map<UniqueID, Photogate> gates;  // by detector id
};

bool has_detector(const SceneModel& scene);

// One recording at time t: `lit` holds the ids of the detectors the light reached.
void log_photogates(PhotogateLog& log, const SceneModel& scene, double t, const std::set<UniqueID>& lit);

// lab_lab_readings(3, index): {"lit", "rows"} of the detector at `index` of
// the scene's optics; {"rows":[]} for any other element or index.
std::string photogate_readings_json(const PhotogateLog& log, const SceneModel& scene, int index);

}  // namespace lab
