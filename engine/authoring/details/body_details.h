#pragma once
// The detail view of one body at the moment the page shows (live, or a
// reviewed moment of the recording): its quantities, the torques and the
// angular momentum about the point O, its circling in a magnetic field and
// its last collision. Values are in scene units, as the graphs show them.
#include <optional>
#include <string>
#include <vector>

#include "core/readouts/quantities.h"
#include "core/readouts/recording.h"
#include "core/world/adapter.h"
#include "core/world/snapshot.h"

namespace lab {

struct DetailRow {
  std::string name;  // in the page's language
  double value = 0;
  std::string unit;
};

struct CollisionDetails {
  std::string other;
  double time = 0;
  double speed = 0;
  Vec2d momentumBefore, momentumAfter;  // of the pair
  double kineticBefore = 0, kineticAfter = 0;  // of the pair, with rotation
  std::optional<double> restitution;
  bool againstFixed = false;
};

struct BodyDetails {
  std::vector<DetailRow> rows;
  std::optional<CollisionDetails> collision;
  std::optional<Vector2> appliedForce;
};

// A force acting on the body, as its arrow is drawn: symbol, point, vector.
struct ActingForce {
  std::string symbol;
  Vector2 point;
  Vector2 vector;
};

struct DetailsSources {
  const Box2DAdapter& adapter;  // the world built from the scene
  const Recording& recording;
  const PhysicsSnapshot* shown = nullptr;  // at the moment shown; none before any
  std::optional<double> reviewTime;        // none: live
  Viewpoint view;                          // as the graphs see the samples
  Vec2d origin;                            // O: the measuring axes' origin, or (0, 0)
  std::vector<ActingForce> forces;         // acting on the body in `shown`
};

// `body` is a scene body index within the built scene.
BodyDetails body_details(const DetailsSources& sources, std::size_t body);

std::string body_details_json(const BodyDetails& details);

}  // namespace lab
