// Writing scene documents. Records that are a plain list of members write
// through that list (the *_members.h headers); the shape, the impact mode,
// the body type and a lesson's question have writing rules of their own.
#include "core/json/writer.h"
#include "core/scene/body_members.h"
#include "core/scene/circuit_part_codec.h"
#include "core/scene/connection_members.h"
#include "core/scene/document.h"
#include "core/scene/enum_texts.h"
#include "core/scene/instrument_records.h"
#include "core/scene/lesson_members.h"
#include "core/scene/scene_members.h"
#include "core/scene/settings_members.h"
#include "core/scene/value_members.h"

namespace lab {

// In namespace lab itself so that the templates below find every overload by
// argument-dependent lookup; text and raw JSON come first for the same reason.
std::string encode_value(const std::string& s) { return json_string(s); }
// A value that is already a Json tree needs no member list and is handed straight to the JSON
// writer.
std::string encode_value(const Json& raw) { return write_json(raw); }

// Takes the enumerations that have a text table, so GridSnap::edges comes out as the quoted string
// "edges". BodyType has no table in enum_texts.h and gets its own overload further down.
template <TextEnum E>
std::string encode_value(E e) {
  return json_string(enum_text(e));
}

// Element types of namespace lab may have their overload declared below this point, because
// argument-dependent lookup finds it when the template is instantiated. That does not work for
// std::string, whose namespace is std: its overload must stay above this template.
template <typename T>
std::string encode_value(const std::vector<T>& items) {
  // The lambda lets the element type choose the overload; the bare name of an overloaded function
  // could not be passed as an argument here.
  return json_array(items, [](const T& item) { return encode_value(item); });
}

// Writes the type and then only the dimensions that belong to it. A circle of radius 0.5 yields
// type "circle" and radius 0.5; any width, height or vertices still held in the struct are not
// saved.
std::string encode_value(const Shape& s) {
  JsonObject o;
  o.raw("type", encode_value(s.type));
  // There is no default case, so a new shape type must be added here or its dimensions would be
  // left out of the document.
  switch (s.type) {
    case ShapeType::circle: o.f32("radius", s.radius); break;
    case ShapeType::rectangle: o.f32("width", s.width).f32("height", s.height); break;
    // Goes through the vector template, which in turn calls the Vector2 overload for each vertex.
    case ShapeType::polygon: o.raw("vertices", encode_value(s.vertices)); break;
  }
  return std::move(o).str();
}

// The single key names the case and its value holds the details: {"stick":{}} for sticking, or
// {"passThrough":{"resistance":2}} for a resistance of 2. Every kind other than stick is written
// as passThrough.
std::string encode_value(const ImpactMode& m) {
  if (m.kind == ImpactMode::Kind::stick) return JsonObject().raw("stick", std::string("{}")).str();
  return JsonObject().raw("passThrough", JsonObject().f32("resistance", m.resistance).str()).str();
}

// Written as its number, as it is read.
std::string encode_value(BodyType type) { return std::to_string(static_cast<int>(type)); }

// One-line overloads like this one enter a record with a member list into the encode_value set,
// which is what allows it to be an element of a vector or a nested value. To change what is saved,
// edit the member list, not the overload.
std::string encode_value(const Vector2& v) { return write_members(v); }
std::string encode_value(const Color& c) { return write_members(c); }
std::string encode_value(const Transform& t) { return write_members(t); }

std::string encode_value(const SceneMetadata& m) { return write_members(m); }
std::string encode_value(const UnitScale& u) { return write_members(u); }
std::string encode_value(const WorldSettings& w) { return write_members(w); }
std::string encode_value(const MeasuringAxes& a) { return write_members(a); }
std::string encode_value(const NumberFormat& f) { return write_members(f); }
std::string encode_value(const ViewSettings& v) { return write_members(v); }

std::string encode_value(const Material& m) { return write_members(m); }
std::string encode_value(const Style& s) { return write_members(s); }
std::string encode_value(const AirDrag& a) { return write_members(a); }
std::string encode_value(const Conductor& c) { return write_members(c); }
std::string encode_value(const Wire& w) { return write_members(w); }
std::string encode_value(const DrivingForce& f) { return write_members(f); }
std::string encode_value(const FormulaForce& f) { return write_members(f); }
std::string encode_value(const BodyVectors& v) { return write_members(v); }
std::string encode_value(const BodyPart& p) { return write_members(p); }
std::string encode_value(const Strip& s) { return write_members(s); }
std::string encode_value(const BodyModel& b) { return write_members(b); }

std::string encode_value(const JointModel& j) { return write_members(j); }
std::string encode_value(const ContactPair& p) { return write_members(p); }

std::string encode_value(const Coil& c) { return write_members(c); }
std::string encode_value(const FluidLiquid& l) { return write_members(l); }
std::string encode_value(const FieldRegion& f) { return write_members(f); }
std::string encode_value(const ForceModel& f) { return write_members(f); }
std::string encode_value(const SceneVariable& v) { return write_members(v); }
std::string encode_value(const BodyPoint& p) { return write_members(p); }

std::string encode_value(const SceneCheck& c) { return write_members(c); }
// Also called directly for a measured lesson question, so a change to the exercise's member list
// changes that question's JSON too.
std::string encode_value(const Exercise& e) { return write_members(e); }
std::string encode_value(const LessonStep& s) { return write_members(s); }
std::string encode_value(const Lesson& l) { return write_members(l); }

// Builds the details of the question in p, then wraps them in an outer object whose only key names
// the kind. A text question with the prompt "Why?" becomes {"text":{"prompt":"Why?"}}.
std::string encode_value(const LessonQuestion& q) {
  JsonObject p;
  // This starting value is the key of the text case, which therefore sets only its prompt below;
  // the other cases replace it.
  const char* key = "text";
  switch (q.kind) {
    case LessonQuestion::Kind::choice:
      key = "choice";
      p.text("prompt", q.prompt).raw("options", encode_value(q.options)).integer("correct", q.correct);
      p.text("explanation", q.explanation);
      break;
    case LessonQuestion::Kind::number:
      key = "number";
      p.text("prompt", q.prompt).f64("answer", q.answer).text("unit", q.unit).f64("tolerance", q.tolerance);
      p.text("explanation", q.explanation);
      break;
    case LessonQuestion::Kind::measured:
      key = "measured";
      // The exercise is one level deeper than the members of the other kinds:
      // {"measured":{"_0":{...}}}.
      p.raw("_0", encode_value(q.exercise));
      break;
    case LessonQuestion::Kind::text: p.text("prompt", q.prompt); break;
  }
  return JsonObject().raw(key, std::move(p).str()).str();
}

// The version of the format written here, whatever version was read.
constexpr int kWrittenSchemaVersion = 1;

// Uses a MemberWriter directly so that the version, a constant and not taken from the model, goes
// into the same object ahead of the scene's own members.
std::string encode_scene(const SceneModel& s) {
  MemberWriter writer;
  writer.required("schemaVersion", kWrittenSchemaVersion);
  walk_members(writer, s);
  return writer.str();
}

}  // namespace lab
