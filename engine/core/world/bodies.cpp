#include "core/world/bodies.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/world/contact_rules.h"
#include "core/world/fixtures.h"
#include "core/world/reach.h"
#include "core/world/school_physics.h"

namespace lab {

namespace {

// The restitution threshold is 0.05 m/s whatever the scene's units.
constexpr double kRestitutionThreshold = 0.05;

b2BodyType body_type(BodyType t) {
  switch (t) {
    case BodyType::staticBody: return b2_staticBody;
    case BodyType::kinematicBody: return b2_kinematicBody;
    case BodyType::dynamicBody: return b2_dynamicBody;
  }
  return b2_dynamicBody;
}

// A hand-set centre of mass or moment of inertia (about the centre of mass)
// replaces what the fixtures give. Box2D takes the inertia about the origin
// and centres it again in floats: an inertia past the float range is a body
// that does not turn, and one that the centring rounds away (a centre far
// out for its inertia) cannot be simulated.
BuildStep apply_custom_mass(b2Body* body, const BodyModel& model) {
  if (body->GetType() != b2_dynamicBody || (!model.customInertia && !model.customCenterOfMass)) return Done{};
  b2MassData mass;
  body->GetMassData(&mass);
  const b2Vec2 oldCenter = mass.center;
  double inertiaAtCenter = double(mass.I) - double(mass.mass) * b2Dot(oldCenter, oldCenter);
  if (model.customCenterOfMass) mass.center.Set(model.customCenterOfMass->x, model.customCenterOfMass->y);
  if (model.customInertia) inertiaAtCenter = std::max(0.0f, *model.customInertia);
  const double aboutOrigin = inertiaAtCenter + double(mass.mass) * b2Dot(mass.center, mass.center);
  if (!(aboutOrigin <= 0.5 * std::numeric_limits<float>::max())) {
    body->SetFixedRotation(true);
    mass.I = 0;
  } else {
    mass.I = static_cast<float>(aboutOrigin);
    const float boxMass = mass.mass > 0 ? mass.mass : 1;  // as SetMassData takes it
    const float centred = mass.I - boxMass * b2Dot(mass.center, mass.center);
    if (mass.I > 0 && !(centred > 0)) {
      if (inertiaAtCenter > 0) {
        return world_error::invalid_parameter("a body's centre of mass lies too far out for its inertia");
      }
      mass.I = 0;  // none asked for: the body does not turn
    }
  }
  body->SetMassData(&mass);
  return Done{};
}

bool shape_within_reach(const Shape& s) {
  return within_reach(s.radius) && within_reach(s.width) && within_reach(s.height) &&
         std::all_of(s.vertices.begin(), s.vertices.end(), [](Vector2 v) { return within_reach(v); });
}

// Whether every position and size of the body is within the coordinate cap.
bool body_within_reach(const BodyModel& m) {
  if (!within_reach(m.transform.position) || !shape_within_reach(m.shape) || !within_reach(m.customCenterOfMass)) return false;
  if (m.parts) {
    for (const BodyPart& p : *m.parts) {
      if (!within_reach(p.offset) || !shape_within_reach(p.shape)) return false;
    }
  }
  if (m.strip) {
    const Strip& s = *m.strip;
    if (!within_reach(s.thickness) || !within_reach(s.radius)) return false;
    if (!std::all_of(s.points.begin(), s.points.end(), [](Vector2 v) { return within_reach(v); })) return false;
  }
  return true;
}

double weight_of(const b2Body* body, b2Vec2 g) {
  return double(body->GetMass()) * std::fabs(body->GetGravityScale()) *
         std::max(std::fabs(double(g.x)), std::fabs(double(g.y)));
}

// The farthest a point of the body's shapes lies from its centre of mass.
double lever_arm(const b2Body* body) {
  const b2Vec2 c = body->GetWorldCenter();
  double arm = 0;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
      const double dx = std::max(std::fabs(double(box.lowerBound.x) - c.x), std::fabs(double(box.upperBound.x) - c.x));
      const double dy = std::max(std::fabs(double(box.lowerBound.y) - c.y), std::fabs(double(box.upperBound.y) - c.y));
      arm = std::max(arm, std::hypot(dx, dy));
    }
  }
  return arm;
}

