#include "core/world/bullet_rule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lab {

namespace {

// The thickness a fixture has for the contact solver: a circle's diameter, a
// polygon's narrowest width between parallel supporting lines with its skin
// on both sides; an edge or chain has only its skin.
float thickness(const b2Fixture& f) {
  const b2Shape& shape = *f.GetShape();
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      return 2 * shape.m_radius;
    case b2Shape::e_polygon: {
      const auto& p = static_cast<const b2PolygonShape&>(shape);
      float narrowest = std::numeric_limits<float>::infinity();
      for (int i = 0; i < p.m_count; ++i) {
        float depth = 0;
        for (int j = 0; j < p.m_count; ++j) {
          depth = std::max(depth, b2Dot(p.m_normals[i], p.m_vertices[i] - p.m_vertices[j]));
        }
        narrowest = std::min(narrowest, depth);
      }
      return narrowest + 2 * shape.m_radius;
    }
    default:
      return 2 * shape.m_radius;
  }
}

// The farthest point of a fixture from the body's centre of mass.
float reach_of(const b2Body& body, const b2Fixture& f) {
  const b2Vec2 c = body.GetLocalCenter();
  const b2Shape& shape = *f.GetShape();
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      return (static_cast<const b2CircleShape&>(shape).m_p - c).Length() + shape.m_radius;
    case b2Shape::e_polygon: {
      const auto& p = static_cast<const b2PolygonShape&>(shape);
      float r = 0;
      for (int i = 0; i < p.m_count; ++i) r = std::max(r, (p.m_vertices[i] - c).Length());
      return r + shape.m_radius;
    }
    default: {
      // Edges and chains: their bounding box in body coordinates.
      b2AABB box;
      shape.ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
      float r = 0;
      for (const b2Vec2 v : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                             b2Vec2(box.upperBound.x, box.lowerBound.y)}) {
        r = std::max(r, (v - c).Length());
      }
      return r;
    }
  }
}

}  // namespace

BulletRule bullet_rule(const std::vector<b2Body*>& bodies) {
  BulletRule rule;
  rule.reach.assign(bodies.size(), 0);
  float thinnest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const b2Body* body = bodies[i];
    if (!body) continue;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      rule.reach[i] = std::max(rule.reach[i], reach_of(*body, *f));
      // Sensors are never swept; static and kinematic bodies always are.
      if (!f->IsSensor() && body->GetType() == b2_dynamicBody) thinnest = std::min(thinnest, thickness(*f));
    }
  }
  rule.travelLimit = std::isfinite(thinnest) ? std::max(0.0f, (thinnest / 2 - b2_linearSlop) / 2) : 0.0f;
  return rule;
}

void mark_bullets(const BulletRule& rule, const std::vector<b2Body*>& bodies, double h) {
  const float step = static_cast<float>(h);
  const std::size_t n = std::min(bodies.size(), rule.reach.size());
  for (std::size_t i = 0; i < n; ++i) {
    b2Body* body = bodies[i];
    if (!body || body->GetType() != b2_dynamicBody) continue;
    const float travel =
        (body->GetLinearVelocity().Length() + std::fabs(body->GetAngularVelocity()) * rule.reach[i]) * step;
    // Written as "not at most" so that a non-finite travel stays a bullet.
    body->SetBullet(!(travel <= rule.travelLimit));
  }
}

}  // namespace lab
