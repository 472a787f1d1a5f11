/*
 * Splits bodies along a segment in two passes. The first works out, for each body the segment goes
 * through, its convex pieces after the cut and how they group into connected parts; the second
 * removes those bodies and inserts one new body per group. Cuts are recorded by id rather than
 * index, because the second pass shifts positions in the list.
 */
#include "authoring/builders/cut_bodies.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "authoring/builders/body_polygons.h"
#include "authoring/builders/scene_removal.h"
#include "authoring/builders/unique_names.h"
#include "authoring/connections/pivot_marker.h"
#include "core/scene/new_id.h"

namespace lab {
namespace {

// Pieces must wind counterclockwise. A point on a side counts as inside, so a segment that ends
// exactly on an outline does not cut that body.
bool inside(const ConvexPiece& piece, Point p) {
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (cross(piece[(i + 1) % piece.size()] - piece[i], p - piece[i]) < 0) return false;
  }
  return true;
}

// Whether the segment runs through the piece's inside (not just along a side).
bool crosses(const ConvexPiece& piece, Point from, Point to) {
  // Clips the segment's parameter range 0 to 1 against each side in turn. For the unit square and
  // a segment from (-1, 0.5) to (3, 0.5), the left side gives enter = 0.25 and the right side
  // leave = 0.5, so it crosses.
  const Point d = to - from;
  double enter = 0, leave = 1;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Point a = piece[i], b = piece[(i + 1) % piece.size()];
    const Point inward{-(b.y - a.y), b.x - a.x};
    const double start = dot(from - a, inward), rate = dot(d, inward);
    if (rate == 0) {
      // Parallel to this side and on or beyond it, so the segment never gets inside.
      if (start <= 0) return false;
      continue;
    }
    const double t = -start / rate;
    if (rate > 0) enter = std::max(enter, t);
    else leave = std::min(leave, t);
  }
  return leave - enter > 1e-12;
}

}  // namespace

Result<std::vector<std::size_t>> cut_bodies(SceneModel& scene, Point from, Point to) {
  const Point d = to - from;
  if (!(length(d) > 0)) return Error{"The segment passes right through no body (it must cross an outline twice)."};
  const Point normal{-d.y, d.x};
  // The bodies to cut and their pieces on either side, worked out before anything changes.
  std::vector<std::pair<UniqueID, std::vector<std::vector<ConvexPiece>>>> cuts;
  for (const BodyModel& body : scene.bodies) {
    if (is_pivot_marker(body)) continue;
    const std::vector<ConvexPiece> pieces = convex_pieces_of(body);
    bool hit = false, endInside = false;
    for (const ConvexPiece& p : pieces) {
      hit = hit || crosses(p, from, to);
      endInside = endInside || inside(p, from) || inside(p, to);
    }
    if (!hit || endInside) continue;
    std::vector<ConvexPiece> cut;
    for (const ConvexPiece& p : pieces) {
      if (!crosses(p, from, to)) {
        cut.push_back(p);
        continue;
      }
      for (const Point side : {normal, -1 * normal}) {
        ConvexPiece half = clip_to_half_plane(p, from, side);
        if (piece_area(half) > kMinPieceArea) cut.push_back(std::move(half));
      }
    }
    std::vector<std::vector<ConvexPiece>> groups = connected_groups(cut, CutLine{from, to});
    // A body that still holds together as one group is left whole.
    if (groups.size() >= 2) cuts.emplace_back(body.id, std::move(groups));
  }
  if (cuts.empty()) return Error{"The segment passes right through no body (it must cross an outline twice)."};

  auto index_of = [](const SceneModel& s, const UniqueID& id) {
    std::size_t i = 0;
    while (i < s.bodies.size() && s.bodies[i].id != id) ++i;
    return i;
  };
  std::vector<UniqueID> made;
  for (const auto& [id, groups] : cuts) {
    const std::size_t index = index_of(scene, id);
    // A copy, because the body is removed from the list below while the pieces still need its
    // properties.
    const BodyModel body = scene.bodies[index];
    // The following body's id marks the place for the pieces; the end of the list serves when
    // there is none.
    const std::optional<UniqueID> next =
        index + 1 < scene.bodies.size() ? std::optional(scene.bodies[index + 1].id) : std::nullopt;
    remove_body_at(scene, index);
    std::size_t at = next ? index_of(scene, *next) : scene.bodies.size();
    for (std::size_t k = 0; k < groups.size(); ++k) {
      BodyModel piece = body_of_pieces(body, groups[k]);
      piece.id = new_unique_id();
      piece.name = unique_among(scene.bodies, body.name + " " + std::to_string(k + 1));
      made.push_back(piece.id);
      scene.bodies.insert(scene.bodies.begin() + std::ptrdiff_t(at++), std::move(piece));
    }
  }
  std::vector<std::size_t> indices;
  for (const UniqueID& id : made) indices.push_back(index_of(scene, id));
  std::sort(indices.begin(), indices.end());
  return indices;
}

}  // namespace lab
