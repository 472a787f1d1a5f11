// Writing scene documents: one encode overload per record, with the members
// each record always writes and the optional ones it writes when present.
#include "core/json/writer.h"
#include "core/scene/document.h"
#include "core/scene/enum_texts.h"
#include "core/scene/circuit_part_codec.h"
#include "core/scene/instrument_records.h"

namespace lab {

// In namespace lab itself so that the templates below find every overload by
// argument-dependent lookup; text and raw JSON come first for the same reason.
std::string encode_value(const std::string& s) { return json_string(s); }
std::string encode_value(const Json& raw) { return write_json(raw); }


std::string encode_value(const Vector2& v) { return JsonObject().f32("x", v.x).f32("y", v.y).str(); }

std::string encode_value(const Color& c) {
  return JsonObject().f32("red", c.red).f32("green", c.green).f32("blue", c.blue).f32("alpha", c.alpha).str();
}

std::string encode_value(const Transform& t) {
  return JsonObject().raw("position", encode_value(t.position)).f32("angle", t.angle).str();
}

template <TextEnum E>
std::string encode_value(E e) {
  return json_string(enum_text(e));
}

template <typename T>
std::string encode_value(const std::vector<T>& items) {
  return json_array(items, [](const T& item) { return encode_value(item); });
}

template <typename T>
std::optional<std::string> encode_value(const std::optional<T>& v) {
  if (!v) return std::nullopt;
  return encode_value(*v);
}

std::string encode_value(const SceneMetadata& m) {
  return JsonObject()
      .text("title", m.title)
      .text("author", m.author)
      .text("description", m.description)
      .text("learningObjective", m.learningObjective)
      .text("createdAt", format_date(m.createdAt))
      .text("modifiedAt", format_date(m.modifiedAt))
      .text("version", m.version)
      .raw("tags", encode_value(m.tags))
      .str();
}

std::string encode_value(const UnitScale& u) {
  return JsonObject().f64("length", u.length).f64("time", u.time).f64("mass", u.mass).str();
}

std::string encode_value(const WorldSettings& w) {
  return JsonObject()
      .raw("gravity", encode_value(w.gravity))
      .f32("linearDamping", w.linearDamping)
      .f32("angularDamping", w.angularDamping)
      .boolean("allowSleep", w.allowSleep)
      .boolean("warmStarting", w.warmStarting)
      .boolean("continuousPhysics", w.continuousPhysics)
      .boolean("subStepping", w.subStepping)
      .integer("velocityIterations", w.velocityIterations)
      .integer("positionIterations", w.positionIterations)
      .boolean("conserveEnergy", w.conserveEnergy)
      .f64("maxDuration", w.maxDuration)
      .boolean("accurateIntegration", w.accurateIntegration)
      .boolean("universalGravitation", w.universalGravitation)
      .f64("gravitationalConstant", w.gravitationalConstant)
      .raw("unitScale", encode_value(w.unitScale))
      .text("stopCondition", w.stopCondition)
      .boolean("schoolPhysics", w.schoolPhysics)
      .str();
}

std::string encode_value(const MeasuringAxes& a) {
  return JsonObject().raw("origin", encode_value(a.origin)).f32("angle", a.angle).str();
}

std::string encode_value(const NumberFormat& f) {
  return JsonObject().raw("style", encode_value(f.style)).integer("digits", f.digits).str();
}

std::string encode_value(const ViewSettings& v) {
  return JsonObject()
      .boolean("showGrid", v.showGrid)
      .f32("gridSize", v.gridSize)
      .boolean("showAxes", v.showAxes)
      .boolean("showVelocityVectors", v.showVelocityVectors)
      .f32("velocityVectorScale", v.velocityVectorScale)
      .boolean("showForceVectors", v.showForceVectors)
      .f32("forceVectorScale", v.forceVectorScale)
      .boolean("showVectorComponents", v.showVectorComponents)
      .boolean("showVectorValues", v.showVectorValues)
      .raw("backgroundColor", encode_value(v.backgroundColor))
      .raw("gridColor", encode_value(v.gridColor))
      .raw("axisColor", encode_value(v.axisColor))
      .boolean("showAccelerationVectors", v.showAccelerationVectors)
      .boolean("showEnergyLabels", v.showEnergyLabels)
      .boolean("showBodyPaths", v.showBodyPaths)
      .boolean("fadeTrajectory", v.fadeTrajectory)
      .text("referenceBodyID", v.referenceBodyID)
      .boolean("graphsFromReference", v.graphsFromReference)
      .boolean("snapToGrid", v.snapToGrid)
      .raw("gridSteps", encode_value(v.gridSteps))
      .boolean("gridLabels", v.gridLabels)
      .raw("gridSnap", encode_value(v.gridSnap))
      .raw("measuringAxes", encode_value(v.measuringAxes))
      .raw("numberFormat", encode_value(v.numberFormat))
      .boolean("showFieldLines", v.showFieldLines)
      .boolean("showEquipotentials", v.showEquipotentials)
      .boolean("showOrbits", v.showOrbits)
      .boolean("showCenterOfMass", v.showCenterOfMass)
      .boolean("showSystemCenterOfMass", v.showSystemCenterOfMass)
      .boolean("showEnergyBars", v.showEnergyBars)
      .boolean("showStrobe", v.showStrobe)
      .f64("strobeInterval", v.strobeInterval)
      .f32("bodyMagnification", v.bodyMagnification)
      .f64("playbackSpeed", v.playbackSpeed)
      .f32("viewportZoom", v.viewportZoom)
      .raw("viewportCenter", encode_value(v.viewportCenter))
      .str();
}

std::string encode_value(const Shape& s) {
  JsonObject o;
  o.raw("type", encode_value(s.type));
  switch (s.type) {
    case ShapeType::circle: o.f32("radius", s.radius); break;
    case ShapeType::rectangle: o.f32("width", s.width).f32("height", s.height); break;
    case ShapeType::polygon: o.raw("vertices", encode_value(s.vertices)); break;
  }
  return std::move(o).str();
}

std::string encode_value(const Material& m) {
  return JsonObject()
      .f32("density", m.density)
      .f32("friction", m.friction)
      .f32("restitution", m.restitution)
      .f32("staticFriction", m.staticFriction)
      .str();
}

std::string encode_value(const Style& s) {
  return JsonObject()
      .raw("fillColor", encode_value(s.fillColor))
      .raw("strokeColor", encode_value(s.strokeColor))
      .f32("strokeWidth", s.strokeWidth)
      .text("imageName", s.imageName)
      .text("imageData", s.imageData)
      .raw("look", encode_value(s.look))
      .str();
}

std::string encode_value(const AirDrag& a) { return JsonObject().f32("linear", a.linear).f32("quadratic", a.quadratic).str(); }

std::string encode_value(const Conductor& c) {
  return JsonObject().raw("kind", encode_value(c.kind)).f32("resistance", c.resistance).str();
}

std::string encode_value(const Wire& w) { return JsonObject().f64("current", w.current).f64("length", w.length).str(); }

std::string encode_value(const DrivingForce& f) {
  return JsonObject()
      .f32("amplitude", f.amplitude)
      .f32("frequency", f.frequency)
      .f32("angle", f.angle)
      .f32("phase", f.phase)
      .str();
}

std::string encode_value(const FormulaForce& f) { return JsonObject().text("x", f.x).text("y", f.y).text("torque", f.torque).str(); }

std::string encode_value(const ImpactMode& m) {
  if (m.kind == ImpactMode::Kind::stick) return JsonObject().raw("stick", std::string("{}")).str();
  return JsonObject().raw("passThrough", JsonObject().f32("resistance", m.resistance).str()).str();
}

std::string encode_value(const BodyVectors& v) {
  return JsonObject()
      .boolean("velocity", v.velocity)
      .boolean("acceleration", v.acceleration)
      .boolean("forces", v.forces)
      .boolean("netForce", v.netForce)
      .boolean("path", v.path)
      .boolean("strobe", v.strobe)
      .boolean("freeBody", v.freeBody)
      .str();
}

std::string encode_value(const BodyPart& p) {
  return JsonObject().raw("shape", encode_value(p.shape)).raw("offset", encode_value(p.offset)).f32("angle", p.angle).str();
}

std::string encode_value(const Strip& s) {
  return JsonObject()
      .raw("kind", encode_value(s.kind))
      .raw("points", encode_value(s.points))
      .f32("thickness", s.thickness)
      .boolean("roundEnds", s.roundEnds)
      .f32("radius", s.radius)
      .f32("turns", s.turns)
      .boolean("clockwise", s.clockwise)
      .boolean("smooth", s.smooth)
      .str();
}

std::string encode_value(const BodyModel& b) {
  return JsonObject()
      .text("id", b.id)
      .text("name", b.name)
      .integer("type", static_cast<int>(b.type))
      .raw("shape", encode_value(b.shape))
      .raw("transform", encode_value(b.transform))
      .raw("material", encode_value(b.material))
      .raw("style", encode_value(b.style))
      .boolean("isSensor", b.isSensor)
      .boolean("fixedRotation", b.fixedRotation)
      .f32("gravityScale", b.gravityScale)
      .f32("linearDamping", b.linearDamping)
      .f32("angularDamping", b.angularDamping)
      .boolean("isAwake", b.isAwake)
      .boolean("allowSleep", b.allowSleep)
      .raw("airDrag", encode_value(b.airDrag))
      .f32("charge", b.charge)
      .boolean("isProbe", b.isProbe)
      .raw("conductor", encode_value(b.conductor))
      .raw("wire", encode_value(b.wire))
      .raw("drivingForce", encode_value(b.drivingForce))
      .raw("formulaForce", encode_value(b.formulaForce))
      .boolean("collidesWithMoving", b.collidesWithMoving)
      .raw("impact", encode_value(b.impact))
      .raw("vectors", encode_value(b.vectors))
      .f32("customInertia", b.customInertia)
      .raw("customCenterOfMass", encode_value(b.customCenterOfMass))
      .raw("parts", encode_value(b.parts))
      .raw("strip", encode_value(b.strip))
      .raw("light", encode_value(b.light))
      .f64("lightIndex", b.lightIndex)
      .text("removeCondition", b.removeCondition)
      .boolean("pointContact", b.pointContact)
      .f32("potentialZeroY", b.potentialZeroY)
      .text("freezeCondition", b.freezeCondition)
      .f32("smoothFootRadius", b.smoothFootRadius)
      .raw("velocity", encode_value(b.velocity))
      .f32("angularVelocity", b.angularVelocity)
      .str();
}

std::string encode_value(const JointModel& j) {
  return JsonObject()
      .text("id", j.id)
      .text("name", j.name)
      .raw("type", encode_value(j.type))
      .text("bodyA", j.bodyA)
      .text("bodyB", j.bodyB)
      .raw("anchorA", encode_value(j.anchorA))
      .raw("anchorB", encode_value(j.anchorB))
      .f32("restLength", j.restLength)
      .f32("restAngle", j.restAngle)
      .f32("stiffness", j.stiffness)
      .f32("damping", j.damping)
      .f32("motorSpeed", j.motorSpeed)
      .f32("maxMotorForce", j.maxMotorForce)
      .f32("motorTorque", j.motorTorque)
      .boolean("enableLimit", j.enableLimit)
      .f32("lowerLimit", j.lowerLimit)
      .f32("upperLimit", j.upperLimit)
      .raw("motorMode", encode_value(j.motorMode))
      .f32("pulleyRatio", j.pulleyRatio)
      .raw("pulleyCenter", encode_value(j.pulleyCenter))
      .f32("pulleyRadius", j.pulleyRadius)
      .raw("axis", encode_value(j.axis))
      .f32("slotRadius", j.slotRadius)
      .text("gearJointA", j.gearJointA)
      .text("gearJointB", j.gearJointB)
      .f32("gearRadiusA", j.gearRadiusA)
      .f32("gearRadiusB", j.gearRadiusB)
      .raw("gearKind", encode_value(j.gearKind))
      .text("motorFormula", j.motorFormula)
      .text("breakCondition", j.breakCondition)
      .boolean("constrainToAxis", j.constrainToAxis)
      .raw("color", encode_value(j.color))
      .str();
}

std::string encode_value(const ContactPair& p) {
  return JsonObject()
      .text("bodyA", p.bodyA)
      .text("bodyB", p.bodyB)
      .f32("friction", p.friction)
      .f32("restitution", p.restitution)
      .f32("staticFriction", p.staticFriction)
      .boolean("collides", p.collides)
      .str();
}

std::string encode_value(const Coil& c) {
  return JsonObject().f32("turns", c.turns).f32("current", c.current).f32("length", c.length).str();
}

std::string encode_value(const FluidLiquid& l) {
  return JsonObject()
      .f32("density", l.density)
      .f32("dragCoefficient", l.dragCoefficient)
      .f32("viscosity", l.viscosity)
      .str();
}

std::string encode_value(const FieldRegion& f) {
  return JsonObject()
      .text("id", f.id)
      .text("name", f.name)
      .raw("kind", encode_value(f.kind))
      .raw("center", encode_value(f.center))
      .f32("angle", f.angle)
      .f32("width", f.width)
      .f32("height", f.height)
      .boolean("isCircle", f.isCircle)
      .f32("voltage", f.voltage)
      .f32("magneticField", f.magneticField)
      .raw("coil", encode_value(f.coil))
      .raw("liquid", encode_value(f.liquid))
      .str();
}

std::string encode_value(const ForceModel& f) {
  return JsonObject()
      .text("id", f.id)
      .text("name", f.name)
      .text("body", f.body)
      .raw("point", encode_value(f.point))
      .text("x", f.x)
      .text("y", f.y)
      .text("torque", f.torque)
      .boolean("turnsWithBody", f.turnsWithBody)
      .str();
}

std::string encode_value(const SceneVariable& v) {
  return JsonObject().text("id", v.id).text("name", v.name).f64("value", v.value).text("unit", v.unit).str();
}

std::string encode_value(const BodyPoint& p) {
  return JsonObject()
      .text("id", p.id)
      .text("name", p.name)
      .text("body", p.body)
      .raw("local", encode_value(p.local))
      .boolean("showPath", p.showPath)
      .str();
}

std::string encode_value(const SceneCheck& c) {
  return JsonObject()
      .text("formula", c.formula)
      .f64("expected", c.expected)
      .f64("tolerance", c.tolerance)
      .text("label", c.label)
      .f64("time", c.time)
      .text("unit", c.unit)
      .str();
}

std::string encode_value(const Exercise& e) {
  return JsonObject()
      .text("question", e.question)
      .text("quantity", e.quantity)
      .raw("statistic", encode_value(e.statistic))
      .text("unit", e.unit)
      .f64("tolerance", e.tolerance)
      .text("bodyID", e.bodyID)
      .f64("time", e.time)
      .text("explanation", e.explanation)
      .str();
}

std::string encode_value(const LessonQuestion& q) {
  JsonObject p;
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
      p.raw("_0", encode_value(q.exercise));
      break;
    case LessonQuestion::Kind::text: p.text("prompt", q.prompt); break;
  }
  return JsonObject().raw(key, std::move(p).str()).str();
}

