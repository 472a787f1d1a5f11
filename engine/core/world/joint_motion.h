#pragma once
// The motion readings of a joint snapshot that depend on its kind: how fast
// it slides, what its motor delivers, and the tension along a line joint.
// They are taken after the anchors and the reaction forces, from those.
#include "core/world/adapter.h"
#include "core/world/snapshot.h"

namespace lab {

void take_joint_motion(const JointRecord& record, float inverseStep, JointSnapshot& js);

}  // namespace lab
