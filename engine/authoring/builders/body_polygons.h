#pragma once
// Bodies as sets of convex polygons in world coordinates, for cutting,
// combining and mirroring; and bodies made back of such sets.
#include <optional>
#include <vector>

#include "authoring/geometry/pose.h"
#include "core/scene/model.h"

namespace lab {

using ConvexPiece = std::vector<Point>;  // counter-clockwise

// The body's outline where it stands, as convex pieces: circles as 48-gons,
// boxes, polygons, parts and thick strips split as the world splits them.
std::vector<ConvexPiece> convex_pieces_of(const BodyModel& body);

// The part of `piece` on the side of the line through `a` where `normal`
// points (the line itself included).
ConvexPiece clip_to_half_plane(const ConvexPiece& piece, Point a, Point normal);

// p ∩ q, and p − q as convex pieces; both convex and counter-clockwise.
ConvexPiece intersection(const ConvexPiece& p, const ConvexPiece& q);
std::vector<ConvexPiece> difference(const ConvexPiece& p, const ConvexPiece& q);

double piece_area(const ConvexPiece& piece);
double total_area(const std::vector<ConvexPiece>& pieces);

// Pieces smaller than this are slivers of arithmetic, not shapes.
inline constexpr double kMinPieceArea = 1e-9;  // m²

// A cut along a segment: pieces touching along it are not joined.
struct CutLine {
  Point from, to;
};

// Groups of pieces that touch along a side (not along the cut), each group
// one connected shape.
std::vector<std::vector<ConvexPiece>> connected_groups(const std::vector<ConvexPiece>& pieces,
                                                       const std::optional<CutLine>& cut = std::nullopt);

// `like` made of `pieces` (at least one): its origin at their centroid, not
// turned, the first piece its shape and the others welded parts; material,
// style, type and motion are kept.
BodyModel body_of_pieces(const BodyModel& like, const std::vector<ConvexPiece>& pieces);

}  // namespace lab
