#include "core/world/fixtures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/support/limits.h"
#include "core/world/polygon_pieces.h"
#include "core/world/strip_path.h"

namespace lab {

namespace {

// Box2D sums a dynamic body's mass, mass moment and inertia in floats each
// time a fixture is added. Dense or huge shapes (or a small unit scale) can
// take those sums past the float range, where Box2D computes an infinite or
// NaN inertia; the same sums in double catch that first. A body too heavy
// for a float cannot be simulated; one whose inertia alone is too large is
// a body that does not turn, as for a hand-set inertia.
struct MassSums {
  double mass = 0;
  double momentX = 0;
  double momentY = 0;
  double inertia = 0;  // about the body origin

  enum Fit { fits, inertiaTooLarge, massTooLarge };

  Fit add(const b2MassData& m) {
    mass += m.mass;
    momentX += double(m.mass) * m.center.x;
    momentY += double(m.mass) * m.center.y;
    inertia += m.I;
    // Half the range leaves room for the rounding of the float sums.
    const double most = 0.5 * std::numeric_limits<float>::max();
    const double cx = mass > 0 ? momentX / mass : 0, cy = mass > 0 ? momentY / mass : 0;
    for (double v : {mass, momentX, momentY}) {
      if (!(std::fabs(v) <= most)) return massTooLarge;
    }
    // Box2D centres the inertia by subtracting m·|c|².
    return inertia <= most && mass * (cx * cx + cy * cy) <= most ? fits : inertiaTooLarge;
  }

  // Once every fixture is in: Box2D divides by the mass and the centred
  // inertia, so values too small for their inverse to be a float (a density
  // near 1e-45) would make the body infinitely easy to push or turn.
  enum Light { heavyEnough, inertiaTooSmall, massTooSmall };
  Light check_light() const {
    const double least = 2 / static_cast<double>(std::numeric_limits<float>::max());
    if (mass > 0 && mass < least) return massTooSmall;
    const double cx = mass > 0 ? momentX / mass : 0, cy = mass > 0 ? momentY / mass : 0;
    const double centred = inertia - mass * (cx * cx + cy * cy);
    return inertia > 0 && centred < least ? inertiaTooSmall : heavyEnough;
  }
};

// Whether b2PolygonShape::Set keeps this convex piece. Set welds points
// closer than half the linear slop, asks for edges longer than b2_epsilon
// and an area above it computed in floats from one of the vertices; a piece
// that fails stops Box2D's asserts, or in a release build becomes a 2 × 2
// box in its place. Far from the body origin the float area can cancel to
// nothing, so every vertex is tried as the reference.
bool box2d_takes_polygon(const b2Vec2* p, int32 n) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
  for (int32 i = 0; i < n; ++i) {
    if (!(b2DistanceSquared(p[i], p[(i + 1) % n]) > b2_epsilon * b2_epsilon)) return false;
    for (int32 j = i + 1; j < n; ++j) {
      if (b2DistanceSquared(p[i], p[j]) < weld) return false;
    }
  }
  for (int32 r = 0; r < n; ++r) {
    float area = 0;
    for (int32 i = 0; i < n; ++i) area += 0.5f * b2Cross(p[i] - p[r], p[(i + 1) % n] - p[r]);
    if (!(std::fabs(area) > b2_epsilon)) return false;
  }
  return true;
}

struct FixtureMaker {
  b2Body* body;
  b2FixtureDef def;
  MassSums sums;
  double fixedMass = 0;

  BuildStep add(const b2Shape& shape) {
    def.shape = &shape;
    if (body->GetType() == b2_dynamicBody && def.density > 0) {
      if (!box2d_can_weigh(shape)) return world_error::invalid_shape();
      b2MassData m;
      shape.ComputeMass(&m, def.density);
      switch (sums.add(m)) {
        case MassSums::fits: break;
        case MassSums::inertiaTooLarge: body->SetFixedRotation(true); break;
        case MassSums::massTooLarge:
          return world_error::invalid_parameter("a body is too heavy for the solver");
      }
    } else if (def.density > 0 && box2d_can_weigh(shape)) {
      // Box2D gives a fixed body no mass, but it still attracts with its
      // density × area, summed in floats as for a moving one.
      b2MassData m;
      shape.ComputeMass(&m, def.density);
      fixedMass += m.mass;
      if (!(fixedMass <= 0.5 * std::numeric_limits<float>::max())) {
        return world_error::invalid_parameter("a body is too heavy for the solver");
      }
    }
    if (!body->CreateFixture(&def)) return world_error::simulation("Failed to create Box2D fixture");
    return Done{};
  }
};

b2Vec2 placed(const Vector2& p, const b2Transform& at) { return b2Mul(at, b2Vec2(p.x, p.y)); }

BuildStep add_shape(FixtureMaker& maker, const Shape& shape, const b2Transform& at) {
  switch (shape.type) {
    case ShapeType::circle: {
      if (!(shape.radius > 0)) return world_error::invalid_shape();
      b2CircleShape circle;
      circle.m_p = at.p;
      circle.m_radius = shape.radius;
      return maker.add(circle);
    }
    case ShapeType::rectangle: {
      if (!(shape.width > 0) || !(shape.height > 0)) return world_error::invalid_shape();
      b2PolygonShape box;
      box.SetAsBox(shape.width / 2, shape.height / 2, at.p, at.q.GetAngle());
      return maker.add(box);
    }
    case ShapeType::polygon: {
      Outline outline;
      for (const Vector2& v : shape.vertices) {
        const b2Vec2 p = placed(v, at);
        outline.push_back({p.x, p.y});
      }
      std::vector<Outline> pieces = convex_pieces(outline);
      if (pieces.empty()) return world_error::invalid_shape();
      for (const Outline& piece : pieces) {
        b2Vec2 points[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < piece.size(); ++i) points[i] = b2Vec2(piece[i].x, piece[i].y);
        const int32 count = static_cast<int32>(piece.size());
        if (!box2d_takes_polygon(points, count)) return world_error::invalid_shape();
        b2PolygonShape polygon;
        polygon.Set(points, count);
        if (BuildStep s = maker.add(polygon); !s) return s;
      }
      return Done{};
    }
  }
  return world_error::invalid_shape();
}

std::vector<b2Vec2> chain_points(const Outline& line) {
  std::vector<b2Vec2> out;
  for (const Vector2& p : line) {
    b2Vec2 v(p.x, p.y);
    if (out.empty() || b2DistanceSquared(out.back(), v) > 4 * b2_linearSlop * b2_linearSlop) out.push_back(v);
  }
  while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= 4 * b2_linearSlop * b2_linearSlop) out.pop_back();
  return out;
}

