#include "core/world/axis_constraint.h"

#include "core/world/joint_defaults.h"

namespace lab {

BuildStep constrain_to_axis(Box2DAdapter& adapter, b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB) {
  b2Vec2 axis = anchorB - anchorA;
  const float length = axis.Length();
  if (!(length > joint_defaults::kMinAxisLength)) return Done{};
  constexpr const char* kFailure = "Failed to create prismatic joint for axis-constrained spring";
  if (a == b) return world_error::simulation(kFailure);
  axis *= 1.0f / length;
  b2PrismaticJointDef def;
  def.Initialize(a, b, 0.5f * (anchorA + anchorB), axis);
  def.enableLimit = false;
  def.enableMotor = false;
  auto* guide = static_cast<b2PrismaticJoint*>(adapter.world->CreateJoint(&def));
  if (!guide) return world_error::simulation(kFailure);
  adapter.axisGuides.push_back(guide);
  for (b2Body* body : {a, b}) {
    // Box2D recomputes the mass from the fixtures when the rotation is
    // fixed, which would drop a hand-set centre of mass.
    b2MassData mass;
    body->GetMassData(&mass);
    body->SetFixedRotation(true);
    body->SetMassData(&mass);
    adapter.axisLockedBodies.push_back(body);
  }
  return Done{};
}

}  // namespace lab