std::string encode_value(const LessonStep& s) {
  return JsonObject().text("id", s.id).text("text", s.text).raw("question", encode_value(s.question)).str();
}

std::string encode_value(const Lesson& l) { return JsonObject().text("title", l.title).raw("steps", encode_value(l.steps)).str(); }

// Arrays written only when they have elements.
template <typename T>
void non_empty(JsonObject& o, std::string_view key, const std::vector<T>& items) {
  if (!items.empty()) o.raw(key, encode_value(items));
}

// The version of the format written here, whatever version was read.
constexpr int kWrittenSchemaVersion = 1;

std::string encode_scene(const SceneModel& s) {
  JsonObject o;
  o.integer("schemaVersion", kWrittenSchemaVersion)
      .raw("metadata", encode_value(s.metadata))
      .raw("units", encode_value(s.units))
      .raw("worldSettings", encode_value(s.worldSettings))
      .raw("viewSettings", encode_value(s.viewSettings))
      .raw("bodies", encode_value(s.bodies))
      .raw("joints", encode_value(s.joints))
      .raw("annotations", encode_value(s.annotations))
      .raw("contactPairs", encode_value(s.contactPairs));
  non_empty(o, "fieldRegions", s.fieldRegions);
  non_empty(o, "meters", s.meters);
  non_empty(o, "controls", s.controls);
  non_empty(o, "forces", s.forces);
  non_empty(o, "checks", s.checks);
  non_empty(o, "optics", s.optics);
  non_empty(o, "waves", s.waves);
  non_empty(o, "gases", s.gases);
  non_empty(o, "liquids", s.liquids);
  non_empty(o, "circuit", s.circuit);
  non_empty(o, "variables", s.variables);
  non_empty(o, "points", s.points);
  non_empty(o, "rulers", s.rulers);
  non_empty(o, "protractors", s.protractors);
  o.raw("exercise", encode_value(s.exercise))
      .raw("lesson", encode_value(s.lesson))
      .text("solution", s.solution)
      .text("problem", s.problem)
      .raw("problemKind", encode_value(s.problemKind))
      .raw("liquidResolution", encode_value(s.liquidResolution));
  return std::move(o).str();
}

}  // namespace lab
