/*
 * Defines which members of the instrument records appear in a document, under which key, and
 * whether each is required or optional. Each walk_members template is handed a walker W and a
 * record R: a reader fills a mutable record, a writer visits a const one, and both see the same
 * calls in the same order. The decode_value and encode_value overloads declared at the end start
 * these walks. Renaming a key or making an optional member required therefore affects reading and
 * writing together, including documents already saved.
 */
#pragma once
// The document records of what a student reads and turns on the canvas:
// meters, controls, labels (annotations), rulers and protractors. Each has
// one member list (walk_members) that both directions of its codec walk.
#include <string>

#include "core/scene/enum_texts.h"
#include "core/scene/model.h"
#include "core/scene/record_members.h"

namespace lab {

// All the walk_members templates share one signature, so the SameRecord constraint is what keeps
// them apart and selects the list for the record. R is deduced, which lets one list serve const
// and mutable records.
template <typename W, typename R>
  requires SameRecord<R, MeterModel>
void walk_members(W& w, R& m) {
  w.required("id", m.id);
  w.optional("target", m.target);
  w.required("quantity", m.quantity);
  w.optional("formula", m.formula);
  w.optional("label", m.label);
  w.optional("unit", m.unit);
  w.required("style", m.style);
  w.optional("minimum", m.minimum);
  w.optional("maximum", m.maximum);
  w.required("position", m.position);
  w.optional("condition", m.condition);
}

// The style is optional here, although a meter's style is required, so a control record may come
// without one.
template <typename W, typename R>
  requires SameRecord<R, ControlModel>
void walk_members(W& w, R& c) {
  w.required("id", c.id);
  w.required("property", c.property);
  w.required("minimum", c.minimum);
  w.required("maximum", c.maximum);
  w.required("position", c.position);
  w.optional("target", c.target);
  w.optional("style", c.style);
  w.optional("action", c.action);
  w.optional("label", c.label);
}

// An annotation has no optional members: leaving out even an anchor or the colour makes the record
// incomplete.
template <typename W, typename R>
  requires SameRecord<R, AnnotationModel>
void walk_members(W& w, R& a) {
  w.required("id", a.id);
  w.required("text", a.text);
  w.required("position", a.position);
  w.required("fontSize", a.fontSize);
  w.required("color", a.color);
  w.required("anchorX", a.anchorX);
  w.required("anchorY", a.anchorY);
}

// Both end points are required even when a body is named for an end; the body references are
// additional and independent of each other.
template <typename W, typename R>
  requires SameRecord<R, RulerMeasurement>
void walk_members(W& w, R& r) {
  w.required("id", r.id);
  w.required("startPoint", r.startPoint);
  w.required("endPoint", r.endPoint);
  w.required("label", r.label);
  w.optional("startBody", r.startBody);
  w.optional("endBody", r.endBody);
}

// Follows the ruler's pattern with three points: each is required, and each has its own optional
// body.
template <typename W, typename R>
  requires SameRecord<R, ProtractorMeasurement>
void walk_members(W& w, R& p) {
  w.required("id", p.id);
  w.required("vertex", p.vertex);
  w.required("pointA", p.pointA);
  w.required("pointB", p.pointB);
  w.required("label", p.label);
  w.optional("vertexBody", p.vertexBody);
  w.optional("aBody", p.aBody);
  w.optional("bBody", p.bBody);
}

// The codec overloads the scene reader and writer find by argument-dependent lookup.
void decode_value(Decoder& d, const Json& j, const std::string& path, MeterModel& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, ControlModel& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, AnnotationModel& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, RulerMeasurement& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, ProtractorMeasurement& out);
// Declared in the header so that the vector template in encode.cpp can write lists of these
// records.
std::string encode_value(const MeterModel& m);
std::string encode_value(const ControlModel& c);
std::string encode_value(const AnnotationModel& a);
std::string encode_value(const RulerMeasurement& r);
std::string encode_value(const ProtractorMeasurement& p);

}  // namespace lab
