/*
 * Flattens a snapshot into one array of doubles with a fixed place for each body and joint. Places
 * come from the layout's id maps, not from snapshot order, so a body missing from the snapshot
 * leaves its entries NaN and shifts nothing.
 */
#include "core/world/state_vector.h"

#include <limits>

namespace lab {

void fill_state_vector(std::vector<double>& out, const StateLayout& l, const PhysicsSnapshot* s) {
  const std::size_t B = static_cast<std::size_t>(l.bodies), J = static_cast<std::size_t>(l.joints);
  // With B = 2 and J = 1 the length is 6 + 12 + 4 = 22: bodies start at 6 and 12, the joint at 18.
  out.assign(6 + 6 * B + 4 * J, std::numeric_limits<double>::quiet_NaN());
  out[4] = double(B);
  out[5] = double(J);
  if (!s) return;
  out[0] = s->physicsTime;
  // Entries 1 to 3, the scene energies, are filled by the lab from the readouts.
  for (const BodySnapshot& b : s->bodies) {
    // The maps are dereferenced without a check, so they must be set whenever the snapshot holds
    // bodies or joints. Unknown ids and indices outside the layout are skipped.
    auto it = l.bodyIndex->find(b.id);
    if (it == l.bodyIndex->end() || it->second < 0 || std::size_t(it->second) >= B) continue;
    double* v = &out[6 + 6 * std::size_t(it->second)];
    v[0] = b.position.x;
    v[1] = b.position.y;
    v[2] = b.angle;
    v[3] = b.velocity.x;
    v[4] = b.velocity.y;
    v[5] = b.angularVelocity;
  }
  for (const JointSnapshot& j : s->joints) {
    auto it = l.jointIndex->find(j.id);
    if (it == l.jointIndex->end() || it->second < 0 || std::size_t(it->second) >= J) continue;
    double* v = &out[6 + 6 * B + 4 * std::size_t(it->second)];
    v[0] = j.anchorA.x;
    v[1] = j.anchorA.y;
    v[2] = j.anchorB.x;
    v[3] = j.anchorB.y;
  }
}

}  // namespace lab
