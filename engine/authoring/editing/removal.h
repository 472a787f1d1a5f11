#pragma once
// Removing bodies and connections with everything that refers to them, so
// that no reference of the document points at an identity that is gone.
// The scene description numbers bodies and joints afresh from the lists.
#include <cstddef>
#include <vector>

#include "core/scene/model.h"

namespace lab {

// Removes the bodies at these indices (repeats and indices out of range are
// passed over) and then what referred to them (drop_dangling_references).
void remove_bodies(SceneModel& scene, std::vector<std::size_t> indices);

// The same for connections.
void remove_joints(SceneModel& scene, std::vector<std::size_t> indices);

// Settles the document after bodies or connections went: connections that
// lost a body go, gears that lost a coupled connection go, pivot markers
// left unused go; then the forces and points of a body that is gone, the
// meters and controls of a body, connection or variable that is gone and
// the contact pairs with a body that is gone are removed, and the optional
// references (the view's reference body, the exercise's body and those of
// the lesson's measured questions, the ends of rulers and protractors) are
// detached.
void drop_dangling_references(SceneModel& scene);

}  // namespace lab
