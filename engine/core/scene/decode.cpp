// Decoding of scene documents: one decode_value overload per record, each
// reading its members as the document format lists them.
#include "core/scene/document.h"
#include "core/scene/enum_texts.h"
#include "core/scene/exercise_codec.h"
#include "core/scene/instrument_records.h"
#include "core/support/limits.h"
#include "core/scene/circuit_part_codec.h"
#include "core/scene/wave_object.h"

namespace lab {

// These overloads live in namespace lab itself so that the reader's templates
// find them by argument-dependent lookup.

void decode_value(Decoder& d, const Json& j, const std::string& path, Vector2& out) {
  ObjectReader r(d, j, path);
  r.required("x", out.x);
  r.required("y", out.y);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Color& out) {
  ObjectReader r(d, j, path);
  r.required("red", out.red);
  r.required("green", out.green);
  r.required("blue", out.blue);
  r.required("alpha", out.alpha);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Transform& out) {
  ObjectReader r(d, j, path);
  r.required("position", out.position);
  r.required("angle", out.angle);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, SceneMetadata& out) {
  ObjectReader r(d, j, path);
  r.required("title", out.title);
  r.required("author", out.author);
  r.required("description", out.description);
  r.required("learningObjective", out.learningObjective);
  r.required("createdAt", out.createdAt);
  r.required("modifiedAt", out.modifiedAt);
  r.required("version", out.version);
  r.required("tags", out.tags);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, UnitScale& out) {
  ObjectReader r(d, j, path);
  r.required("length", out.length);
  r.required("time", out.time);
  r.required("mass", out.mass);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, WorldSettings& out) {
  ObjectReader r(d, j, path);
  r.required("gravity", out.gravity);
  r.required("linearDamping", out.linearDamping);
  r.required("angularDamping", out.angularDamping);
  r.required("allowSleep", out.allowSleep);
  r.required("warmStarting", out.warmStarting);
  r.required("continuousPhysics", out.continuousPhysics);
  r.required("subStepping", out.subStepping);
  r.required("velocityIterations", out.velocityIterations);
  r.required("positionIterations", out.positionIterations);
  r.defaulted("conserveEnergy", out.conserveEnergy, true);
  r.optional("maxDuration", out.maxDuration);
  r.defaulted("accurateIntegration", out.accurateIntegration, false);
  r.defaulted("universalGravitation", out.universalGravitation, false);
  r.defaulted("gravitationalConstant", out.gravitationalConstant, 6.674e-11);
  r.optional("unitScale", out.unitScale);
  r.optional("stopCondition", out.stopCondition);
  r.optional("schoolPhysics", out.schoolPhysics);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, MeasuringAxes& out) {
  ObjectReader r(d, j, path);
  r.required("origin", out.origin);
  r.required("angle", out.angle);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, NumberFormat& out) {
  ObjectReader r(d, j, path);
  r.required("style", out.style);
  r.required("digits", out.digits);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, ViewSettings& out) {
  ObjectReader r(d, j, path);
  r.required("showGrid", out.showGrid);
  r.required("gridSize", out.gridSize);
  r.required("showAxes", out.showAxes);
  r.required("showVelocityVectors", out.showVelocityVectors);
  r.required("velocityVectorScale", out.velocityVectorScale);
  r.required("showForceVectors", out.showForceVectors);
  r.required("forceVectorScale", out.forceVectorScale);
  r.optional("showVectorComponents", out.showVectorComponents);
  r.optional("showVectorValues", out.showVectorValues);
  r.required("backgroundColor", out.backgroundColor);
  r.required("gridColor", out.gridColor);
  r.required("axisColor", out.axisColor);
  r.optional("showAccelerationVectors", out.showAccelerationVectors);
  r.optional("showEnergyLabels", out.showEnergyLabels);
  r.optional("showBodyPaths", out.showBodyPaths);
  r.optional("fadeTrajectory", out.fadeTrajectory);
  r.optional("referenceBodyID", out.referenceBodyID);
  r.optional("graphsFromReference", out.graphsFromReference);
  r.optional("snapToGrid", out.snapToGrid);
  r.optional("gridSteps", out.gridSteps);
  r.optional("gridLabels", out.gridLabels);
  r.optional("gridSnap", out.gridSnap);
  r.optional("measuringAxes", out.measuringAxes);
  r.optional("numberFormat", out.numberFormat);
  r.optional("showFieldLines", out.showFieldLines);
  r.optional("showEquipotentials", out.showEquipotentials);
  r.optional("showOrbits", out.showOrbits);
  r.optional("showCenterOfMass", out.showCenterOfMass);
  r.optional("showSystemCenterOfMass", out.showSystemCenterOfMass);
  r.optional("showEnergyBars", out.showEnergyBars);
  r.optional("showStrobe", out.showStrobe);
  r.optional("strobeInterval", out.strobeInterval);
  r.optional("bodyMagnification", out.bodyMagnification);
  r.optional("playbackSpeed", out.playbackSpeed);
  r.optional("viewportZoom", out.viewportZoom);
  r.optional("viewportCenter", out.viewportCenter);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Shape& out) {
  ObjectReader r(d, j, path);
  std::string type;
  r.required("type", type);
  if (r.failed()) return;
  auto kind = enum_from_text<ShapeType>(type);
  if (!kind) return d.fail(member_path(path, "type"), "Unknown shape type: " + type);
  out = Shape{};
  out.type = *kind;
  switch (out.type) {
    case ShapeType::circle: r.required("radius", out.radius); break;
    case ShapeType::rectangle:
      r.required("width", out.width);
      r.required("height", out.height);
      break;
    case ShapeType::polygon: {
      const Json* v = r.find("vertices");
      if (v && v->is_array() && v->size() > limits::kMaxPolygonVertices) {
        return d.fail(member_path(path, "vertices"),
                      "more than " + std::to_string(limits::kMaxPolygonVertices) + " vertices");
      }
      r.required("vertices", out.vertices);
      break;
    }
  }
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Material& out) {
  ObjectReader r(d, j, path);
  r.required("density", out.density);
  r.required("friction", out.friction);
  r.required("restitution", out.restitution);
  r.optional("staticFriction", out.staticFriction);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Style& out) {
  ObjectReader r(d, j, path);
  r.required("fillColor", out.fillColor);
  r.required("strokeColor", out.strokeColor);
  r.required("strokeWidth", out.strokeWidth);
  r.optional("imageName", out.imageName);
  r.optional("imageData", out.imageData);
  r.optional("look", out.look);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, AirDrag& out) {
  ObjectReader r(d, j, path);
  r.required("linear", out.linear);
  r.required("quadratic", out.quadratic);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Conductor& out) {
  ObjectReader r(d, j, path);
  r.required("kind", out.kind);
  r.required("resistance", out.resistance);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Wire& out) {
  ObjectReader r(d, j, path);
  r.required("current", out.current);
  r.optional("length", out.length);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, DrivingForce& out) {
  ObjectReader r(d, j, path);
  r.required("amplitude", out.amplitude);
  r.required("frequency", out.frequency);
  r.required("angle", out.angle);
  r.required("phase", out.phase);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, FormulaForce& out) {
  ObjectReader r(d, j, path);
  r.required("x", out.x);
  r.required("y", out.y);
  r.required("torque", out.torque);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, ImpactMode& out) {
  std::string key;
  const Json* params = nullptr;
  if (!read_one_key(d, j, path, key, params)) return;
  std::string inner = member_path(path, key);
  if (key == "stick") {
    out = ImpactMode{ImpactMode::Kind::stick, 0};
    ObjectReader r(d, *params, inner);
  } else if (key == "passThrough") {
    out = ImpactMode{ImpactMode::Kind::passThrough, 0};
    ObjectReader r(d, *params, inner);
    r.required("resistance", out.resistance);
  } else {
    fail_unknown_case(d, path, key, {"stick", "passThrough"});
  }
}

void decode_value(Decoder& d, const Json& j, const std::string& path, BodyVectors& out) {
  ObjectReader r(d, j, path);
  r.optional("velocity", out.velocity);
  r.optional("acceleration", out.acceleration);
  r.optional("forces", out.forces);
  r.optional("netForce", out.netForce);
  r.optional("path", out.path);
  r.optional("strobe", out.strobe);
  r.optional("freeBody", out.freeBody);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, BodyPart& out) {
  ObjectReader r(d, j, path);
  r.required("shape", out.shape);
  r.required("offset", out.offset);
  r.required("angle", out.angle);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Strip& out) {
  ObjectReader r(d, j, path);
  r.required("kind", out.kind);
  const Json* points = r.find("points");
  if (points && points->is_array() && points->size() > limits::kMaxPolygonVertices) {
    return d.fail(member_path(path, "points"), "more than " + std::to_string(limits::kMaxPolygonVertices) + " points");
  }
  r.required("points", out.points);
  r.required("thickness", out.thickness);
  r.required("roundEnds", out.roundEnds);
  r.optional("radius", out.radius);
  r.optional("turns", out.turns);
  r.optional("clockwise", out.clockwise);
  r.optional("smooth", out.smooth);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, BodyType& out) {
  int type = 0;
  decode_value(d, j, path, type);
  if (d.failed()) return;
  if (type < 0 || type > 2) return d.fail(path, "expected 0 (static), 1 (kinematic) or 2 (dynamic)");
  out = static_cast<BodyType>(type);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, BodyModel& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("type", out.type);
  r.required("shape", out.shape);
  r.required("transform", out.transform);
  r.required("material", out.material);
  r.required("style", out.style);
  r.required("isSensor", out.isSensor);
  r.required("fixedRotation", out.fixedRotation);
  r.required("gravityScale", out.gravityScale);
  r.required("linearDamping", out.linearDamping);
  r.required("angularDamping", out.angularDamping);
  r.required("isAwake", out.isAwake);
  r.required("allowSleep", out.allowSleep);
  r.optional("airDrag", out.airDrag);
  r.optional("charge", out.charge);
  r.optional("isProbe", out.isProbe);
  r.optional("conductor", out.conductor);
  r.optional("wire", out.wire);
  r.optional("drivingForce", out.drivingForce);
  r.optional("formulaForce", out.formulaForce);
  r.optional("collidesWithMoving", out.collidesWithMoving);
  r.optional("impact", out.impact);
  r.optional("vectors", out.vectors);
  r.optional("customInertia", out.customInertia);
  r.optional("customCenterOfMass", out.customCenterOfMass);
  r.optional("parts", out.parts);
  r.optional("strip", out.strip);
  r.optional("light", out.light);
  r.optional("lightIndex", out.lightIndex);
  r.optional("removeCondition", out.removeCondition);
  r.optional("pointContact", out.pointContact);
  r.optional("potentialZeroY", out.potentialZeroY);
  r.optional("freezeCondition", out.freezeCondition);
  r.optional("smoothFootRadius", out.smoothFootRadius);
  r.required("velocity", out.velocity);
  r.required("angularVelocity", out.angularVelocity);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, JointModel& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("type", out.type);
  r.required("bodyA", out.bodyA);
  r.required("bodyB", out.bodyB);
  r.required("anchorA", out.anchorA);
  r.required("anchorB", out.anchorB);
  r.optional("restLength", out.restLength);
  r.optional("restAngle", out.restAngle);
  r.optional("stiffness", out.stiffness);
  r.optional("damping", out.damping);
  r.optional("motorSpeed", out.motorSpeed);
  r.optional("maxMotorForce", out.maxMotorForce);
  r.optional("motorTorque", out.motorTorque);
  r.optional("enableLimit", out.enableLimit);
  r.optional("lowerLimit", out.lowerLimit);
  r.optional("upperLimit", out.upperLimit);
  r.optional("motorMode", out.motorMode);
  r.optional("pulleyRatio", out.pulleyRatio);
  r.optional("pulleyCenter", out.pulleyCenter);
  r.optional("pulleyRadius", out.pulleyRadius);
  r.optional("axis", out.axis);
  r.optional("slotRadius", out.slotRadius);
  r.optional("gearJointA", out.gearJointA);
  r.optional("gearJointB", out.gearJointB);
  r.optional("gearRadiusA", out.gearRadiusA);
  r.optional("gearRadiusB", out.gearRadiusB);
  r.optional("gearKind", out.gearKind);
  r.optional("motorFormula", out.motorFormula);
  r.optional("breakCondition", out.breakCondition);
  r.optional("constrainToAxis", out.constrainToAxis);
  r.optional("color", out.color);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, ContactPair& out) {
  ObjectReader r(d, j, path);
  r.required("bodyA", out.bodyA);
  r.required("bodyB", out.bodyB);
  r.optional("friction", out.friction);
  r.optional("restitution", out.restitution);
  r.optional("staticFriction", out.staticFriction);
  r.optional("collides", out.collides);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Coil& out) {
  ObjectReader r(d, j, path);
  r.required("turns", out.turns);
  r.required("current", out.current);
  r.required("length", out.length);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, FluidLiquid& out) {
  ObjectReader r(d, j, path);
  r.required("density", out.density);
  r.required("dragCoefficient", out.dragCoefficient);
  r.required("viscosity", out.viscosity);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, FieldRegion& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("kind", out.kind);
  r.required("center", out.center);
  r.required("angle", out.angle);
  r.required("width", out.width);
  r.required("height", out.height);
  r.required("isCircle", out.isCircle);
  r.required("voltage", out.voltage);
  r.required("magneticField", out.magneticField);
  r.optional("coil", out.coil);
  r.optional("liquid", out.liquid);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, ForceModel& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("body", out.body);
  r.required("point", out.point);
  r.required("x", out.x);
  r.required("y", out.y);
  r.required("torque", out.torque);
  r.required("turnsWithBody", out.turnsWithBody);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, SceneVariable& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("value", out.value);
  r.required("unit", out.unit);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, BodyPoint& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("name", out.name);
  r.required("body", out.body);
  r.required("local", out.local);
  r.required("showPath", out.showPath);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, SceneCheck& out) {
  ObjectReader r(d, j, path);
  r.required("formula", out.formula);
  r.required("expected", out.expected);
  r.required("tolerance", out.tolerance);
  r.optional("label", out.label);
  r.optional("time", out.time);
  r.optional("unit", out.unit);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Exercise& out) {
  ObjectReader r(d, j, path);
  r.required("question", out.question);
  r.required("quantity", out.quantity);
  r.required("statistic", out.statistic);
  r.required("unit", out.unit);
  r.required("tolerance", out.tolerance);
  r.optional("bodyID", out.bodyID);
  r.optional("time", out.time);
  r.optional("explanation", out.explanation);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, LessonQuestion& out) {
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
    r.required("_0", out.exercise);
  } else if (key == "text") {
    out.kind = LessonQuestion::Kind::text;
    r.required("prompt", out.prompt);
  } else {
    fail_unknown_case(d, path, key, {"choice", "number", "measured", "text"});
  }
}

