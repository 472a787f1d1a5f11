/*
 * Turns a shape word into a body kind and, for some words, a number of sides, by normalising the
 * word and searching a fixed table from top to bottom. Several words share one kind, so callers
 * deal with kinds and not with synonyms.
 */
#include "authoring/builders/shape_words.h"

#include <string>

#include "authoring/builders/builder_words.h"

namespace lab {

std::optional<ShapeWord> shape_word(std::string_view word) {
  struct Entry {
    std::string_view word;
    BodyShapeKind kind;
    int sides;  // 0: the specification's own
  };
  static constexpr Entry kWords[] = {
      {"circle", BodyShapeKind::circle, 0},           {"ball", BodyShapeKind::circle, 0},
      {"sphere", BodyShapeKind::circle, 0},           {"disc", BodyShapeKind::circle, 0},
      {"box", BodyShapeKind::box, 0},                 {"block", BodyShapeKind::box, 0},
      {"rectangle", BodyShapeKind::box, 0},           {"cart", BodyShapeKind::box, 0},
      {"ground", BodyShapeKind::ground, 0},           {"floor", BodyShapeKind::ground, 0},
      {"table", BodyShapeKind::ground, 0},            {"slope", BodyShapeKind::slope, 0},
      {"incline", BodyShapeKind::slope, 0},           {"wedge", BodyShapeKind::slope, 0},
      {"ramp", BodyShapeKind::slope, 0},              {"regular_polygon", BodyShapeKind::regularPolygon, 0},
      {"polygon", BodyShapeKind::regularPolygon, 0},  {"triangle", BodyShapeKind::regularPolygon, 3},
      {"pentagon", BodyShapeKind::regularPolygon, 5}, {"hexagon", BodyShapeKind::regularPolygon, 6},
      {"capsule", BodyShapeKind::capsule, 0},         {"pill", BodyShapeKind::capsule, 0},
      {"track", BodyShapeKind::track, 0},             {"polyline", BodyShapeKind::track, 0},
      {"path", BodyShapeKind::track, 0},              {"rail", BodyShapeKind::track, 0},
      {"spiral", BodyShapeKind::spiral, 0},
  };
  // The table is compared with the normalised word, so a new entry must be written in normalised
  // form or it will not match.
  const std::string normal = normalized_word(word);
  for (const Entry& e : kWords) {
    if (e.word != normal) continue;
    ShapeWord out{e.kind, std::nullopt};
    // Zero leaves sides empty: "hexagon" gives 6, while "polygon" gives no count and leaves the
    // choice to the body specification.
    if (e.sides) out.sides = e.sides;
    return out;
  }
  return std::nullopt;
}

}  // namespace lab
