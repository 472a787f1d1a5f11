#pragma once
// The outline a body specification asks for: its kind, its sizes with the
// defaults of that kind, and the document's shape and strip made of them.
//
//   circle r 0.5 · box 1 × 1 · ground 20 × 1, fixed, its top at y ·
//   slope 30°, 5 m, rising to the right · regular polygon r 0.5, 3 sides ·
//   capsule 1.2 × 0.4 · track of 2 to 400 points, 0.1 thick ·
//   spiral r 2, 3 turns, 0.1 thick
#include <optional>
#include <vector>

#include "authoring/builders/body_plan.h"
#include "authoring/builders/shape_words.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct ShapeSizes {
  BodyShapeKind kind = BodyShapeKind::circle;
  double radius = 0.5;
  double width = 1, height = 1;
  double slopeAngle = 30, slopeLength = 5;  // degrees, metres
  bool risesLeft = false;
  int sides = 3;
  std::vector<Point> points;  // track, relative to its first point's body origin
  double thickness = 0.1;
  double turns = 3;
  bool clockwise = false, roundEnds = false, smooth = false;
};

// The defaults of a shape word.
ShapeSizes default_sizes(const ShapeWord& word);

// The sizes of a body the builders made (or one drawn alike), so that an
// update changes only what it gives. None for an outline of another kind.
std::optional<ShapeSizes> sizes_of(const BodyModel& body);

// The sizes with the specification's given sizes in place, checked:
// "<name> must be positive.", "A slope's angle must be between 0° and 90°.",
// "A regular polygon has 3 to 12 sides.", "A track needs 2 to 400 points
// [[x, y], …].", "The track is shorter than its thickness.", and the caps.
// A track's points given with a tolerance are thinned to within it.
Result<ShapeSizes> apply_sizes(ShapeSizes sizes, const BodyPlan& plan);

struct BodyOutline {
  Shape shape;
  std::optional<Strip> strip;
  Point origin;  // the body's origin for a specification placed at `at`
};

// The document's outline. `at` is the specification's (x, y): the centre,
// the top of a ground, the centroid of a slope's corners, the origin of a
// track's points.
BodyOutline body_outline(const ShapeSizes& sizes, Point at);

// Whether a body of this kind is fixed when the specification does not say.
bool fixed_by_default(BodyShapeKind kind);

}  // namespace lab
