/*
 * Turns a connection plan into a joint between two bodies, or between a body and a fixed point in
 * the world. The type word is resolved first, then the points and bodies; a chain is handed to its
 * own builder at that stage. For the other kinds connection_model supplies a joint with its
 * defaults, and connect adds the ends, length, id and name. Those edits go into a copy of the
 * scene, so a refusal leaves the caller's scene as it was.
 */
#include "authoring/builders/connect.h"

#include <cmath>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/chain.h"
#include "authoring/builders/conditions.h"
#include "authoring/builders/connection_words.h"
#include "authoring/connections/pivot_marker.h"
#include "core/scene/new_id.h"
#include "core/support/limits.h"

namespace lab {
namespace {

constexpr double kSamePoint = 1e-6;  // metres
constexpr float kDefaultWheelRadius = 0.15f;

// An absent point passes. The comparisons are written so that NaN fails them and is refused along
// with the infinities.
std::optional<Error> check_point(const char* name, const std::optional<Point>& p) {
  if (!p) return std::nullopt;
  if (std::fabs(p->x) <= limits::kMaxSceneCoordinate && std::fabs(p->y) <= limits::kMaxSceneCoordinate) return std::nullopt;
  return Error{std::string(name) + " must lie between -1e12 and 1e12 m."};
}

Point centre(const BodyModel& b) { return point(b.transform.position); }

}  // namespace

Result<Connected> connect(SceneModel& scene, const ConnectionPlan& plan) {
  const std::optional<ConnectionKind> kind = connection_word(plan.type);
  if (!kind) return scene_builder_error(SceneBuilderError::unknownConnection, plan.type);
  for (const auto& [name, p] : {std::pair{"point_a", plan.pointA}, {"point_b", plan.pointB}, {"wheel", plan.wheel}}) {
    if (std::optional<Error> e = check_point(name, p)) return *e;
  }
  Result<std::size_t> a = body_named(scene, plan.bodyA);
  if (!a) return Error{a.error()};
  std::optional<std::size_t> b;
  if (plan.bodyB) {
    Result<std::size_t> found = body_named(scene, *plan.bodyB);
    if (!found) return Error{found.error()};
    b = *found;
  }
  if (*kind == ConnectionKind::chain) return connect_chain(scene, *a, b, plan);

  Result<JointModel> made = connection_model(*kind, plan);
  if (!made) return Error{made.error()};
  JointModel j = std::move(*made);
  if (*kind == ConnectionKind::pulley) {
    if (!b) return Error{"A pulley joins two bodies: give body_b."};
    if (*b == *a || (scene.bodies[*a].type == BodyType::staticBody && scene.bodies[*b].type == BodyType::staticBody))
      return Error{"A pulley needs two different bodies, at least one of them moving."};
    if (!plan.wheel) return Error{"A pulley needs a wheel: give wheel [x, y]."};
    j.pulleyCenter = vector2(*plan.wheel);
    j.pulleyRadius = plan.radius.value_or(kDefaultWheelRadius);
  }
  if (b && *b == *a) return Error{"A connection needs two different bodies."};
  // From here on a missing b implies that pointB is set, which the end points below and the pivot
  // marker rely on.
  if (!b && !plan.pointB) return Error{"Give body_b, or point_b for a fixed point."};

  Point pA, pB;
  if (*kind == ConnectionKind::pin) {
    pA = pB = plan.pointA ? *plan.pointA : plan.pointB ? *plan.pointB : centre(scene.bodies[*a]);
  } else {
    pA = plan.pointA.value_or(centre(scene.bodies[*a]));
    pB = plan.pointB ? *plan.pointB : centre(scene.bodies[*b]);
  }
  // A measured length needs distinct ends: (0, 0) and (3, 4) give 5, while coincident ends would
  // give a rest length of zero. A length in the plan skips this test.
  if (keeps_length(*kind) && !j.restLength) {
    const double d = distance(pA, pB);
    if (d < kSamePoint) return Error{"The two ends are at the same point: give a length, or other points."};
    j.restLength = float(d);
  }

  SceneModel work = scene;
  Connected out;
  if (!b) {
    // The marker goes at the end of the list, so the index in a stays valid.
    work.bodies.push_back(make_pivot_marker(pB));
    b = work.bodies.size() - 1;
    out.bodies.push_back(*b);
  }
  j.id = new_unique_id();
  j.name = unique_connection_name(work, j.name);
  j.bodyA = work.bodies[*a].id;
  j.bodyB = work.bodies[*b].id;
  j.anchorA = vector2(pA);
  j.anchorB = vector2(pB);
  work.joints.push_back(std::move(j));
  out.joints.push_back(work.joints.size() - 1);
  if (plan.breakWhen && !plan.breakWhen->empty()) {
    // The condition is checked once the joint is in the copy, because the check is given that
    // joint's index.
    if (std::optional<Error> e = check_condition(work, *plan.breakWhen, "breakWhen", std::nullopt, out.joints[0]))
      return *e;
  }
  scene = std::move(work);
  return out;
}

}  // namespace lab
