#pragma once
// A body's outline in the world, coarse enough for the sweeps and theory
// models to tell what touches what: the corners of its shape (or a circle),
// and the gap between two outlines.
#include <vector>

#include "core/readouts/trace_sample.h"
#include "core/scene/model.h"

namespace lab {

// Corners of a closed polygon, a polyline, or one point with a radius (a
// circle); a strip is its centre line with half its thickness as radius.
struct Outline {
  std::vector<Vec2d> points;
  bool closed = false;
  double radius = 0;
};

// The outline of the body's shape at a pose (its own by default).
Outline body_outline(const BodyModel& body);
Outline body_outline(const BodyModel& body, Vec2d position, double angle);

// The least distance between the two outlines, negative when one reaches
// into the other (a corner inside the other's closed outline, or closer than
// their radii). Two outlines crossing with no corner inside the other (a
// plus sign of thin bars) read as touching from outside.
double outline_gap(const Outline& a, const Outline& b);

// Whether the outlines' bounding boxes, each grown by `margin`, overlap.
bool boxes_overlap(const Outline& a, const Outline& b, double margin);

}  // namespace lab
