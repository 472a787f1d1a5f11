/*
 * Finds an edit's new bodies by looking up each current identity in a set of views into `before`,
 * in scene order.
 */
#include "lab/made_bodies.h"

#include <unordered_set>

namespace lab {

void remember_made(Lab& lab, const SceneModel& before) {
  std::unordered_set<std::string_view> old;
  for (const BodyModel& b : before.bodies) old.insert(b.id);
  lab.made.clear();
  for (std::size_t i = 0; i < lab.scene.bodies.size(); ++i) {
    if (!old.count(lab.scene.bodies[i].id)) lab.made.push_back(int(i));
  }
}

}  // namespace lab
