/*
 * Turns the scene's joints into Box2D joints or entries in the adapter's own spring lists, and
 * files a record for what it builds. `create_joints` first works out which joints need their
 * bodies swapped for a gear, then builds joint by joint through a short-lived `JointBuild`. Gears
 * come in a second pass, because they look up the finished joints through `jointRecordOf`. A joint
 * that fails in the first pass ends the whole build, while a gear whose coupled joints do not fit
 * only adds a load issue.
 */
#include "core/world/joints.h"

#include <algorithm>
#include <cmath>

#include "core/forces/spring_forces.h"
#include "core/support/translate.h"
#include "core/world/axis_constraint.h"
#include "core/world/joint_defaults.h"
#include "core/world/reach.h"

namespace lab {

namespace jd = joint_defaults;

namespace {

b2Vec2 vec(const Vector2& v) { return b2Vec2(v.x, v.y); }

// Static and kinematic bodies count as immovable, with inverse mass 0, which also avoids dividing
// by a zero mass.
float inverse_mass(const b2Body* b) {
  return b->GetType() == b2_dynamicBody && b->GetMass() > 0 ? 1.0f / b->GetMass() : 0.0f;
}

// Everything needed to build one joint. It holds references to the adapter and the model, so it
// must not outlive them. When `reversed` is set the two bodies are swapped but `pA` and `pB` are
// not; that works because the pin and straight sliding builders, the only ones reversed, use `pA`
// alone.
struct JointBuild {
  Box2DAdapter& a;
  const JointModel& j;
  b2Body* bodyA;
  b2Body* bodyB;
  b2Vec2 pA, pB;
  float length;  // L: the rest length, or the distance between the anchors
  // A pin or sliding joint built with its bodies swapped, so that a gear
  // finds its dynamic body as body B: its angles, positions, limits and
  // motor speeds run the other way in Box2D.
  bool reversed = false;

  float sense() const { return reversed ? -1.0f : 1.0f; }

  // Limits as Box2D takes them, lower ≤ upper.
  void limits(float& lower, float& upper) const {
    // A missing limit counts as 0, and limits given in the wrong order are sorted.
    lower = std::min(j.lowerLimit.value_or(0), j.upperLimit.value_or(0));
    upper = std::max(j.lowerLimit.value_or(0), j.upperLimit.value_or(0));
    // Negating a range also exchanges its ends: limits of -1 to 3 become -3 to 1.
    if (reversed) {
      const float l = lower;
      lower = -upper;
      upper = -l;
    }
  }

  BuildStep fail(const char* message) const { return world_error::simulation(message); }

  // Files the record, with a null `joint` for elements the engine simulates itself. Such elements
  // get no entry in `jointMap`; they are found through the index in their record.
  BuildStep keep(b2Joint* joint, JointRecord record = {}) {
    record.id = j.id;
    record.type = j.type;
    record.joint = joint;
    record.reversed = reversed;
    if (joint) a.jointMap.emplace(j.id, joint);
    a.jointRecords.push_back(record);
    return Done{};
  }

  template <typename Def>
  b2Joint* create(const Def& def) const {
    // Box2D returns null while the world is locked, that is during a step, so the builders test
    // the result.
    return a.world->CreateJoint(&def);
  }

  // One builder for rods and ropes. Equal minimum and maximum make a rigid rod; a minimum of 0
  // lets a rope go slack and only stops it at its full length. With zero stiffness no spring acts
  // between the two.
  BuildStep distance(float minLength, float maxLength, const char* failure) {
    // Box2D asserts that a joint's bodies differ, so this has to be caught before the joint is
    // created. The other builders of Box2D joints do the same.
    if (bodyA == bodyB) return fail(failure);
    b2DistanceJointDef def;
    def.Initialize(bodyA, bodyB, pA, pB);
    // `Initialize` has set the lengths from the anchor distance; they are replaced because the
    // model may give its own rest length.
    def.length = length;
    def.minLength = minLength;
    def.maxLength = maxLength;
    def.stiffness = 0;
    def.damping = 0;
    b2Joint* joint = create(def);
    return joint ? keep(joint) : fail(failure);
  }

