#pragma once
// The drawing options the page sets and the drawing tools read: how many
// sides a regular polygon gets and how many turns a spiral makes.
namespace lab {

inline constexpr int kMinPolygonSides = 3;
inline constexpr int kMaxPolygonSides = 12;
inline constexpr double kMinSpiralTurns = 0.25;
inline constexpr double kMaxDrawnSpiralTurns = 12;

struct DrawingOptions {
  int sides = 3;
  double turns = 3;  // the spiral builder's own default
};

// Sides clamped to 3..12 and turns to 0.25..12; turns that are not a number
// leave the present ones.
void set_shape_options(DrawingOptions& options, int sides, double turns);

}  // namespace lab