void decode_value(Decoder& d, const Json& j, const std::string& path, LessonStep& out) {
  ObjectReader r(d, j, path);
  r.required("id", out.id);
  r.required("text", out.text);
  r.optional("question", out.question);
}

void decode_value(Decoder& d, const Json& j, const std::string& path, Lesson& out) {
  ObjectReader r(d, j, path);
  r.required("title", out.title);
  r.required("steps", out.steps);
}

// Domain elements are kept as they came, once they are known to be objects.
void decode_value(Decoder& d, const Json& j, const std::string& path, Json& out) {
  if (d.failed()) return;
  if (!j.is_object()) return d.fail(path, "expected an object");
  out = j;
}

void decode_value(Decoder& d, const Json& j, const std::string& path, SceneModel& out) {
  ObjectReader r(d, j, path);
  r.required("schemaVersion", out.schemaVersion);
  r.required("metadata", out.metadata);
  r.required("units", out.units);
  r.required("worldSettings", out.worldSettings);
  r.required("viewSettings", out.viewSettings);
  r.required("bodies", out.bodies);
  r.required("joints", out.joints);

  auto list = [&r](std::string_view key, auto& items) {
    items.clear();
    if (r.find(key)) r.required(key, items);
  };
  list("annotations", out.annotations);
  if (r.find("contactPairs")) {
    list("contactPairs", out.contactPairs);
  } else {
    list("contactFrictions", out.contactPairs);
  }
  list("fieldRegions", out.fieldRegions);
  list("meters", out.meters);
  list("controls", out.controls);
  list("forces", out.forces);
  list("checks", out.checks);
  list("optics", out.optics);
  list("waves", out.waves);
  list("gases", out.gases);
  check_gas_container_count(d, member_path(path, "gases"), out.gases);
  list("liquids", out.liquids);
  check_liquid_count(d, member_path(path, "liquids"), out.liquids);
  list("circuit", out.circuit);
  list("variables", out.variables);
  list("points", out.points);
  list("rulers", out.rulers);
  list("protractors", out.protractors);

  r.optional("exercise", out.exercise);
  r.optional("lesson", out.lesson);
  r.optional("solution", out.solution);
  r.optional("problem", out.problem);
  r.optional("problemKind", out.problemKind);
  r.optional("liquidResolution", out.liquidResolution);

  if (out.schemaVersion <= 0) out.schemaVersion = 1;
}

Result<SceneModel> decode_scene(const Json& scene, const std::string& path) {
  Decoder d;
  SceneModel model;
  decode_value(d, scene, path, model);
  if (d.failed()) return Error{d.error()};
  return model;
}

Result<Exercise> decode_exercise(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed.ok()) return Error{parsed.error()};
  Decoder d;
  Exercise exercise;
  decode_value(d, *parsed, "", exercise);
  if (d.failed()) return Error{d.error()};
  return exercise;
}

Result<SceneModel> decode_scene_document(std::string_view text) {
  auto parsed = parse_json(text);
  if (!parsed.ok()) return Error{parsed.error()};
  const Json& root = *parsed;
  const Json* wrapped = nullptr;
  if (root.is_object()) {
    auto it = root.find("scene");
    if (it != root.end()) wrapped = &*it;
  }
  if (wrapped) {
    auto scene = decode_scene(*wrapped, "scene");
    if (scene.ok()) return scene;
    auto bare = decode_scene(root);
    if (bare.ok()) return bare;
    // A file object whose scene is broken: its own error says more than the
    // bare reading's complaint about missing top-level members.
    if (wrapped->is_object()) return scene;
    return bare;
  }
  return decode_scene(root);
}

}  // namespace lab
