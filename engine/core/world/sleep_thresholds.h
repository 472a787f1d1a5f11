#pragma once
// Box2D lets a body fall asleep once it has moved slower than 0.01 m/s and
// 2°/s for 0.5 s, in the units it is given: in a scene with a unit scale,
// scene units. A ball falling millimetres per millisecond would hang asleep
// in mid-air. The thresholds are converted to scene units once, when the
// world is built; where they are stricter than Box2D's own, the engine holds
// a body's sleep off until it has been slow by them for long enough.
// (Where Box2D's are the stricter, bodies stay awake a little longer than
// in SI, which changes nothing they do.)
#include <vector>

#include "core/world/units.h"

namespace lab {

struct Box2DAdapter;

struct SleepThresholds {
  float linear = 0;   // speed, scene units
  float angular = 0;  // rad per scene time unit
  double wait = 0;    // scene time units a body must stay slow beyond Box2D's own wait
  bool held = false;  // whether the engine holds sleep off at all
};

SleepThresholds sleep_thresholds(const Scale& scale);

// Before each world step: lets each body sleep only once it has been slow
// by the converted thresholds for long enough.
void hold_off_sleep(Box2DAdapter& a);

}  // namespace lab
