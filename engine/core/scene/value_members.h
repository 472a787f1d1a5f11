#pragma once
// The members of the shared value types, in the one list that reading and
// writing walk (see record_members.h).
#include "core/scene/record_members.h"
#include "core/scene/values.h"

namespace lab {

template <typename W, typename R>
  requires SameRecord<R, Vector2>
void walk_members(W& w, R& v) {
  w.required("x", v.x);
  w.required("y", v.y);
}

template <typename W, typename R>
  requires SameRecord<R, Color>
void walk_members(W& w, R& c) {
  w.required("red", c.red);
  w.required("green", c.green);
  w.required("blue", c.blue);
  w.required("alpha", c.alpha);
}

template <typename W, typename R>
  requires SameRecord<R, Transform>
void walk_members(W& w, R& t) {
  w.required("position", t.position);
  w.required("angle", t.angle);
}

}  // namespace lab
