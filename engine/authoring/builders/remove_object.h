#pragma once
// Removing an object other than a body by its name: a connection, circuit
// part, optical element, wave object, field region, gas container, liquid,
// meter, control, point, ruler, protractor or variable.
#include <string>
#include <string_view>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

// Removes the object so named and answers its kind word ("connection",
// "circuit part", "optical element", "wave object", "field region", "gas
// container", "liquid", "meter", "control", "point", "ruler", "protractor",
// "variable"); of several of one kind, the first. A connection takes the
// gears coupling it and the pivot markers left unused. Refusals: "'<name>'
// names <n> things (<kinds>); rename one first." when objects of different
// kinds have the name; "Nothing is named '<name>' (remove_body removes
// bodies; describe_scene lists the rest)."
Result<std::string> remove_object(SceneModel& scene, std::string_view name);

}  // namespace lab
