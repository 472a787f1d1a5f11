#pragma once
// The members of what a scene asks of a student: checks, the exercise and
// the lesson's steps, each in the one list that reading and writing walk.
// A lesson's question is a tagged case with its own reading rules
// (decode.cpp, encode.cpp).
#include "core/scene/model.h"
#include "core/scene/record_members.h"

namespace lab {

template <typename W, typename R>
  requires SameRecord<R, SceneCheck>
void walk_members(W& w, R& c) {
  w.required("formula", c.formula);
  w.required("expected", c.expected);
  w.required("tolerance", c.tolerance);
  w.optional("label", c.label);
  w.optional("time", c.time);
  w.optional("unit", c.unit);
}

template <typename W, typename R>
  requires SameRecord<R, Exercise>
void walk_members(W& w, R& e) {
  w.required("question", e.question);
  w.required("quantity", e.quantity);
  w.required("statistic", e.statistic);
  w.required("unit", e.unit);
  w.required("tolerance", e.tolerance);
  w.optional("bodyID", e.bodyID);
  w.optional("time", e.time);
  w.optional("explanation", e.explanation);
}

template <typename W, typename R>
  requires SameRecord<R, LessonStep>
void walk_members(W& w, R& s) {
  w.required("id", s.id);
  w.required("text", s.text);
  w.optional("question", s.question);
}

template <typename W, typename R>
  requires SameRecord<R, Lesson>
void walk_members(W& w, R& l) {
  w.required("title", l.title);
  w.required("steps", l.steps);
}

}  // namespace lab
