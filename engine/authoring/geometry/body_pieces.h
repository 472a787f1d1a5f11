#pragma once
// The pieces of a body's outline placed at a pose: its shape, its welded
// parts and its strip, as the world builds them. Visiting them allocates
// nothing except for a strip, whose outline is worked out on the way.
#include <cmath>
#include <cstddef>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"
#include "core/world/strip_path.h"

namespace lab {

struct OutlinePiece {
  enum class Kind {
    disc,  // a circle of `radius` about the frame's origin
    ring,  // a closed outline through `corners`, in either winding
    line,  // an open line through `corners` (a strip without thickness)
  };
  Kind kind = Kind::disc;
  Frame frame;  // the piece's own frame, in world coordinates
  double radius = 0;
  const Vector2* corners = nullptr;  // in the piece's frame
  std::size_t count = 0;

  Point centre() const { return frame.origin; }
  Point corner(std::size_t i) const { return frame.apply(corners[i]); }
};

namespace detail {

template <typename Visit>
void visit_shape(const Shape& shape, const Frame& frame, Visit& visit) {
  OutlinePiece piece;
  piece.frame = frame;
  switch (shape.type) {
    case ShapeType::circle:
      piece.radius = std::fabs(double(shape.radius));
      visit(piece);
      return;
    case ShapeType::rectangle: {
      const float hx = std::fabs(shape.width) / 2, hy = std::fabs(shape.height) / 2;
      const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
      piece.kind = OutlinePiece::Kind::ring;
      piece.corners = corners;
      piece.count = 4;
      visit(piece);
      return;
    }
    case ShapeType::polygon:
      if (shape.vertices.empty()) return;
      piece.kind = OutlinePiece::Kind::ring;
      piece.corners = shape.vertices.data();
      piece.count = shape.vertices.size();
      visit(piece);
      return;
  }
}

template <typename Visit>
void visit_strip(const Strip& strip, const Frame& frame, Visit& visit) {
  const Outline centre = strip_centre_line(strip);
  if (centre.size() < 2) return;
  const Outline outline = strip_outline(centre, strip.thickness);
  OutlinePiece piece;
  piece.frame = frame;
  piece.kind = outline.empty() ? OutlinePiece::Kind::line : OutlinePiece::Kind::ring;
  piece.corners = outline.empty() ? centre.data() : outline.data();
  piece.count = outline.empty() ? centre.size() : outline.size();
  visit(piece);
  if (!strip.roundEnds || outline.empty()) return;
  for (const Vector2& end : {centre.front(), centre.back()}) {
    OutlinePiece cap;
    cap.frame = frame.inner(end, 0);
    cap.radius = std::fabs(double(strip.thickness)) / 2;
    visit(cap);
  }
}

}  // namespace detail

// Calls visit(const OutlinePiece&) for each piece of the body at `pose`.
template <typename Visit>
void for_each_piece(const BodyModel& body, const Pose& pose, Visit&& visit) {
  const Frame frame(pose);
  detail::visit_shape(body.shape, frame, visit);
  if (body.parts) {
    for (const BodyPart& part : *body.parts) detail::visit_shape(part.shape, frame.inner(part.offset, part.angle), visit);
  }
  if (body.strip) detail::visit_strip(*body.strip, frame, visit);
}

// Twice the signed area of a ring in its own frame: positive when it runs
// counter-clockwise.
inline double twice_signed_area(const OutlinePiece& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.count; ++i) {
    const Vector2 &a = ring.corners[i], &b = ring.corners[(i + 1) % ring.count];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return sum;
}

}  // namespace lab
