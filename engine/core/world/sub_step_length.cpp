/*
 * Returns a requested length as given, otherwise counts dynamic bodies: 20 still get the fine
 * step, 21 the coarse one.
 */
#include "core/world/sub_step_length.h"

namespace lab {

double sub_step_length(const SceneModel& scene, std::optional<double> requested) {
  if (requested) return *requested;
  int dynamic = 0;
  for (const BodyModel& b : scene.bodies) dynamic += b.type == BodyType::dynamicBody;
  return dynamic > kMaxDynamicBodiesForFineStep ? kCoarseSubStep : kFineSubStep;
}

}  // namespace lab
