#pragma once
// Removing bodies and connections with everything that refers to them, so
// that no record of the scene is left pointing at nothing.
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// Removes the body at `index` and its connections (and the gears coupling
// those), its applied forces, marked points, contact pairs, the meters and
// controls that read it or its connections; rulers and protractors fixed
// to it stay where they are, loose; a view or exercise that follows it
// follows nothing. Pivot markers that no connection uses any more go too.
void remove_body_at(SceneModel& scene, std::size_t index);

// The same for the body of that name; the unknownBody refusal otherwise.
std::optional<Error> remove_body(SceneModel& scene, std::string_view name);

// Removes the connections with these identities and the gears coupling
// them, with the meters and controls that read them, and then the pivot
// markers no connection uses any more.
void remove_joints(SceneModel& scene, std::vector<UniqueID> ids);

}  // namespace lab