BuildStep add_open_chain(FixtureMaker& maker, std::vector<b2Vec2> points) {
  if (points.size() < 2) return world_error::invalid_shape();
  b2ChainShape chain;
  const b2Vec2 prev = points[0] + (points[0] - points[1]);
  const b2Vec2 next = points.back() + (points.back() - points[points.size() - 2]);
  chain.CreateChain(points.data(), static_cast<int32>(points.size()), prev, next);
  return maker.add(chain);
}

// Chain edges collide on their right side only: a strip with a thickness is
// a counter-clockwise loop around its outline; a strip without one is the
// centre line twice, once each way, so that it stops bodies from both sides.
BuildStep add_strip(FixtureMaker& maker, const Strip& strip) {
  const Outline centre = strip_centre_line(strip);
  if (centre.size() < 2) return world_error::invalid_shape();
  const Outline outline = strip_outline(centre, strip.thickness);
  if (outline.empty()) {
    std::vector<b2Vec2> forward = chain_points(centre);
    std::vector<b2Vec2> backward(forward.rbegin(), forward.rend());
    if (BuildStep s = add_open_chain(maker, forward); !s) return s;
    return add_open_chain(maker, backward);
  }
  std::vector<b2Vec2> loop = chain_points(outline);
  if (loop.size() < 3) return world_error::invalid_shape();
  b2ChainShape chain;
  chain.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
  if (BuildStep s = maker.add(chain); !s) return s;
  if (strip.roundEnds) {
    for (const Vector2& end : {centre.front(), centre.back()}) {
      b2CircleShape cap;
      cap.m_p.Set(end.x, end.y);
      cap.m_radius = std::fabs(strip.thickness) / 2;
      if (BuildStep s = maker.add(cap); !s) return s;
    }
  }
  return Done{};
}

}  // namespace

float box2d_polygon_area(const b2PolygonShape& p) {
  const b2Vec2 s = p.m_vertices[0];
  float area = 0;
  for (int32 i = 0; i < p.m_count; ++i) {
    const b2Vec2 e1 = p.m_vertices[i] - s;
    const b2Vec2 e2 = i + 1 < p.m_count ? p.m_vertices[i + 1] - s : p.m_vertices[0] - s;
    area += 0.5f * b2Cross(e1, e2);
  }
  return area;
}

bool box2d_can_weigh(const b2Shape& shape) {
  return shape.GetType() != b2Shape::e_polygon ||
         box2d_polygon_area(static_cast<const b2PolygonShape&>(shape)) > b2_epsilon;
}

BuildStep add_fixtures(b2Body* body, const BodyModel& model, float restitutionThreshold) {
  FixtureMaker maker{body, {}, {}, 0};
  maker.def.density = std::max(0.0f, model.material.density);
  maker.def.friction = std::clamp(model.material.friction, 0.0f, limits::kMaxFriction);
  maker.def.restitution = std::clamp(model.material.restitution, 0.0f, 1.0f);
  maker.def.restitutionThreshold = restitutionThreshold;
  maker.def.isSensor = model.isSensor || (model.impact && model.impact->kind == ImpactMode::Kind::passThrough);
  maker.def.filter.categoryBits = 1;
  maker.def.filter.maskBits = 0xFFFF;
  maker.def.filter.groupIndex = 0;

  if (BuildStep s = add_shape(maker, model.shape, b2Transform(b2Vec2_zero, b2Rot(0))); !s) return s;
  if (model.parts) {
    for (const BodyPart& part : *model.parts) {
      const b2Transform at(b2Vec2(part.offset.x, part.offset.y), b2Rot(part.angle));
      if (BuildStep s = add_shape(maker, part.shape, at); !s) return s;
    }
  }
  if (model.strip) {
    if (BuildStep s = add_strip(maker, *model.strip); !s) return s;
  }
  switch (maker.sums.check_light()) {
    case MassSums::heavyEnough: break;
    case MassSums::inertiaTooSmall: body->SetFixedRotation(true); break;
    case MassSums::massTooSmall: return world_error::invalid_parameter("a body is too light for the solver");
  }
  return Done{};
}

}  // namespace lab
