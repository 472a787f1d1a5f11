#pragma once
// What the theory models need to know of one body, in SI: its mass and
// moment of inertia, where its centre of mass sits, its starting motion and
// the forces its own settings put on it; and the sample of a predicted state.
#include <cstddef>
#include <optional>

#include "authoring/analysis/theory/theory_prediction.h"
#include "core/world/adapter.h"

namespace lab {

struct TheoryBody {
  std::size_t index = 0;
  const BodyModel* model = nullptr;
  double mass = 0;     // density × area
  double inertia = 0;  // about the centre of mass
  Vec2d localCenter;   // centre of mass in body coordinates
  Vec2d center;        // centre of mass in the world at the start
  double angle = 0;
  Vec2d velocity;      // of the centre of mass at the start
  double angularVelocity = 0;
  Vec2d gravity;       // the world's gravity times the body's gravity scale
  double linearDamping = 0, angularDamping = 0;  // the body's and the world's
  double dragLinear = 0, dragQuadratic = 0;

  // The body origin for a centre of mass at `com` and an angle.
  Vec2d origin_at(Vec2d com, double angle) const;
  double gravity_energy(Vec2d com) const;

  // A predicted state as a sample: the origin's position and velocity, the
  // energies (with `otherEnergy` added to the potential) and m·a.
  TheorySample sample(double t, Vec2d com, double angle, Vec2d velocity, Vec2d acceleration, double omega,
                      double otherEnergy = 0) const;
};

// The body at `index` of the SI scene, measured on the world built from it
// (`adapter`, in scene units); none when it is not dynamic or has no mass.
std::optional<TheoryBody> theory_body(const SceneModel& scene, const Box2DAdapter& adapter, std::size_t index);

}  // namespace lab
