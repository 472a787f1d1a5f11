#pragma once
// A body's new name written into the formulas that read it.
#include <string>
#include <string_view>

namespace lab {

// The formula with every reference to body `from` ("from.vx", "[from].x")
// made a reference to `to`: plainly when `to` reads as one name, else in
// brackets. The rest of the text is kept as written.
std::string with_body_renamed(std::string_view formula, std::string_view from, std::string_view to);

}  // namespace lab
