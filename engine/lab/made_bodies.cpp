#include "lab/made_bodies.h"

#include <unordered_set>

namespace lab {

std::vector<int> made_bodies(const SceneModel& before, const SceneModel& after) {
  std::unordered_set<std::string_view> old;
  for (const BodyModel& b : before.bodies) old.insert(b.id);
  std::vector<int> made;
  for (std::size_t i = 0; i < after.bodies.size(); ++i) {
    if (!old.count(after.bodies[i].id)) made.push_back(int(i));
  }
  return made;
}

}  // namespace lab
