/*
 * Turns a Box2D body into simple pieces, answers distance and velocity queries against them, and
 * collects the liquid's pushes for the body. obstacle_of builds the body-frame lists once; after
 * read_motion has changed the pose, place_pieces has to run before surface_at, which reads only
 * the world copies. Pushes go from add_contact into the contact sums, and take_contacts moves
 * them, scaled, into the impulses that build up over several steps.
 */
#include "domains/liquid/obstacles.h"

#include <box2d/box2d.h>

#include <cmath>

namespace lab::liquid {

namespace {

Vec vec(b2Vec2 v) { return {v.x, v.y}; }

void add_polygon(Obstacle& o, const b2PolygonShape& p) {
  Piece piece;
  piece.kind = Piece::Kind::polygon;
  // Taken before the points are pushed. Points and normals grow in step, so one index range serves
  // both lists.
  piece.first = static_cast<std::uint32_t>(o.points.size());
  piece.count = static_cast<std::uint32_t>(p.m_count);
  double twiceArea = 0;
  for (int32 i = 0; i < p.m_count; ++i) {
    o.points.push_back(vec(p.m_vertices[i]));
    o.normals.push_back(vec(p.m_normals[i]));
    // Twice the signed area as a sum of cross products: a unit square centred on the origin gives
    // 4 × 0.5 = 2, so an area of 1. The absolute value below makes the winding irrelevant.
    twiceArea += cross(vec(p.m_vertices[i]), vec(p.m_vertices[(i + 1) % p.m_count]));
  }
  o.area += std::fabs(twiceArea) / 2;
  o.pieces.push_back(piece);
}

// A segment's normal points to the side its chain collides on (the right).
void add_segment(Obstacle& o, b2Vec2 a, b2Vec2 b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double length = std::hypot(dx, dy);
  // A segment without length has no direction to take a normal from, and the divisions below would
  // fail.
  if (!(length > 0)) return;
  Piece piece;
  piece.kind = Piece::Kind::segment;
  piece.first = static_cast<std::uint32_t>(o.points.size());
  piece.count = 2;
  o.points.push_back(vec(a));
  o.points.push_back(vec(b));
  // From (0, 0) to (2, 0) this gives (0, -1), the right-hand side. It is stored for both points to
  // keep the two lists parallel.
  o.normals.push_back({dy / length, -dx / length});
  o.normals.push_back({dy / length, -dx / length});
  o.pieces.push_back(piece);
}

void add_shape(Obstacle& o, const b2Shape& shape) {
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      const auto& c = static_cast<const b2CircleShape&>(shape);
      Piece piece;
      piece.center = vec(c.m_p);
      piece.radius = c.m_radius;
      // Areas are summed piece by piece, so overlapping pieces count their common part twice;
      // segments add none.
      o.area += kPi * piece.radius * piece.radius;
      o.pieces.push_back(piece);
      break;
    }
    case b2Shape::e_polygon: add_polygon(o, static_cast<const b2PolygonShape&>(shape)); break;
    case b2Shape::e_edge: {
      const auto& e = static_cast<const b2EdgeShape&>(shape);
      add_segment(o, e.m_vertex1, e.m_vertex2);
      break;
    }
    case b2Shape::e_chain: {
      const auto& c = static_cast<const b2ChainShape&>(shape);
      // A closed Box2D chain repeats its first vertex at the end, so consecutive pairs cover the
      // closing segment too.
      for (int32 i = 0; i + 1 < c.m_count; ++i) add_segment(o, c.m_vertices[i], c.m_vertices[i + 1]);
      break;
    }
    default: break;
  }
}

// Closest point of the segment [a, b] to p.
Vec closest_on_segment(Vec p, Vec a, Vec b) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double lengthSquared = ex * ex + ey * ey;
  // The projection of p as a fraction of the segment, held to its ends below: for a = (0, 0), b =
  // (4, 0), p = (6, 3) it is 24 / 16 = 1.5, clamped to 1, giving (4, 0). A segment of no length
  // yields a.
  double t = lengthSquared > 0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return {a.x + t * ex, a.y + t * ey};
}

Surface away_from(Vec p, Vec q, Vec fallback) {
  const double dx = p.x - q.x, dy = p.y - q.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // When the points coincide there is no direction, so the caller's normal stands in.
  return d > 0 ? Surface{d, {dx / d, dy / d}} : Surface{0, fallback};
}

Surface polygon_surface(const Obstacle& o, const Piece& piece, Vec p) {
  const Vec* v = &o.worldPoints[piece.first];
  const Vec* n = &o.worldNormals[piece.first];
  const std::uint32_t m = piece.count;
  double deepest = -std::numeric_limits<double>::infinity();
  std::uint32_t edge = 0;
  for (std::uint32_t k = 0; k < m; ++k) {
    const double s = n[k].x * (p.x - v[k].x) + n[k].y * (p.y - v[k].y);
    if (s > deepest) {
      deepest = s;
      edge = k;
    }
  }
  // Inside a convex polygon the largest signed edge distance belongs to the nearest edge. In a
  // unit square centred on the origin, (0.4, 0) has -0.1, -0.9, -0.5 and -0.5, so it lies 0.1 deep
  // behind the right edge.
  if (deepest <= 0) return {deepest, n[edge]};
  // Outside, the distance to an edge's line falls short near corners. For the same square (0.8,
  // 0.9) is 0.3 and 0.4 beyond two lines but 0.5 from the corner, with normal (0.6, 0.8), so each
  // edge is measured as a segment.
  Surface best{std::numeric_limits<double>::infinity(), n[edge]};
  for (std::uint32_t k = 0; k < m; ++k) {
    const Surface s = away_from(p, closest_on_segment(p, v[k], v[(k + 1) % m]), n[k]);
    if (s.distance < best.distance) best = s;
  }
  return best;
}

}  // namespace

