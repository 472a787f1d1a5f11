// Bodies of several parts: joining a moving body with the moving bodies
// that touch it, and splitting a body into its parts.
#include <algorithm>
#include <unordered_set>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/builders/scene_removal.h"
#include "authoring/editing/unique_names.h"
#include "authoring/geometry/outline_gap.h"
#include "core/scene/new_id.h"

namespace lab {

namespace {

// Outlines this close count as touching: a body set down on another rests
// 0.5 mm above it.
constexpr double kTouchGap = 0.01;

bool moving(const BodyModel& b) { return b.type != BodyType::staticBody; }

// A part of `base` placed as `shape` at `where` (world) in base's frame.
BodyPart part_in(const Pose& base, const Shape& shape, const Frame& where) {
  const Frame frame(base);
  const Point offset = frame.unapply(where.origin);
  const double angle = std::atan2(where.s, where.c) - base.angle;
  return BodyPart{shape, vector2(offset), float(angle)};
}

// Everything that referred to `gone` refers to `base` instead; its points
// and the ruler and protractor ends on it keep their place on the joined body.
void redirect(SceneModel& scene, const BodyModel& gone, const BodyModel& base) {
  const Frame from(pose_of(gone)), into(pose_of(base));
  auto to_base = [&](UniqueID& id) {
    if (id == gone.id) id = base.id;
  };
  auto to_base_optional = [&](std::optional<UniqueID>& id) {
    if (id == gone.id) id = base.id;
  };
  auto held = [&](Vector2& local, std::optional<UniqueID>& holder) {
    if (holder != gone.id) return;
    holder = base.id;
    local = vector2(into.unapply(from.apply(local)));
  };
  for (JointModel& j : scene.joints) {
    to_base(j.bodyA);
    to_base(j.bodyB);
  }
  for (ForceModel& f : scene.forces) to_base(f.body);
  for (BodyPoint& p : scene.points) {
    if (p.body != gone.id) continue;
    p.body = base.id;
    p.local = vector2(into.unapply(from.apply(p.local)));
  }
  for (MeterModel& m : scene.meters) to_base_optional(m.target);
  for (ControlModel& c : scene.controls) to_base_optional(c.target);
  for (ContactPair& c : scene.contactPairs) {
    to_base(c.bodyA);
    to_base(c.bodyB);
  }
  to_base_optional(scene.viewSettings.referenceBodyID);
  if (scene.exercise) to_base_optional(scene.exercise->bodyID);
  if (scene.lesson) {
    for (LessonStep& step : scene.lesson->steps) {
      if (step.question) to_base_optional(step.question->exercise.bodyID);
    }
  }
  for (RulerMeasurement& r : scene.rulers) {
    held(r.startPoint, r.startBody);
    held(r.endPoint, r.endBody);
  }
  for (ProtractorMeasurement& p : scene.protractors) {
    held(p.vertex, p.vertexBody);
    held(p.pointA, p.aBody);
    held(p.pointB, p.bBody);
  }
}

// Connections of the body with itself go (with the gears, meters and
// controls on them), as do its contact pairs with itself and second contact
// pairs of one pair of bodies.
void drop_self_references(SceneModel& scene) {
  std::vector<UniqueID> self;
  for (const JointModel& j : scene.joints) {
    if (j.bodyA == j.bodyB) self.push_back(j.id);
  }
  remove_joints(scene, self);
  std::vector<ContactPair> pairs;
  for (ContactPair& c : scene.contactPairs) {
    if (c.bodyA == c.bodyB) continue;
    const bool seen = std::any_of(pairs.begin(), pairs.end(), [&](const ContactPair& p) {
      return (p.bodyA == c.bodyA && p.bodyB == c.bodyB) || (p.bodyA == c.bodyB && p.bodyB == c.bodyA);
    });
    if (!seen) pairs.push_back(std::move(c));
  }
  scene.contactPairs = std::move(pairs);
}

}  // namespace

Refusal edit_join(SceneModel& scene, int index) {
  BodyModel* base = element_at(scene.bodies, index);
  if (!base) return refuse(edit_message::kNoSuchBody);
  if (!moving(*base)) return refuse(edit_message::kJoinFixed);
  std::vector<std::size_t> joined;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const BodyModel& b = scene.bodies[i];
    // A strip has no place among the parts of a body.
    if (int(i) == index || !moving(b) || b.strip) continue;
    if (outline_gap(*base, b) <= kTouchGap) joined.push_back(i);
  }
  if (joined.empty()) return refuse(edit_message::kJoinNothingTouches);
  const Pose basePose = pose_of(*base);
  std::vector<BodyPart> parts = base->parts.value_or(std::vector<BodyPart>{});
  for (std::size_t i : joined) {
    const BodyModel& b = scene.bodies[i];
    const Frame frame(pose_of(b));
    parts.push_back(part_in(basePose, b.shape, frame));
    for (const BodyPart& p : b.parts.value_or(std::vector<BodyPart>{}))
      parts.push_back(part_in(basePose, p.shape, frame.inner(p.offset, p.angle)));
  }
  base->parts = std::move(parts);
  const BodyModel kept = *base;
  std::vector<UniqueID> ids;
  for (std::size_t i : joined) {
    redirect(scene, scene.bodies[i], kept);
    ids.push_back(scene.bodies[i].id);
  }
  drop_self_references(scene);
  remove_bodies(scene, ids);
  return std::nullopt;
}

Refusal edit_split(SceneModel& scene, int index) {
  BodyModel* base = element_at(scene.bodies, index);
  if (!base) return refuse(edit_message::kNoSuchBody);
  if (!base->parts || base->parts->empty()) return refuse(edit_message::kAlreadyOneShape);
  const std::vector<BodyPart> parts = std::move(*base->parts);
  base->parts.reset();
  const BodyModel whole = *base;
  const Frame frame(pose_of(whole));
  std::vector<BodyModel> pieces;
  for (const BodyPart& p : parts) {
    BodyModel piece = whole;
    piece.id = new_unique_id();
    piece.name = pasted_name(whole.name, [&](std::string_view n) {
      return std::any_of(scene.bodies.begin(), scene.bodies.end(), [&](const BodyModel& b) { return b.name == n; }) ||
             std::any_of(pieces.begin(), pieces.end(), [&](const BodyModel& b) { return b.name == n; });
    });
    piece.shape = p.shape;
    piece.strip.reset();
    // Extras that belong to the body once stay with the first piece.
    piece.charge.reset();
    piece.wire.reset();
    piece.drivingForce.reset();
    piece.formulaForce.reset();
    piece.removeCondition.reset();
    piece.freezeCondition.reset();
    piece.customInertia.reset();
    piece.customCenterOfMass.reset();
    const Frame at = frame.inner(p.offset, p.angle);
    piece.transform.position = vector2(at.origin);
    piece.transform.angle = float(std::atan2(at.s, at.c));
    // Each piece keeps the velocity its place had on the turning body.
    const Point r = at.origin - frame.origin;
    piece.velocity = vector2(point(whole.velocity) + double(whole.angularVelocity) * Point{-r.y, r.x});
    pieces.push_back(std::move(piece));
  }
  scene.bodies.insert(scene.bodies.begin() + index + 1, std::make_move_iterator(pieces.begin()),
                      std::make_move_iterator(pieces.end()));
  return std::nullopt;
}

}  // namespace lab
