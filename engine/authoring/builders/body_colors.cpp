/*
 * Reads a colour word or hex code into a Color, and supplies fill and outline colours when a body
 * names none. Words are normalized before they are compared with the table, while hex codes are
 * decoded digit by digit from the word as given. Text that fits neither form comes back empty,
 * leaving the refusal to the caller.
 */
#include "authoring/builders/body_colors.h"

#include <string>

#include "authoring/builders/builder_words.h"

namespace lab {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> color_word(std::string_view word) {
  if (word.size() == 7 && word[0] == '#') {
    float c[3];
    for (int i = 0; i < 3; ++i) {
      const int hi = hex_digit(word[1 + 2 * i]), lo = hex_digit(word[2 + 2 * i]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Two hex digits make one byte, scaled to 0..1: "FF" is 15 * 16 + 15 = 255, giving 1, and
      // "80" is 128, giving about 0.502.
      c[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], 1};
  }
  struct Named {
    std::string_view word;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"red", {0.86f, 0.24f, 0.22f, 1}},    {"orange", {0.96f, 0.56f, 0.16f, 1}}, {"yellow", {0.96f, 0.82f, 0.2f, 1}},
      {"green", {0.3f, 0.69f, 0.31f, 1}},   {"blue", {0.2f, 0.45f, 0.85f, 1}},    {"purple", {0.56f, 0.34f, 0.76f, 1}},
      {"pink", {0.94f, 0.5f, 0.7f, 1}},     {"brown", {0.55f, 0.36f, 0.2f, 1}},   {"grey", {0.6f, 0.6f, 0.62f, 1}},
      {"gray", {0.6f, 0.6f, 0.62f, 1}},     {"black", {0.1f, 0.1f, 0.1f, 1}},     {"white", {1, 1, 1, 1}},
  };
  const std::string normal = normalized_word(word);
  for (const Named& n : kNames) {
    if (n.word == normal) return n.color;
  }
  return std::nullopt;
}

Color default_fill(bool fixed, std::size_t movingBefore) {
  if (fixed) return {0.6f, 0.6f, 0.62f, 1};
  static constexpr Color kPalette[] = {{0.2f, 0.45f, 0.85f, 1}, {0.96f, 0.56f, 0.16f, 1}, {0.3f, 0.69f, 0.31f, 1},
                                       {0.86f, 0.24f, 0.22f, 1}, {0.56f, 0.34f, 0.76f, 1}, {0.1f, 0.65f, 0.7f, 1}};
  // The palette wraps round: with 6 moving bodies before it, a seventh takes 6 % 6 = 0, the first
  // colour again.
  return kPalette[movingBefore % (sizeof kPalette / sizeof kPalette[0])];
}

Color stroke_for(const Color& fill) { return {fill.red * 0.6f, fill.green * 0.6f, fill.blue * 0.6f, fill.alpha}; }

}  // namespace lab
