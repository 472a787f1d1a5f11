#pragma once
// The contact model of a scene, in one place: the friction and restitution
// of each touching pair, which of its two frictions a contact feels, and
// which bodies touch at one point.
//
// A pair's kinetic μk and static μs come from a contact pair of the scene
// where it sets them (its μs is its μk where it sets only μk); otherwise,
// under school physics, a moving body rubs on a fixed one with that
// surface's own; otherwise the two bodies' own combine as √(μ1·μ2). A body's
// μs is its "staticFriction", or its μk where it has none; a pair's μs is
// never below its μk.
//
// A contact holds with μs while its surfaces do not slide over each other:
// the solver's friction then takes what holds the bodies, never more than
// μs·N. Once holding takes all of μs·N, or the surfaces slide faster than a
// small speed, it slides with μk, until kinetic friction alone can stop it.
#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

#include "core/scene/model.h"

namespace lab {

struct PairFriction {
  float kinetic = 0;
  float holding = 0;  // μs
  float restitution = 0;
};

class ContactModel {
 public:
  // Bodies are known by their index in `scene.bodies`; `slidingSpeed` is in
  // scene units.
  ContactModel(const SceneModel& scene, float slidingSpeed);

  // The friction and restitution of two bodies that touch.
  PairFriction pair(int a, int b) const;

  // A body's new material in the running world (a control turned).
  void update_material(int body, const Material& material);

  // For a touching contact, before the solver takes it: this sub-step's
  // friction and restitution, and the one point of a body that touches as a
  // point.
  void prepare(b2Contact* contact) const;

 private:
  struct BodyContact {
    float kinetic = 0;
    float holding = 0;
    float restitution = 0;
    bool moving = false;           // dynamic
    bool pointWithAll = false;     // "pointContact"
    bool pointWithFixed = false;   // a material point of school physics
    bool special = false;          // Box2D's own mixing does not serve it
  };

  void take_material(BodyContact& c, const Material& m) const;
  const BodyContact* body(int i) const;
  bool choose_friction(b2Contact* contact, const PairFriction& p) const;

  std::vector<BodyContact> bodies_;
  std::map<std::pair<int, int>, ContactPair> pairs_;  // those that set a friction or restitution
  bool school_ = false;
  float slidingSpeed_ = 0;
};

}  // namespace lab
