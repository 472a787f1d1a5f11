#pragma once
// Engine units that suit a scene's masses: a scene of electrons or of
// planets runs with a mass unit near its masses, so that the solver's
// floats stay in a good range (the scene itself stays in SI).
#include <optional>

#include "core/scene/model.h"

namespace lab {

// When some moving body's mass, in the scene's present mass unit, lies
// outside low..high, the mass unit becomes the power of ten nearest the
// geometric mean of the moving masses (length and time units are kept; a
// scale of all ones is removed). Returns the new scale when it changed.
std::optional<UnitScale> suit_mass_unit(SceneModel& scene, double low, double high);

}  // namespace lab