  // Used for light springs, dampers (stiffness 0) and separators. Anchors are stored in body
  // coordinates so that they move with the bodies. The record refers to the spring by its index,
  // so entries of `a.springs` must keep their places.
  BuildStep engine_spring(float stiffness, bool separator) {
    a.springs.push_back({j.id, bodyA, bodyB, bodyA->GetLocalPoint(pA), bodyB->GetLocalPoint(pB), length, stiffness,
                         jd::damping(j), separator});
    note_engine_spring(a.springs.back());
    JointRecord r;
    r.engineSpring = static_cast<int>(a.springs.size() - 1);
    return keep(nullptr, r);
  }

  BuildStep spring() {
    const float k = jd::stiffness(j), c = jd::damping(j);
    // The same spring can land on either side depending on the masses and the time step, so
    // changing `fixedTimeStep` can change which solver runs it.
    if (is_engine_spring(bodyA, bodyB, k, c, a.fixedTimeStep)) return engine_spring(k, false);
    if (bodyA == bodyB) return fail("Failed to create spring joint");
    b2DistanceJointDef def;
    def.Initialize(bodyA, bodyB, pA, pB);
    def.length = length;
    // `Initialize` leaves minimum and maximum equal, which Box2D treats as a rigid rod. Opening
    // the range is what lets the stiffness and damping act.
    def.minLength = 0;
    def.maxLength = jd::kUnlimitedLength;
    def.stiffness = k;
    def.damping = c;
    // By default Box2D stops jointed bodies from colliding with each other; bodies on a spring
    // should still touch.
    def.collideConnected = true;
    b2Joint* joint = create(def);
    if (!joint) return fail("Failed to create spring joint");
    JointRecord r;
    r.softSpring = true;
    return keep(joint, r);
  }

  BuildStep torsion_spring() {
    // Without a given rest angle the spring starts relaxed: bodies at 0.2 and 0.7 rad give a rest
    // angle of 0.5.
    const float restAngle = j.restAngle.value_or(bodyB->GetAngle() - bodyA->GetAngle());
    a.torsionSprings.push_back({j.id, bodyA, bodyB, bodyA->GetLocalPoint(pA), jd::stiffness(j), jd::damping(j), restAngle});
    JointRecord r;
    r.torsionSpring = static_cast<int>(a.torsionSprings.size() - 1);
    return keep(nullptr, r);
  }

  BuildStep revolute(bool motor) {
    if (bodyA == bodyB) return fail("Failed to create pin joint");
    b2RevoluteJointDef def;
    def.Initialize(bodyA, bodyB, pA);
    def.enableLimit = j.enableLimit.value_or(false);
    limits(def.lowerAngle, def.upperAngle);
    def.enableMotor = motor;
    if (motor) {
      if (jd::torque_mode(j)) {
        const float torque = j.motorTorque.value_or(jd::kTorqueModeTorque);
        // The torque's sign goes into the speed and its size into the limit, since Box2D takes a
        // non-negative maximum. A torque of -5 gives speed -1000000 and maximum 5; on a reversed
        // joint the speed becomes +1000000.
        def.motorSpeed = std::copysign(jd::kUnreachableSpeed, sense() * torque);
        def.maxMotorTorque = std::fabs(torque);
      } else {
        // In speed mode the direction comes from `motorSpeed` alone; the sign of the torque is
        // dropped.
        def.motorSpeed = sense() * j.motorSpeed.value_or(jd::kTurningSpeed);
        def.maxMotorTorque = std::fabs(j.motorTorque.value_or(jd::kMotorTorque));
      }
    }
    b2Joint* joint = create(def);
    return joint ? keep(joint) : fail("Failed to create pin joint");
  }

  // A missing or tiny radius means a straight slot. The sign is kept in the model, as it chooses
  // the side of the centre.
  bool curved() const { return j.slotRadius && std::fabs(*j.slotRadius) > jd::kMinSlotRadius; }

