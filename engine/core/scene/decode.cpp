// Decoding of scene documents. Records that are a plain list of members read
// through that list (the *_members.h headers); the shape, the impact mode,
// the body type and a lesson's question have reading rules of their own.
#include "core/scene/body_members.h"
#include "core/scene/circuit_part_codec.h"
#include "core/scene/connection_members.h"
#include "core/scene/document.h"
#include "core/scene/enum_texts.h"
#include "core/scene/exercise_codec.h"
#include "core/scene/instrument_records.h"
#include "core/scene/lesson_members.h"
#include "core/scene/scene_members.h"
#include "core/scene/settings_members.h"
#include "core/scene/value_members.h"
#include "core/scene/wave_object.h"
#include "core/support/limits.h"

namespace lab {

// These overloads live in namespace lab itself so that the reader's templates
// find them by argument-dependent lookup.

void decode_value(Decoder& d, const Json& j, const std::string& path, Shape& out) {
  // A shape is flat, with its type beside its dimensions, as in {"type": "circle", "radius": 0.5}.
  // The type has to be read first because it decides which dimensions are required.
  ObjectReader r(d, j, path);
  std::string type;
  r.required("type", type);
  // Without this return, a missing type would go on to the lookup as if it had been read.
  if (r.failed()) return;
  auto kind = enum_from_text<ShapeType>(type);
  if (!kind) return d.fail(member_path(path, "type"), "Unknown shape type: " + type);
  // Clears dimensions of an earlier shape, so a polygon read over as a circle keeps no vertices.
  out = Shape{};
  out.type = *kind;
  switch (out.type) {
    case ShapeType::circle: r.required("radius", out.radius); break;
    case ShapeType::rectangle:
      r.required("width", out.width);
      r.required("height", out.height);
      break;
    case ShapeType::polygon:
      // The length is checked before the vertices are converted, so an over-long list never
      // reaches the shape.
      if (within_length(r, "vertices", limits::kMaxPolygonVertices)) r.required("vertices", out.vertices);
      break;
  }
}

void decode_value(Decoder& d, const Json& j, const std::string& path, ImpactMode& out) {
  // The mode is the object's single key and its value holds the parameters, as in {"passThrough":
  // {"resistance": 2}}.
  std::string key;
  const Json* params = nullptr;
  if (!read_one_key(d, j, path, key, params)) return;
  // The path includes the key, so an error in the resistance points inside the mode's own object.
  std::string inner = member_path(path, key);
  if (key == "stick") {
    out = ImpactMode{ImpactMode::Kind::stick, 0};
    ObjectReader r(d, *params, inner);
  } else if (key == "passThrough") {
    // The zero is only a placeholder, since the resistance is required just below.
    out = ImpactMode{ImpactMode::Kind::passThrough, 0};
    ObjectReader r(d, *params, inner);
    r.required("resistance", out.resistance);
  } else {
    fail_unknown_case(d, path, key, {"stick", "passThrough"});
  }
}

void decode_value(Decoder& d, const Json& j, const std::string& path, BodyType& out) {
  // Read into a local integer, so a number outside the range never becomes a BodyType: 3 is
  // refused and the output keeps its value.
  int type = 0;
  decode_value(d, j, path, type);
  // The local starts at 0, which means static, so a failed read would otherwise pass the range
  // check and be stored as a static body.
  if (d.failed()) return;
  if (type < 0 || type > 2) return d.fail(path, "expected 0 (static), 1 (kinematic) or 2 (dynamic)");
  out = static_cast<BodyType>(type);
}

// circuit_part_codec.cpp declares this overload itself and uses it for the ends of a part, so it
// must keep this signature and external linkage.
void decode_value(Decoder& d, const Json& j, const std::string& path, Vector2& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, Color& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, Transform& out) {
  read_members(d, j, path, out);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, SceneMetadata& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, UnitScale& out) {
  read_members(d, j, path, out);
}
// The overloads that only call read_members differ in the record type alone. That type selects the
// walk_members list, so a member is added in the list and not here.
void decode_value(Decoder& d, const Json& j, const std::string& path, WorldSettings& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, MeasuringAxes& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, NumberFormat& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, ViewSettings& out) {
  read_members(d, j, path, out);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Material& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, Style& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, AirDrag& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, Conductor& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, Wire& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, DrivingForce& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, FormulaForce& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, BodyVectors& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, BodyPart& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, Strip& out) {
  read_members(d, j, path, out);
}
// The nested records are reached through the other overloads in this namespace: the body's type
// and impact, for instance, go through their special readers above.
void decode_value(Decoder& d, const Json& j, const std::string& path, BodyModel& out) {
  read_members(d, j, path, out);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, JointModel& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, ContactPair& out) {
  read_members(d, j, path, out);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Coil& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, FluidLiquid& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, FieldRegion& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, ForceModel& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, SceneVariable& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, BodyPoint& out) {
  read_members(d, j, path, out);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, SceneCheck& out) {
  read_members(d, j, path, out);
}
// Used for exercises inside a larger document and also by decode_exercise, which reads one
// standing alone.
void decode_value(Decoder& d, const Json& j, const std::string& path, Exercise& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, LessonStep& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, Lesson& out) {
  read_members(d, j, path, out);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, LessonQuestion& out) {
  // The question's kind is its single key, as in {"text": {"prompt": "Why?"}}. The prompt is read
  // separately in each branch because a measured question has none.
  std::string key;
  const Json* params = nullptr;
  if (!read_one_key(d, j, path, key, params)) return;
  ObjectReader r(d, *params, member_path(path, key));
  out = LessonQuestion{};
  if (key == "choice") {
    out.kind = LessonQuestion::Kind::choice;
    r.required("prompt", out.prompt);
    r.required("options", out.options);
    r.required("correct", out.correct);
    r.optional("explanation", out.explanation);
  } else if (key == "number") {
    out.kind = LessonQuestion::Kind::number;
    r.required("prompt", out.prompt);
    r.required("answer", out.answer);
    r.required("unit", out.unit);
    r.required("tolerance", out.tolerance);
    r.optional("explanation", out.explanation);
  } else if (key == "measured") {
    out.kind = LessonQuestion::Kind::measured;
    // The whole exercise sits under the key "_0" instead of having its members spread over this
    // object, so that key is part of the format.
    r.required("_0", out.exercise);
  } else if (key == "text") {
    out.kind = LessonQuestion::Kind::text;
    r.required("prompt", out.prompt);
  } else {
    fail_unknown_case(d, path, key, {"choice", "number", "measured", "text"});
  }
}

// Domain elements are kept as they came, once they are known to be objects.
void decode_value(Decoder& d, const Json& j, const std::string& path, Json& out) {
  // Only the outer type is checked and the whole subtree is copied; what the object contains is
  // left to whoever reads it later.
  if (d.failed()) return;
  if (!j.is_object()) return d.fail(path, "expected an object");
  out = j;
}

void decode_value(Decoder& d, const Json& j, const std::string& path, SceneModel& out) {
  ObjectReader r(d, j, path);
  // The version is read apart from the list, by a reader on the same object; read_members then
  // goes over that object for the other members.
  r.required("schemaVersion", out.schemaVersion);
  read_members(d, j, path, out);
  // A version of zero or below counts as 1, while a positive one stays as written: -3 becomes 1
  // and 4 stays 4.
  if (out.schemaVersion <= 0) out.schemaVersion = 1;
}

Result<SceneModel> decode_scene(const Json& scene, const std::string& path) {
  // Each call has its own decoder and model. decode_scene_document relies on this when it tries
  // two readings, as an error of the first must not carry into the second.
  Decoder d;
  SceneModel model;
  decode_value(d, scene, path, model);
  // A failed reading may have filled part of the model, so only the error is returned.
  if (d.failed()) return Error{d.error()};
  return model;
}

Result<Exercise> decode_exercise(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed.ok()) return Error{parsed.error()};
  Decoder d;
  Exercise exercise;
  // The path starts empty because the exercise is the root of its document.
  decode_value(d, *parsed, "", exercise);
  if (d.failed()) return Error{d.error()};
  return exercise;
}

Result<SceneModel> decode_scene_document(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed.ok()) return Error{parsed.error()};
  const Json& root = *parsed;
  // Points into the parsed document, which lives until this function returns.
  const Json* wrapped = nullptr;
  if (root.is_object()) {
    auto it = root.find("scene");
    if (it != root.end()) wrapped = &*it;
  }
  // A document may be a file object holding the scene under "scene", or the scene itself. The
  // wrapped reading is tried first; if it fails, the root may still be a bare scene that merely
  // has a member of that name.
  if (wrapped) {
    auto scene = decode_scene(*wrapped, "scene");
    if (scene.ok()) return scene;
    auto bare = decode_scene(root);
    if (bare.ok()) return bare;
    // A file object whose scene is broken: its own error says more than the
    // bare reading's complaint about missing top-level members.
    if (wrapped->is_object()) return scene;
    // Here "scene" is not an object, so the document does not look like a file object and the
    // error of the bare reading is the one to report.
    return bare;
  }
  // Also takes a root that is not an object, so the scene reader reports that case.
  return decode_scene(root);
}

}  // namespace lab
