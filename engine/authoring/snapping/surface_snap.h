#pragma once
// Setting a dragged body down on a surface: a moving body on the upward
// faces of the other bodies, a fixed body on the floor line y = 0.
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "authoring/geometry/body_pieces.h"
#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

// An edge of an outline whose outward normal points upward: its vertical
// component exceeds sin 10°, so walls steeper than 80° are never surfaces.
struct SurfaceEdge {
  Point a, b;
  Point normal;  // outward, unit
};

inline const double kMinSurfaceNormalY = std::sin(10 * M_PI / 180);

// Calls visit(const SurfaceEdge&) for each upward edge of the body where it
// stands in the scene.
template <typename Visit>
void for_each_surface_edge(const BodyModel& body, Visit&& visit) {
  for_each_piece(body, pose_of(body), [&](const OutlinePiece& piece) {
    if (piece.kind == OutlinePiece::Kind::disc || piece.count < 2) return;
    const bool ring = piece.kind == OutlinePiece::Kind::ring;
    const double winding = ring ? twice_signed_area(piece) : 0;
    if (ring && winding == 0) return;
    const std::size_t edges = ring ? piece.count : piece.count - 1;
    for (std::size_t i = 0; i < edges; ++i) {
      const Point a = piece.corner(i), b = piece.corner((i + 1) % piece.count);
      const double len = distance(a, b);
      if (!(len > 0)) continue;
      Point n{(b.y - a.y) / len, -(b.x - a.x) / len};  // outward of a counter-clockwise ring
      if (winding < 0 || (!ring && n.y < 0)) n = -1 * n;
      if (n.y > kMinSurfaceNormalY) visit(SurfaceEdge{a, b, n});
    }
  });
}

std::vector<SurfaceEdge> surface_edges(const BodyModel& body);

// A pose that rests a body on an edge, and what it cost to get there: the
// move along the edge's normal plus a tenth of the turn in radians.
struct RestingPose {
  Pose pose;
  double score = 0;
};

// The body turned to the edge's angle plus the whole number of quarter turns
// nearest its angle at `proposed`, and moved along the edge's normal until
// its lowest point lies 0.5 mm above the edge. None when that move is
// longer than `tolerance` or the point of contact is off the edge.
std::optional<RestingPose> rest_on_edge(const BodyModel& body, const Pose& proposed, const SurfaceEdge& edge,
                                        double tolerance);

// The surface snap of body `index` dragged to `proposed`: for a fixed body
// its top or bottom on y = 0, whichever is nearer; for a moving body the
// best resting pose on the other bodies' surfaces, leaving out those that
// let everything pass. None when nothing lies within `tolerance`.
std::optional<Pose> snap_to_surface(const SceneModel& scene, std::size_t index, const Pose& proposed, double tolerance);

}  // namespace lab