  // The anchor runs on an arc of the slot's radius about a centre fixed to
  // body A, on the left of the axis for a positive radius.
  BuildStep curved_slot() {
    if (bodyA == bodyB) return fail("Failed to create curved slot");
    const Vector2 axis = jd::axis(j);
    const float r = *j.slotRadius;
    // Turns the axis a quarter turn to the left and scales it. With axis (1, 0) and the anchor at
    // the origin, a radius of 2 puts the centre at (0, 2) and -2 puts it at (0, -2).
    const b2Vec2 center = pA + r * b2Vec2(-axis.y, axis.x);
    b2DistanceJointDef def;
    // The first anchor is the centre, carried by body A, and the second is the slot point, carried
    // by body B. A rigid rod between them keeps B's point on the arc.
    def.Initialize(bodyA, bodyB, center, pA);
    def.length = def.minLength = def.maxLength = std::fabs(r);
    def.stiffness = def.damping = 0;
    auto* joint = static_cast<b2DistanceJoint*>(create(def));
    if (!joint) return fail("Failed to create curved slot");
    a.curvedSlots.push_back({j.id, joint, center, std::fabs(r)});
    return keep(joint);
  }

  void sliding_limits(float& lower, float& upper, bool& enable) const {
    limits(lower, upper);
    enable = j.enableLimit.value_or(false);
  }

  BuildStep prismatic(bool motor) {
    // Tested first, because a curved slot is a distance joint and shares nothing with the
    // prismatic set-up below.
    if (curved()) return curved_slot();
    if (bodyA == bodyB) return fail("Failed to create actuator");
    b2PrismaticJointDef def;
    // The axis is not negated for a reversed joint. With the bodies swapped Box2D measures A's
    // movement relative to B, so a slide of 0.3 reads as -0.3; `limits` and `sense` make up for
    // that.
    def.Initialize(bodyA, bodyB, pA, vec(jd::axis(j)));
    sliding_limits(def.lowerTranslation, def.upperTranslation, def.enableLimit);
    def.enableMotor = motor;
    if (motor) {
      if (jd::torque_mode(j)) {
        const float force = j.maxMotorForce.value_or(jd::kTorqueModeForce);
        def.motorSpeed = std::copysign(jd::kUnreachableSpeed, sense() * force);
        def.maxMotorForce = std::fabs(force);
      } else {
        def.motorSpeed = sense() * j.motorSpeed.value_or(jd::kSlidingSpeed);
        def.maxMotorForce = std::fabs(j.maxMotorForce.value_or(jd::kMaxMotorForce));
      }
    }
    b2Joint* joint = create(def);
    return joint ? keep(joint) : fail("Failed to create actuator");
  }

  BuildStep slot() {
    if (curved()) return curved_slot();
    if (bodyA == bodyB) return fail("Failed to create slot joint");
    // A wheel joint holds the anchor to the line but leaves body B free to turn, unlike a
    // prismatic joint. Zero stiffness removes its suspension spring along the axis.
    b2WheelJointDef def;
    def.Initialize(bodyA, bodyB, pA, vec(jd::axis(j)));
    sliding_limits(def.lowerTranslation, def.upperTranslation, def.enableLimit);
    def.stiffness = 0;
    def.damping = 0;
    b2Joint* joint = create(def);
    return joint ? keep(joint) : fail("Failed to create slot joint");
  }

  BuildStep length_actuator() {
    if (bodyA == bodyB) return fail("Failed to create actuator");
    b2DistanceJointDef def;
    def.Initialize(bodyA, bodyB, pA, pB);
    // Starts as a rigid rod of the current length. The entry in `lengthActuators` keeps the joint,
    // that starting length and the speed.
    def.length = def.minLength = def.maxLength = length;
    def.stiffness = def.damping = 0;
    auto* joint = static_cast<b2DistanceJoint*>(create(def));
    if (!joint) return fail("Failed to create actuator");
    a.lengthActuators.push_back({j.id, joint, length, j.motorSpeed.value_or(jd::kLengthActuatorSpeed)});
    return keep(joint);
  }

