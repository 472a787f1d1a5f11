#pragma once
// The colours of built bodies: a colour word or "#RRGGBB" from the
// specification, or the builder's own choice.
#include <optional>
#include <string_view>

#include "core/scene/model.h"

namespace lab {

// "#RRGGBB" (either case) or one of red, orange, yellow, green, blue,
// purple, pink, brown, grey (gray), black, white. None for anything else.
std::optional<Color> color_word(std::string_view word);

inline constexpr const char* kColorWordsMessage =
    "color is #RRGGBB or one of red, orange, yellow, green, blue, purple, pink, brown, grey, black, white.";

// Fixed bodies are grey; moving ones take the palette in turn, by how many
// moving bodies the scene already has.
Color default_fill(bool fixed, std::size_t movingBefore);

// The outline of a body filled with `fill`: the same colour, darker.
Color stroke_for(const Color& fill);

}  // namespace lab
