#pragma once
// Kind words as the builders compare them: lower-cased, with every space
// and hyphen read as "_" ("Ripple Tank" and "ripple-tank" are "ripple_tank").
#include <string>
#include <string_view>

namespace lab {

std::string normalized_word(std::string_view word);

}  // namespace lab