  BuildStep pulley() {
    if (!j.pulleyCenter || !j.pulleyRadius) return world_error::invalid_parameter("A pulley needs a wheel");
    if (bodyA == bodyB) return fail("Failed to create pulley joint");
    const b2Vec2 center = vec(*j.pulleyCenter);
    const float radius = std::fabs(*j.pulleyRadius);
    b2PulleyJointDef def;
    // Each rope end gets its own point on the wheel, so the anchors are passed in both orders. The
    // floor on the ratio also catches zero and negative values, as Box2D asserts that the ratio is
    // positive.
    def.Initialize(bodyA, bodyB, rope_leaves_wheel(center, radius, pA, pB), rope_leaves_wheel(center, radius, pB, pA),
                   pA, pB, std::max(jd::kMinPulleyRatio, j.pulleyRatio.value_or(1)));
    b2Joint* joint = create(def);
    return joint ? keep(joint) : fail("Failed to create pulley joint");
  }

  // Where the rope from `end` touches the wheel: of the two tangent points,
  // the one on the far side from the other end, so that the rope runs over
  // the wheel from one end to the other.
  static b2Vec2 rope_leaves_wheel(b2Vec2 center, float radius, b2Vec2 end, b2Vec2 other) {
    const b2Vec2 d = end - center;
    const float dist = d.Length();
    // No tangent exists from inside the wheel, so the rim point in the direction of `end` is used.
    // At the very centre there is no direction either, and the top of the wheel is taken.
    if (radius <= 0 || dist <= radius) {
      if (dist <= b2_epsilon) return center + b2Vec2(0, radius);
      return center + (radius / dist) * d;
    }
    const float base = std::atan2(d.y, d.x);
    // The angle at the centre between the line to `end` and either tangent point. For radius 1 at
    // the origin and `end` at (2, 0) it is 60°, giving (0.5, 0.87) and (0.5, -0.87); with the
    // other end at (0, -3) the first is farther away and is chosen.
    const float spread = std::acos(radius / dist);
    const b2Vec2 t1 = center + radius * b2Vec2(std::cos(base + spread), std::sin(base + spread));
    const b2Vec2 t2 = center + radius * b2Vec2(std::cos(base - spread), std::sin(base - spread));
    return b2DistanceSquared(t1, other) >= b2DistanceSquared(t2, other) ? t1 : t2;
  }

  BuildStep weld() {
    if (bodyA == bodyB) return fail("Failed to create weld joint");
    b2WeldJointDef def;
    // Takes the bodies' present relative angle as the one to hold, so welding does not turn them.
    def.Initialize(bodyA, bodyB, pA);
    b2Joint* joint = create(def);
    return joint ? keep(joint) : fail("Failed to create weld joint");
  }

