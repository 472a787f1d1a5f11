#pragma once
// Problems in a freshly built world that do not stop it: bodies that start
// inside each other, rods whose ends are not their length apart, ropes too
// short for their ends.
#include "core/world/adapter.h"

namespace lab {

// Fills adapter.loadIssues, overlaps first, then joints in scene order.
void find_setup_issues(Box2DAdapter& adapter);

}  // namespace lab
