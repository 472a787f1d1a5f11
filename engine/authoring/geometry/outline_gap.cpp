/*
 * Measures the gap between two bodies by rebuilding their outlines as convex Box2D shapes and
 * running Box2D's distance query on each pair of shapes. The shapes are built directly in world
 * coordinates, so both transforms stay the identity. Coordinates narrow from double to float on
 * the way in, and the work grows with the product of the two shape counts.
 */
#include "authoring/geometry/outline_gap.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "authoring/geometry/body_pieces.h"
#include "core/world/polygon_pieces.h"

namespace lab {

namespace {

// The body's pieces as convex Box2D shapes in world coordinates.
std::vector<std::unique_ptr<b2Shape>> world_shapes(const BodyModel& body) {
  std::vector<std::unique_ptr<b2Shape>> shapes;
  for_each_piece(body, pose_of(body), [&](const OutlinePiece& piece) {
    if (piece.kind == OutlinePiece::Kind::disc) {
      auto circle = std::make_unique<b2CircleShape>();
      circle->m_p.Set(float(piece.centre().x), float(piece.centre().y));
      circle->m_radius = float(piece.radius);
      shapes.push_back(std::move(circle));
      return;
    }
    Outline world;
    for (std::size_t i = 0; i < piece.count; ++i) world.push_back(vector2(piece.corner(i)));
    if (piece.kind == OutlinePiece::Kind::line) {
      // A line of n points becomes n - 1 separate edges and is not closed; a single point gives no
      // shape.
      for (std::size_t i = 1; i < world.size(); ++i) {
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(b2Vec2(world[i - 1].x, world[i - 1].y), b2Vec2(world[i].x, world[i].y));
        shapes.push_back(std::move(edge));
      }
      return;
    }
    // A b2PolygonShape can hold only a convex outline, so a ring is split first, and its shape is
    // the union of the parts.
    for (const Outline& convex : convex_pieces(world)) {
      if (!usable_convex_piece(convex)) continue;
      std::vector<b2Vec2> v;
      for (const Vector2& c : convex) v.emplace_back(c.x, c.y);
      auto polygon = std::make_unique<b2PolygonShape>();
      polygon->Set(v.data(), int(v.size()));
      shapes.push_back(std::move(polygon));
    }
  });
  return shapes;
}

}  // namespace

double outline_gap(const BodyModel& a, const BodyModel& b) {
  const auto shapesA = world_shapes(a), shapesB = world_shapes(b);
  // Stays infinite when either list is empty, because the inner loop body then never runs.
  double gap = std::numeric_limits<double>::infinity();
  b2Transform identity;
  identity.SetIdentity();
  for (const auto& sa : shapesA) {
    for (const auto& sb : shapesB) {
      b2DistanceInput input;
      input.proxyA.Set(sa.get(), 0);
      input.proxyB.Set(sb.get(), 0);
      input.transformA = identity;
      input.transformB = identity;
      // Measures between surfaces instead of cores: two discs of radius 1 with centres 3 apart
      // give 1, not 3.
      input.useRadii = true;
      b2SimplexCache cache;
      // b2Distance reads the cache as a starting simplex, so an unset count would feed it garbage
      // indices.
      cache.count = 0;
      b2DistanceOutput output;
      b2Distance(&output, &cache, &input);
      gap = std::min(gap, double(output.distance));
    }
  }
  return gap;
}

}  // namespace lab