  BuildStep build() {
    switch (j.type) {
      case JointType::distance: return distance(length, length, "Failed to create distance joint");
      case JointType::rope: return distance(0, length, "Failed to create rope joint");
      case JointType::spring: return spring();
      case JointType::damper: return engine_spring(0, false);
      case JointType::separator: return engine_spring(jd::stiffness(j), true);
      case JointType::torsionSpring: return torsion_spring();
      case JointType::revolute: return revolute(false);
      case JointType::motor: return revolute(true);
      case JointType::prismatic: return prismatic(false);
      case JointType::actuator: return prismatic(true);
      case JointType::slot: return slot();
      case JointType::lengthActuator: return length_actuator();
      case JointType::pulley: return pulley();
      case JointType::weld: return weld();
      case JointType::gear: return Done{};  // after the joints it couples
    }
    return Done{};
  }
};

// The kinds built as revolute or prismatic joints, which are the two that a Box2D gear accepts.
// Curved ones are excluded separately.
bool can_be_geared(JointType t) {
  return t == JointType::revolute || t == JointType::motor || t == JointType::prismatic || t == JointType::actuator;
}

// Accepts null because `joints_to_reverse` runs before the bodies of each joint have been checked.
bool is_dynamic(const b2Body* b) { return b && b->GetType() == b2_dynamicBody; }

// The index of the first joint with this identity, or -1.
int joint_index(const std::vector<JointModel>& joints, const std::optional<UniqueID>& id) {
  if (!id) return -1;
  for (std::size_t i = 0; i < joints.size(); ++i) {
    if (joints[i].id == *id) return static_cast<int>(i);
  }
  return -1;
}

// By joint index: the pins and sliding joints that a gear couples whose
// only dynamic body is their body A. Box2D's gear moves a joint's body B,
// so these are built with their bodies swapped.
std::vector<bool> joints_to_reverse(const Box2DAdapter& a) {
  const std::vector<JointModel>& joints = a.currentScene.joints;
  std::vector<bool> reverse(joints.size(), false);
  for (const JointModel& gear : joints) {
    if (gear.type != JointType::gear) continue;
    for (const auto& id : {gear.gearJointA, gear.gearJointB}) {
      const int i = joint_index(joints, id);
      // Left for `create_gear` to report.
      if (i < 0) continue;
      const JointModel& j = joints[std::size_t(i)];
      // Must agree with `JointBuild::curved`: a curved joint becomes a distance joint, whose
      // builder does not allow for swapped bodies.
      const bool curved = j.slotRadius && std::fabs(*j.slotRadius) > jd::kMinSlotRadius;
      // A motor with a dynamic wheel as body A and static ground as body B is swapped, so that the
      // wheel becomes B. With two dynamic bodies the scene order stays.
      if (can_be_geared(j.type) && !curved && is_dynamic(a.body(j.bodyA)) && !is_dynamic(a.body(j.bodyB))) {
        reverse[std::size_t(i)] = true;
      }
    }
  }
  return reverse;
}

// `coupled` is the index of the joint at fault, whose name and bodies are added to the issue, or
// -1 when there is none to point at.
void gear_issue(Box2DAdapter& a, std::size_t gear, const char* pattern, int coupled) {
  const std::vector<JointModel>& joints = a.currentScene.joints;
  SetupIssue issue;
  issue.kind = SetupIssue::Kind::gear;
  issue.joint = static_cast<int>(gear);
  std::string name;
  if (coupled >= 0) {
    const JointModel& j = joints[std::size_t(coupled)];
    name = j.name;
    for (const UniqueID& id : {j.bodyA, j.bodyB}) {
      for (std::size_t i = 0; i < a.bodyIDs.size(); ++i) {
        if (a.bodies[i] && a.bodyIDs[i] == id) {
          issue.bodies.push_back(static_cast<int>(i));
          break;
        }
      }
    }
  }
  issue.message = fill_in(tr(pattern), {{"name", joints[gear].name}, {"joint", name}});
  a.loadIssues.push_back(std::move(issue));
}

// A gear couples two pin or sliding joints by the dynamic body each moves;
// one that cannot be built is a set-up issue.
void create_gear(Box2DAdapter& a, std::size_t index) {
  const JointModel& j = a.currentScene.joints[index];
  const int indices[2] = {joint_index(a.currentScene.joints, j.gearJointA),
                          joint_index(a.currentScene.joints, j.gearJointB)};
  b2Joint* coupled[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    if (indices[k] < 0) return gear_issue(a, index, "Gear <name> is not built: it needs two joints to couple", -1);
    // The record is -1 for a joint that has none, such as a gear not built yet. Engine elements
    // have a record but a null joint, so both cases end in the type test below.
    const int record = a.jointRecordOf[std::size_t(indices[k])];
    b2Joint* joint = record >= 0 ? a.jointRecords[std::size_t(record)].joint : nullptr;
    if (!joint || (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint)) {
      return gear_issue(a, index, "Gear <name> is not built: <joint> is not a pin, motor or sliding joint", indices[k]);
    }
    // After the swap in the first pass, body B is non-dynamic only if neither body is dynamic.
    if (!is_dynamic(joint->GetBodyB())) {
      return gear_issue(a, index, "Gear <name> is not built: <joint> holds no moving body", indices[k]);
    }
    coupled[k] = joint;
  }
  if (coupled[0] == coupled[1]) {
    return gear_issue(a, index, "Gear <name> is not built: it couples <joint> with itself", indices[0]);
  }
  // A missing radius counts as 1. The floor keeps the division below away from zero and the ratio
  // positive before the belt's sign.
  const float rA = std::max(jd::kMinGearRadius, j.gearRadiusA.value_or(1));
  const float rB = std::max(jd::kMinGearRadius, j.gearRadiusB.value_or(1));
  b2GearJointDef def;
  def.bodyA = coupled[0]->GetBodyB();
  def.bodyB = coupled[1]->GetBodyB();
  def.joint1 = coupled[0];
  def.joint2 = coupled[1];
  // Box2D holds coordinate 1 plus ratio times coordinate 2 constant. With radii 1 and 2 the ratio
  // is 2, so meshed wheels turn oppositely: B turning 1 rad turns A by -2. A belt's negative ratio
  // makes both turn the same way.
  def.ratio = j.gearKind == GearKind::belt ? -rB / rA : rB / rA;
  b2Joint* gear = a.world->CreateJoint(&def);
  if (!gear) return;
  a.jointMap.emplace(j.id, gear);
  JointRecord r;
  r.id = j.id;
  r.type = j.type;
  r.joint = gear;
  a.jointRecords.push_back(r);
}

// Whether the joint's anchors and lengths are within the coordinate cap.
bool joint_within_reach(const JointModel& j) {
  return within_reach(j.anchorA) && within_reach(j.anchorB) && within_reach(j.restLength) &&
         within_reach(j.pulleyCenter) && within_reach(j.pulleyRadius) && within_reach(j.slotRadius) &&
         within_reach(j.gearRadiusA) && within_reach(j.gearRadiusB) && within_reach(j.lowerLimit) &&
         within_reach(j.upperLimit);
}

}  // namespace

bool is_engine_spring(const b2Body* a, const b2Body* b, float stiffness, float damping, double subStep) {
  // The summed inverse masses say how strongly the pair responds. Two 1 kg bodies give w = 2; with
  // stiffness 50, damping 5 and a step of 1/60 s both products are about 0.17, so the engine takes
  // the spring. Stiffness 2000 gives about 1.05 and goes to Box2D, as does a pair of immovable
  // bodies, where w is 0.
  const double w = double(inverse_mass(a)) + inverse_mass(b);
  return w > 0 && std::sqrt(double(stiffness) * w) * subStep < 0.5 && double(damping) * w * subStep < 0.5;
}

BuildStep create_joints(Box2DAdapter& a) {
  const std::vector<JointModel>& joints = a.currentScene.joints;
  a.jointRecordOf.assign(joints.size(), -1);
  const std::vector<bool> reverse = joints_to_reverse(a);
  // Links a scene joint to its record only if building added one; otherwise the entry stays -1.
  auto note_record = [&](std::size_t index, std::size_t recordsBefore) {
    if (a.jointRecords.size() > recordsBefore) a.jointRecordOf[index] = static_cast<int>(a.jointRecords.size() - 1);
  };
  for (std::size_t index = 0; index < joints.size(); ++index) {
    const JointModel& j = joints[index];
    b2Body* bodyA = a.body(j.bodyA);
    if (!bodyA) return world_error::body_not_found(j.bodyA);
    b2Body* bodyB = a.body(j.bodyB);
    if (!bodyB) return world_error::body_not_found(j.bodyB);
    // Tested before anything is built for this joint. Gears pass through this and the body tests
    // too, although they are built later.
    if (!joint_within_reach(j)) return world_error::invalid_parameter("a joint lies or reaches too far for the solver");
    const b2Vec2 pA = vec(j.anchorA), pB = vec(j.anchorB);
    JointBuild build{a, j, bodyA, bodyB, pA, pB, j.restLength.value_or((pB - pA).Length())};
    if (reverse[index]) {
      // Only the builder's copies are swapped. The local `bodyA` and `bodyB` keep scene order,
      // matching `pA` and `pB` in the call to `constrain_to_axis`.
      std::swap(build.bodyA, build.bodyB);
      build.reversed = true;
    }
    const std::size_t recordsBefore = a.jointRecords.size();
    if (BuildStep s = build.build(); !s) return s;
    // Done before `constrain_to_axis`, so that nothing added there can be mistaken for this
    // joint's own record.
    note_record(index, recordsBefore);
    if (j.constrainToAxis.value_or(false)) {
      if (BuildStep s = constrain_to_axis(a, bodyA, bodyB, pA, pB); !s) return s;
    }
  }
  // A separate pass lets a gear stand before its joints in the scene.
  for (std::size_t index = 0; index < joints.size(); ++index) {
    if (joints[index].type != JointType::gear) continue;
    const std::size_t recordsBefore = a.jointRecords.size();
    create_gear(a, index);
    note_record(index, recordsBefore);
  }
  return Done{};
}

}  // namespace lab