// The contact solver carries a resting body's weight as an impulse of
// m·g·h each sub-step and turns it into an angular impulse with the lever
// arm from either body's centre of mass to the contact point, in floats.
// Arms reach across the largest body of the scene; past the float range
// the product is infinite, and a fixed body's zero inverse mass times that
// is NaN, which spreads to everything it touches. (Impacts give larger
// impulses still; the step's guard catches what they overflow.)
bool weights_fit_the_arms(const Box2DAdapter& a) {
  double arm = 0;
  for (const b2Body* b : a.bodies) {
    if (b) arm = std::max(arm, lever_arm(b));
  }
  const b2Vec2 g = a.world->GetGravity();
  for (const b2Body* b : a.bodies) {
    const double impulse = b ? weight_of(b, g) * a.fixedTimeStep : 0;
    if (b && b->GetType() == b2_dynamicBody && !(impulse * arm <= 0.5 * std::numeric_limits<float>::max())) {
      return false;
    }
  }
  return true;
}

// Box2D cuts every body's motion to b2_maxTranslation and b2_maxRotation
// per step. A start velocity past that is cut to it here, before the first
// step, where a speed near the float range (its square, impulses m·v)
// would overflow the contact solver and turn the world into NaN.
b2Vec2 start_velocity(Vector2 v, double h) {
  const double most = b2_maxTranslation / h;
  const double speed = std::hypot(double(v.x), double(v.y));
  if (!(speed > most)) return b2Vec2(v.x, v.y);
  return b2Vec2(float(v.x * (most / speed)), float(v.y * (most / speed)));
}

}  // namespace

bool weight_fits(const b2Body* body, b2Vec2 g) { return weight_of(body, g) <= 0.5 * std::numeric_limits<float>::max(); }

double inertia_about_center(const b2Body* body) {
  if (body->IsFixedRotation()) return 0;
  const b2Vec2 c = body->GetLocalCenter();
  return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

BuildStep create_bodies(Box2DAdapter& a) {
  const SceneModel& scene = a.currentScene;
  const WorldSettings& w = scene.worldSettings;
  const float threshold = static_cast<float>(a.scale.to_scene(kRestitutionThreshold, dim::velocity));
  const std::vector<bool> materialPoints = material_points(scene);
  const bool sleepless = !w.allowSleep || school_physics(scene);
  a.bodies.assign(scene.bodies.size(), nullptr);
  a.bodyIDs.assign(scene.bodies.size(), SharedText());
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const BodyModel& m = scene.bodies[i];
    if (!body_within_reach(m)) return world_error::invalid_parameter("a body lies or reaches too far for the solver");
    b2BodyDef def;
    def.type = body_type(m.type);
    def.position.Set(m.transform.position.x, m.transform.position.y);
    def.angle = m.transform.angle;
    def.linearVelocity = start_velocity(m.velocity, a.fixedTimeStep);
    def.angularVelocity = std::clamp(m.angularVelocity, -float(b2_maxRotation / a.fixedTimeStep),
                                     float(b2_maxRotation / a.fixedTimeStep));
    // Box2D divides by 1 + h·damping; negative damping is taken as none.
    def.linearDamping = std::max(0.0f, m.linearDamping + w.linearDamping);
    def.angularDamping = std::max(0.0f, m.angularDamping + w.angularDamping);
    def.allowSleep = m.allowSleep;
    // A body that may not sleep starts awake: asleep, it would hang where it
    // is until something touched it.
    def.awake = m.isAwake || m.velocity.x != 0 || m.velocity.y != 0 || m.angularVelocity != 0 || !m.allowSleep ||
                sleepless;
    // A material point of school physics does not turn.
    def.fixedRotation = m.fixedRotation || materialPoints[i];
    def.gravityScale = m.gravityScale;
    // Bullets are chosen before each sub-step (core/world/bullet_rule.h).
    def.bullet = false;
    def.enabled = true;
    set_body_index(def, static_cast<int>(i));
    b2Body* body = a.world->CreateBody(&def);
    if (!body) return world_error::simulation("Failed to create Box2D body");
    // A body is kept whole or not at all.
    if (BuildStep s = add_fixtures(body, m, threshold); !s) {
      a.world->DestroyBody(body);
      return s;
    }
    if (BuildStep s = apply_custom_mass(body, m); !s) {
      a.world->DestroyBody(body);
      return s;
    }
    if (!weight_fits(body, a.world->GetGravity())) {
      a.world->DestroyBody(body);
      return world_error::invalid_parameter("a body is too heavy for the solver");
    }
    a.bodies[i] = body;
    a.bodyIDs[i] = m.id;
    a.bodyMap.emplace(m.id, body);
  }
  if (!weights_fit_the_arms(a)) return world_error::invalid_parameter("a body is too heavy for the size of the scene");
  return Done{};
}

}  // namespace lab
