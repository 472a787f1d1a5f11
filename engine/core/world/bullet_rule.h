#pragma once
// Which bodies are bullets, decided before every sub-step.
//
// Box2D always sweeps a dynamic body against static and kinematic ones; a
// bullet is also swept against other dynamic bodies, at the price of a
// time-of-impact pass for each of its contacts. That pass is needed only
// while a body can get through something dynamic within one sub-step without
// the discrete step seeing them overlap. Two bodies closing on each other
// each by d per sub-step meet with a penetration of at most 2·d; the step
// still pushes them apart the right way while that stays under half the
// thinnest dynamic body's thickness (skin included), less the slop the
// solver lets contacts keep. So a body is a bullet while
//   (|v| + |ω|·r)·h > (thinnest / 2 − linear slop) / 2,
// with v and ω its velocities, r the distance from its centre of mass to its
// farthest fixture point, and h the sub-step. A resting stack has no
// bullets; a fast ball, a swung bat or a thrown plate is one while it is fast.
#include <box2d/box2d.h>

#include <vector>

namespace lab {

struct BulletRule {
  float travelLimit = 0;     // the right-hand side above, in scene lengths
  std::vector<float> reach;  // by body index: r above; 0 for a missing body
};

// From the bodies as built (null entries are bodies that were not).
BulletRule bullet_rule(const std::vector<b2Body*>& bodies);

// Before a world step of length h: sets each body's bullet flag by the rule.
void mark_bullets(const BulletRule& rule, const std::vector<b2Body*>& bodies, double h);

}  // namespace lab
