#pragma once
// The elements a user adds by title, in the order the creation list shows them.
#include <array>
#include <string_view>

#include "core/scene/optics_element.h"

namespace lab {

inline constexpr std::array<std::string_view, 12> kStandardOpticsTitles = {
    "Laser",           "Beam",           "Lamp",        "Mirror", "Concave Mirror", "Convex Mirror",
    "Converging Lens", "Diverging Lens", "Glass Block", "Prism",  "Screen",         "Light Detector"};

// The element of that title at `at`, angle 0, with id `id`; an unknown title
// fails with "Unknown optics piece <title>.".
Result<OpticalElement> standard_element(std::string_view title, Vector2 at, UniqueID id);

}  // namespace lab