Obstacle obstacle_of(const b2Body& body, const UniqueID& id) {
  Obstacle o;
  o.id = id;
  // Box2D lists fixtures newest first; the pieces follow the shape, then the parts.
  std::vector<const b2Fixture*> fixtures;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
  for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) add_shape(o, *(*it)->GetShape());
  // Only sized here; place_pieces fills them by index and has to run before the first query.
  o.worldPoints.resize(o.points.size());
  o.worldNormals.resize(o.normals.size());
  o.worldCenters.resize(o.pieces.size());
  o.isMoving = body.GetType() != b2_staticBody;
  o.takesImpulses = body.GetType() == b2_dynamicBody;
  read_motion(o, body);
  return o;
}

void read_motion(Obstacle& o, const b2Body& body) {
  o.position = vec(body.GetPosition());
  o.angle = body.GetAngle();
  o.linearVelocity = vec(body.GetLinearVelocity());
  o.angularVelocity = body.GetAngularVelocity();
  o.centerOfMass = vec(body.GetWorldCenter());
  o.mass = body.GetMass();
  const b2Vec2 c = body.GetLocalCenter();
  // Box2D gives the inertia about the body's origin; the parallel-axis term moves it to the centre
  // of mass. Mass 2 with its centre at (0.3, 0.4) and inertia 0.8 leaves 0.8 - 2 × 0.25 = 0.3. The
  // floor catches a result rounded below zero.
  o.inertia = std::max(0.0, double(body.GetInertia()) - o.mass * (double(c.x) * c.x + double(c.y) * c.y));
}

void place_pieces(Obstacle& o, double H) {
  const double c = std::cos(o.angle), s = std::sin(o.angle);
  auto place = [&](Vec p) { return Vec{o.position.x + c * p.x - s * p.y, o.position.y + s * p.x + c * p.y}; };
  // Started afresh, or the bounds of earlier poses would remain in it.
  o.box = Box{};
  for (std::size_t i = 0; i < o.points.size(); ++i) {
    o.worldPoints[i] = place(o.points[i]);
    // Normals are directions: they turn with the body but take no translation.
    o.worldNormals[i] = {c * o.normals[i].x - s * o.normals[i].y, s * o.normals[i].x + c * o.normals[i].y};
    o.box.add(o.worldPoints[i].x, o.worldPoints[i].y);
  }
  for (std::size_t k = 0; k < o.pieces.size(); ++k) {
    const Piece& piece = o.pieces[k];
    if (piece.kind != Piece::Kind::circle) continue;
    const Vec w = place(piece.center);
    o.worldCenters[k] = w;
    o.box.add(w.x - piece.radius, w.y - piece.radius);
    o.box.add(w.x + piece.radius, w.y + piece.radius);
  }
  o.reachBox = o.box.grown(H);
}

Surface surface_at(const Obstacle& o, Vec p) {
  // An obstacle without pieces is infinitely far away, with an upward normal.
  Surface best{std::numeric_limits<double>::infinity(), {0, 1}};
  for (std::size_t k = 0; k < o.pieces.size(); ++k) {
    const Piece& piece = o.pieces[k];
    Surface s;
    switch (piece.kind) {
      case Piece::Kind::circle: {
        s = away_from(p, o.worldCenters[k], {0, 1});
        s.distance -= piece.radius;
        break;
      }
      case Piece::Kind::polygon: s = polygon_surface(o, piece, p); break;
      case Piece::Kind::segment:
        // A segment has no inside: the distance is never negative and the normal points to
        // whichever side p is on. The stored normal serves only a point exactly on the segment.
        s = away_from(p, closest_on_segment(p, o.worldPoints[piece.first], o.worldPoints[piece.first + 1]),
                      o.worldNormals[piece.first]);
        break;
    }
    if (s.distance < best.distance) best = s;
  }
  return best;
}

Vec velocity_at(const Obstacle& o, Vec p) {
  if (!o.isMoving) return {};
  const double w = o.angularVelocity;
  // Adds the turning about the centre of mass: at 2 rad/s, a point 0.5 to its right moves upwards
  // 1 faster than the centre.
  return {o.linearVelocity.x - w * (p.y - o.centerOfMass.y), o.linearVelocity.y + w * (p.x - o.centerOfMass.x)};
}

void add_contact(Obstacle& o, Vec at, Vec impulse, double particleMass) {
  o.contactImpulse.x += impulse.x;
  o.contactImpulse.y += impulse.y;
  o.contactAngularImpulse += cross({at.x - o.centerOfMass.x, at.y - o.centerOfMass.y}, impulse);
  o.contactMass += particleMass;
}

void take_contacts(Obstacle& o) {
  if (!(o.contactMass > 0)) return;
  // A body of mass 1 touched by particles of mass 4 takes a quarter of the push; one at least as
  // heavy as they are takes all of it. Box2D gives static and kinematic bodies mass 0, so their
  // share is 0.
  const double share = o.mass < o.contactMass ? o.mass / o.contactMass : 1;
  o.impulse.x += share * o.contactImpulse.x;
  o.impulse.y += share * o.contactImpulse.y;
  o.angularImpulse += share * o.contactAngularImpulse;
  // Only the step's sums are cleared; `impulse` and `angularImpulse` keep growing until they are
  // taken elsewhere.
  o.contactImpulse = {};
  o.contactAngularImpulse = 0;
  o.contactMass = 0;
}

}  // namespace lab::liquid
