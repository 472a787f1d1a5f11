/*
 * Holds the typed form of an edit request together with the lists of JSON keys that fill it. A
 * decoder calls edit_members() on Edit and again on BuildEdits with a visitor; a key that is
 * present fills its member, and a nested edit struct has an edit_members() overload of its own.
 * The filled structs then go to the functions declared in edit_steps.h, which change the scene or
 * refuse. Nothing here checks an index against the scene or a text against its allowed words. A
 * field declared in a struct but left out of its list still compiles and stays at its default, so
 * change both together.
 */
#pragma once
// The edit request: one JSON object read twice, as `Edit` and as
// `BuildEdits`. Every field is optional and names one edit. Each record's
// members are listed once, in edit_members(), which the decoder walks.
// Bodies, connections, forces, points, labels, variables, meters and
// controls are addressed by their index in the scene's lists.
#include <optional>
#include <string>
#include <vector>

#include "authoring/builders/body_plan.h"
#include "authoring/builders/connection_plan.h"
#include "core/json/parse.h"
#include "core/scene/model.h"

namespace lab {

// A point given as [x, y]. `valid` is false when the value was not two
// numbers; each edit refuses that with its own message. Numbers that are
// not finite or lie past the coordinate cap fail decoding, naming the field.
struct PointArg {
  double x = 0, y = 0;
  // Starts false so that a PointArg nobody filled does not pass for the point (0, 0). x and y mean
  // something only when this is true: given [3] instead of [3, 4] it is false, and the edit using
  // the point has to refuse.
  bool valid = false;
};

// A coordinate or a shift: decoding refuses a value past the coordinate cap.
struct Coordinate {
  float value = 0;
  // Lets a Coordinate stand where a float is expected, so an edit can use the member directly in
  // arithmetic. There is no implicit way back: assigning a plain float to a Coordinate does not
  // compile, so set `value` instead.
  operator float() const { return value; }
};

// Any JSON value, read later by the edit that takes it.
struct AnyJson {
  // Kept undecoded, so a value of an unexpected JSON type gets past decoding. The edit that takes
  // it must check the type before using it.
  Json value;
};

// [x, y], or one number: the paste offset (x by it, y by −1 m) and the view's
// grid steps (both axes).
struct PairOrNumber {
  // Has no optional around it: its own `valid` flag tells whether two numbers came, while the
  // single-number form shows as `number` being set.
  PointArg pair;
  std::optional<double> number;
};

// ---- Edit ---------------------------------------------------------------

struct UpdateEdit {
  int body = 0;
  BodyPlan plan;  // its name renames the body
};

// Names the place to put the body at, whereas MoveBodiesEdit gives shifts. With body 2, x 1 and y
// 0 the body keeps its present angle; adding an angle of 0 turns it to zero. The optional keeps
// these two requests apart, so do not replace it by a float that defaults to 0.
struct MoveEdit {
  int body = 0;
  Coordinate x, y;
  std::optional<float> angle;  // radians; the present angle when absent
};

struct DrawnEdit {
  PointArg from, to;
  std::optional<int> tool;  // the drawing tool's index; a box when absent
};

struct MechanismEdit {
  std::string type;
  int body = 0;
  std::optional<int> other;
  // An optional point has three states: absent, present but not two numbers, and usable. Testing
  // the optional alone is not enough; `valid` has to be tested as well before x and y are read.
  std::optional<PointArg> point;
  std::optional<float> speed;
  std::optional<double> axisAngle;
};

struct GearsEdit {
  int bodyA = 0, bodyB = 0;
  std::optional<std::string> kind;  // "mesh" (default) or "belt"
};

// addOptics, addField, addWave, addGas.
struct AddAtEdit {
  std::string kind;
  PointArg at;
};

struct AddCircuitEdit {
  std::string kind;
  std::optional<PointArg> a, b;
};

struct AddLiquidEdit {
  std::string kind;
  PointArg at;
  std::optional<PointArg> to;
};

// The object stays raw JSON because its kind is only known at run time, from the text beside it.
// edit_replace_object gets all three together and has to read the object according to the kind.
struct ReplaceObjectEdit {
  std::string kind;
  int index = 0;
  Json object;
};

struct RemoveObjectEdit {
  std::string kind;
  int index = 0;
};

struct AddMeterEdit {
  int body = 0;
  std::string quantity;
  std::optional<std::string> style;
  std::optional<PointArg> position;
};

struct AddControlEdit {
  // Optional, unlike the body of a meter, so a control can be asked for without naming a body. An
  // index of 0 is a value like any other here, which is why absence needs the optional rather than
  // a default of 0.
  std::optional<int> body;
  std::string property;
  std::optional<float> minimum, maximum;
  std::optional<PointArg> position;
};

// Each extra is set on its own, and an absent one is distinct from one given with zero values.
// `clear` is a list of texts, so one request can name several extras, and it can arrive together
// with fields that set others.
struct BodyExtrasEdit {
  int body = 0;
  std::optional<float> charge;
  std::optional<Wire> wire;
  std::optional<AirDrag> airDrag;
  std::optional<DrivingForce> drivingForce;
  std::optional<FormulaForce> formulaForce;
  std::optional<std::string> removeCondition;
  std::optional<std::vector<std::string>> clear;
};

struct AddShapeEdit {
  std::optional<std::string> name;
  // Every point carries its own `valid` flag, so one bad entry does not show in the size of the
  // list. From [[0, 0], [1], [2, 0]] come three entries, the second with `valid` false; all of
  // them must be checked before a shape is built.
  std::vector<PointArg> points;
  std::optional<bool> freehand;
  std::optional<float> tolerance;
};

// Nothing in the type makes the members exclusive: one request can set several at once. The order
// in which they take effect is settled where they are applied, not by their order here.
struct Edit {
  std::optional<BodyPlan> add;
  std::optional<UpdateEdit> update;
  std::optional<MoveEdit> move;
  std::optional<int> remove;
  std::optional<ConnectionPlan> connect;
  // Not an edit in itself: it has a counterpart in EditOptions, which is handed to edit_move,
  // edit_add, edit_drawn and edit_connect.
  std::optional<float> connectTolerance;
  std::optional<int> removeJoint;
  // The next three are settings as well and also have counterparts in EditOptions. There `lift` is
  // a plain bool that starts false, so an absent `lift` and a false one come to the same, while
  // `snap` and `grid` stay optional and can still be told apart from zero.
  std::optional<float> snap;
  std::optional<bool> lift;
  std::optional<PointArg> grid;
  std::optional<DrawnEdit> drawn;
  std::optional<MechanismEdit> mechanism;
  std::optional<GearsEdit> gears;
  // The four share one struct, so the request's key, not `kind`, says which domain is meant. Each
  // has its own function in edit_steps.h, and `kind` is passed to that function as text.
  std::optional<AddAtEdit> addOptics, addField, addWave, addGas;
  std::optional<AddCircuitEdit> addCircuit;
  std::optional<AddLiquidEdit> addLiquid;
  std::optional<std::string> liquidResolution;
  std::optional<ReplaceObjectEdit> replaceObject;
  std::optional<RemoveObjectEdit> removeObject;
  std::optional<Exercise> exercise;
  // The optional is set for false as well as for true. Code that only asks whether it has a value
  // would take an explicit false for a request to remove, so the bool inside must be read too.
  std::optional<bool> removeExercise;
  std::optional<Lesson> lesson;
  std::optional<bool> removeLesson;
  std::optional<std::string> problem, solution;
  std::optional<AnyJson> checks;  // read after the check for expected values and tolerances
  std::optional<AddMeterEdit> addMeter;
  std::optional<AddControlEdit> addControl;
  std::optional<int> removeMeter, removeControl;
  // Both hold a connection's index, unlike the body and property that addMeter and addControl
  // take.
  std::optional<int> addJointMeter, addJointControl;
  std::optional<BodyExtrasEdit> bodyExtras;
  // A body's index, passed as it is to edit_measure_along.
  std::optional<int> measureAlong;
  std::optional<AddShapeEdit> addShape;
};

// ---- BuildEdits ---------------------------------------------------------

struct RoundCornersEdit {
  int body = 0;
  float radius = 0;
};

struct BodyColorEdit {
  int body = 0;
  std::string color;  // "#RRGGBB"
};

struct AddForceEdit {
  int body = 0;
  std::optional<PointArg> point;  // the body's centre when absent
  std::optional<float> tolerance;
  std::optional<std::string> name;
};

struct UpdateForceEdit {
  int index = 0;
  // The components and the torque are texts, not numbers, so the coordinate cap and the finite
  // check that PointArg and Coordinate get while decoding do not cover them. Reading them is left
  // to edit_update_force.
  std::optional<std::string> name, x, y, torque;
  std::optional<bool> turnsWithBody;
};

struct AddVariableEdit {
  std::string name;
  std::optional<double> value;
  std::optional<std::string> unit;
  std::optional<std::string> control;  // a control's style: "Slider", "Number Field"
};

struct UpdateVariableEdit {
  int index = 0;
  std::optional<std::string> name;
  std::optional<double> value;
  std::optional<std::string> unit;
};

struct AddPointEdit {
  int body = 0;
  PointArg at;
  std::optional<float> tolerance;
};

struct UpdatePointEdit {
  int index = 0;
  std::optional<std::string> name;
  std::optional<bool> showPath;
};

struct WorldEdit {
  // Read as a point, so it shares PointArg's rules: the coordinate cap applies to both components,
  // and `valid` must be tested before they are used.
  std::optional<PointArg> gravity;
  std::optional<float> linearDamping, angularDamping;
  std::optional<bool> conserveEnergy, schoolPhysics, accurate, universalGravitation;
  std::optional<double> gravitationalConstant, maxDuration;
  std::optional<std::string> stopCondition;
  std::optional<bool> realScale;
};

struct BodyVectorsEdit {
  int body = 0;
  std::vector<std::string> vectors;
};

struct WedgeEdit {
  int body = 0;
  std::optional<float> angle;   // degrees
  std::optional<float> length;  // of the sloping side, m
  std::optional<std::string> risesTo;
  // Absent and 0 are different requests. Falling back to 0 for a missing value would strip the
  // rounding whenever only the angle or the length is changed.
  std::optional<float> smoothFoot;  // radius of the rounded foot; 0 removes it
};

struct MassPropertiesEdit {
  int body = 0;
  std::optional<float> inertia;
  std::optional<PointArg> center;
  std::optional<bool> clear;
};

struct PolygonEdit {
  int body = 0;
  std::vector<PointArg> vertices;  // body coordinates
};

struct ContactPairEdit {
  int a = 0, b = 0;
  std::optional<float> friction, staticFriction, restitution;
  std::optional<bool> collides, remove;
};

struct BodyImageEdit {
  int body = 0;
  std::optional<std::string> png;  // base64; absent removes the picture
};

struct PasteEdit {
  std::string clipboard;
  // A single number moves the copy sideways by that number and still down by 1 m: 0.5 shifts by
  // (0.5, -1), while [0.5, 0.5] shifts by exactly those two.
  std::optional<PairOrNumber> offset;
  std::optional<PointArg> at;
};

struct MoveBodiesEdit {
  std::vector<int> bodies;
  // Each shift can be left out on its own, so a purely sideways move needs only `dx`. Being
  // optional Coordinates, they have to be unwrapped before they convert to float.
  std::optional<Coordinate> dx, dy;
};

struct CutEdit {
  std::optional<PointArg> from, to;
};

struct CombineEdit {
  std::string op;
  std::vector<int> bodies;
};

struct MirrorEdit {
  std::vector<int> bodies;
  PointArg a, b;
};

struct OrderEdit {
  int body = 0;
  // The default is true, so test the value and not merely whether it is set: an explicit false is
  // set too. A plain bool starting at false would turn an absent key into the opposite request.
  std::optional<bool> front;  // true when absent
};

struct UpdateJointEdit {
  int index = 0;
  std::optional<std::string> name;
  std::optional<float> stiffness, damping, length, restAngle;
  std::optional<std::string> motorMode;
  std::optional<float> motorSpeed, motorTorque, maxMotorForce;
  std::optional<bool> enableLimit;
  std::optional<float> lowerLimit, upperLimit, pulleyRatio;
  std::optional<std::string> motorFormula, breakCondition;
  // Read as given: a value that is not a finite number is refused with the
  // connection's own message.
  std::optional<AnyJson> slotRadius;
  std::optional<float> gearRadiusA, gearRadiusB;
  std::optional<bool> belt;
  // Raw like `slotRadius`, so it may hold any JSON type, and edit_update_joint has to look at the
  // type before taking a number from it.
  std::optional<AnyJson> slotAngle;
  std::optional<bool> keepsAngle, constrainToAxis, suspension, drivesWheel;
};

struct MoveJointEndEdit {
  int index = 0;
  int end = 0;
  PointArg at;
  std::optional<float> tolerance;
};

struct LooseEdit {
  std::string type;
  std::optional<PointArg> from, to;
  std::optional<float> tolerance;
};

struct BodyPhysicsEdit {
  int body = 0;
  std::optional<std::string> impact;  // "stick", "pass" or "none"
  std::optional<float> resistance;    // of "pass"
  std::optional<bool> collidesWithMoving;
  std::optional<std::string> conductor;  // "rod", "loop" or "none"
  std::optional<float> conductorResistance;
  std::optional<bool> probe;
  std::optional<float> gravityScale, linearDamping, angularDamping;
  std::optional<bool> sensor, fixedRotation, pointContact, potentialZeroHere, rotates;
  std::optional<float> potentialZeroY;
  std::optional<std::string> freezeCondition;
  std::optional<std::string> light;  // "mirror", "glass", "opaque" or "none"
  std::optional<double> lightIndex;
  // One text rather than a list, so a single request can switch on one of these at most.
  std::optional<std::string> switchOn;  // "air_drag", "driving_force" or "induction"
  std::optional<bool> driveAtNaturalFrequency;
};

struct AddLabelEdit {
  std::string text;
  std::optional<PointArg> at;
  std::optional<float> fontSize;
  std::optional<std::string> color;
};

struct UpdateLabelEdit {
  int index = 0;
  std::optional<std::string> text;
  std::optional<PointArg> at;
  std::optional<float> fontSize;
  std::optional<std::string> color;
};

struct BuildEdits {
  // Both are the index of one body, as edit_join and edit_split take it; no list of parts is given
  // with them.
  std::optional<int> join, split;
  std::optional<RoundCornersEdit> roundCorners;
  std::optional<BodyColorEdit> bodyColor;
  std::optional<AddForceEdit> addForce;
  std::optional<UpdateForceEdit> updateForce;
  std::optional<int> removeForce;
  std::optional<AddVariableEdit> addVariable;
  std::optional<UpdateVariableEdit> updateVariable;
  std::optional<int> removeVariable;
  std::optional<AddPointEdit> addPoint;
  std::optional<UpdatePointEdit> updatePoint;
  std::optional<int> removePoint;
  std::optional<WorldEdit> world;
  std::optional<BodyVectorsEdit> bodyVectors;
  std::optional<WedgeEdit> wedge;
  std::optional<MassPropertiesEdit> massProperties;
  std::optional<PolygonEdit> polygon;
  std::optional<int> makePolygon;
  std::optional<ContactPairEdit> contactPair;
  std::optional<BodyImageEdit> bodyImage;
  std::optional<PasteEdit> paste;
  std::optional<MoveBodiesEdit> moveBodies;
  // An empty list still sets the optional, so a set optional does not prove that there is a body
  // to remove.
  std::optional<std::vector<int>> removeBodies;
  std::optional<CutEdit> cut;
  std::optional<CombineEdit> combine;
  std::optional<MirrorEdit> mirror;
  std::optional<OrderEdit> order;
  std::optional<UpdateJointEdit> updateJoint;
  std::optional<MoveJointEndEdit> moveJointEnd;
  std::optional<LooseEdit> loose;
  std::optional<bool> newStart;
  // A flat list whose meaning depends wholly on position, in the layout of lab_state. The type
  // does not fix its length, and the numbers are in the scene units of the Scale that
  // edit_start_state receives beside it.
  std::optional<std::vector<double>> startState;
  std::optional<BodyPhysicsEdit> bodyPhysics;
  std::optional<AddLabelEdit> addLabel;
  std::optional<UpdateLabelEdit> updateLabel;
  std::optional<int> removeLabel;
};

// Both halves come from the same JSON object: a request with "move" and "join" fills `edit.move`
// and `build.join`. A check for unknown keys therefore has to know both lists, since either one
// alone lacks the other's keys.
struct EditRequest {
  Edit edit;
  BuildEdits build;
};

// ---- The member lists ---------------------------------------------------
// `v.required(key, member)` and `v.optional(key, member)` for each member,
// keys as the request spells them in camelCase.

// The specifications' own lists, read the same way: their texts that
// cannot be left out are required.
template <class V>
struct PlanMembers {
  // A reference, so what the adapter reads lands in the caller's visitor even though the adapter
  // itself is a temporary and its call operators are const.
  V& v;
  // A plain string member of a plan becomes a required key. Together with the overload below this
  // covers strings and optionals only; a plan member of another type, such as a bare int, fails to
  // compile here until an overload is added for it.
  void operator()(const char* field, std::string& member) const { v.required(field, member); }
  // Takes optionals of every type, including optional strings, so wrapping a plan's text in
  // std::optional is enough to turn its key from required to optional.
  template <typename T>
  void operator()(const char* field, std::optional<T>& member) const {
    v.optional(field, member);
  }
};
// The plan's own visit function supplies the keys, so a field added there is read by requests
// without a change here.
template <class V> void edit_members(BodyPlan& s, V& v) { visit_body_plan(s, PlanMembers<V>{v}); }
template <class V> void edit_members(ConnectionPlan& s, V& v) { visit_connection_plan(s, PlanMembers<V>{v}); }

// The key is "spec" although the member is called `plan`. Requests depend on the key, so renaming
// the member must leave the text as it is.
template <class V> void edit_members(UpdateEdit& e, V& v) { v.required("body", e.body); v.required("spec", e.plan); }

template <class V>
void edit_members(MoveEdit& e, V& v) {
  v.required("body", e.body);
  v.required("x", e.x);
  v.required("y", e.y);
  v.optional("angle", e.angle);
}

template <class V>
void edit_members(DrawnEdit& e, V& v) {
  v.required("from", e.from);
  v.required("to", e.to);
  v.optional("tool", e.tool);
}

template <class V>
void edit_members(MechanismEdit& e, V& v) {
  v.required("type", e.type);
  v.required("body", e.body);
  v.optional("other", e.other);
  v.optional("point", e.point);
  v.optional("speed", e.speed);
  v.optional("axisAngle", e.axisAngle);
}

template <class V>
void edit_members(GearsEdit& e, V& v) {
  v.required("bodyA", e.bodyA);
  v.required("bodyB", e.bodyB);
  v.optional("kind", e.kind);
}

template <class V> void edit_members(AddAtEdit& e, V& v) { v.required("kind", e.kind); v.required("at", e.at); }

// Only `kind` must be there. A request without either point decodes, and edit_add_circuit then
// sees empty optionals.
template <class V>
void edit_members(AddCircuitEdit& e, V& v) {
  v.required("kind", e.kind);
  v.optional("a", e.a);
  v.optional("b", e.b);
}

template <class V>
void edit_members(AddLiquidEdit& e, V& v) {
  v.required("kind", e.kind);
  v.required("at", e.at);
  v.optional("to", e.to);
}

template <class V>
void edit_members(ReplaceObjectEdit& e, V& v) {
  v.required("kind", e.kind);
  v.required("index", e.index);
  v.required("object", e.object);
}

template <class V> void edit_members(RemoveObjectEdit& e, V& v) { v.required("kind", e.kind); v.required("index", e.index); }

template <class V>
void edit_members(AddMeterEdit& e, V& v) {
  v.required("body", e.body);
  v.required("quantity", e.quantity);
  v.optional("style", e.style);
  v.optional("position", e.position);
}

template <class V>
void edit_members(AddControlEdit& e, V& v) {
  v.optional("body", e.body);
  v.required("property", e.property);
  v.optional("minimum", e.minimum);
  v.optional("maximum", e.maximum);
  v.optional("position", e.position);
}

template <class V>
void edit_members(BodyExtrasEdit& e, V& v) {
  v.required("body", e.body);
  v.optional("charge", e.charge);
  v.optional("wire", e.wire);
  v.optional("airDrag", e.airDrag);
  v.optional("drivingForce", e.drivingForce);
  v.optional("formulaForce", e.formulaForce);
  v.optional("removeCondition", e.removeCondition);
  v.optional("clear", e.clear);
}

template <class V>
void edit_members(AddShapeEdit& e, V& v) {
  v.optional("name", e.name);
  v.required("points", e.points);
  v.optional("freehand", e.freehand);
  v.optional("tolerance", e.tolerance);
}

// Nested structs need no particular order among these templates: a visitor that calls
// edit_members() unqualified finds the overload by the argument's namespace when the template is
// instantiated. A new nested edit needs its own overload, or a way for the visitor to read the
// type directly.
template <class V>
void edit_members(Edit& e, V& v) {
  v.optional("add", e.add);
  v.optional("update", e.update);
  v.optional("move", e.move);
  v.optional("remove", e.remove);
  v.optional("connect", e.connect);
  v.optional("connectTolerance", e.connectTolerance);
  v.optional("removeJoint", e.removeJoint);
  v.optional("snap", e.snap);
  v.optional("lift", e.lift);
  v.optional("grid", e.grid);
  v.optional("drawn", e.drawn);
  v.optional("mechanism", e.mechanism);
  v.optional("gears", e.gears);
  v.optional("addOptics", e.addOptics);
  v.optional("addField", e.addField);
  v.optional("addWave", e.addWave);
  v.optional("addGas", e.addGas);
  v.optional("addCircuit", e.addCircuit);
  v.optional("addLiquid", e.addLiquid);
  v.optional("liquidResolution", e.liquidResolution);
  v.optional("replaceObject", e.replaceObject);
  v.optional("removeObject", e.removeObject);
  v.optional("exercise", e.exercise);
  v.optional("removeExercise", e.removeExercise);
  v.optional("lesson", e.lesson);
  v.optional("removeLesson", e.removeLesson);
  v.optional("problem", e.problem);
  v.optional("solution", e.solution);
  v.optional("checks", e.checks);
  v.optional("addMeter", e.addMeter);
  v.optional("addControl", e.addControl);
  v.optional("removeMeter", e.removeMeter);
  v.optional("removeControl", e.removeControl);
  v.optional("addJointMeter", e.addJointMeter);
  v.optional("addJointControl", e.addJointControl);
  v.optional("bodyExtras", e.bodyExtras);
  v.optional("measureAlong", e.measureAlong);
  v.optional("addShape", e.addShape);
}

template <class V> void edit_members(RoundCornersEdit& e, V& v) { v.required("body", e.body); v.required("radius", e.radius); }
template <class V> void edit_members(BodyColorEdit& e, V& v) { v.required("body", e.body); v.required("color", e.color); }

template <class V>
void edit_members(AddForceEdit& e, V& v) {
  v.required("body", e.body);
  v.optional("point", e.point);
  v.optional("tolerance", e.tolerance);
  v.optional("name", e.name);
}

// Only the index is required, as in the other update edits that address by index. A request with
// the index alone therefore decodes and carries no change.
template <class V>
void edit_members(UpdateForceEdit& e, V& v) {
  v.required("index", e.index);
  v.optional("name", e.name);
  v.optional("x", e.x);
  v.optional("y", e.y);
  v.optional("torque", e.torque);
  v.optional("turnsWithBody", e.turnsWithBody);
}

template <class V>
void edit_members(AddVariableEdit& e, V& v) {
  v.required("name", e.name);
  v.optional("value", e.value);
  v.optional("unit", e.unit);
  v.optional("control", e.control);
}

template <class V>
void edit_members(UpdateVariableEdit& e, V& v) {
  v.required("index", e.index);
  v.optional("name", e.name);
  v.optional("value", e.value);
  v.optional("unit", e.unit);
}

template <class V>
void edit_members(AddPointEdit& e, V& v) {
  v.required("body", e.body);
  v.required("at", e.at);
  v.optional("tolerance", e.tolerance);
}

template <class V>
void edit_members(UpdatePointEdit& e, V& v) {
  v.required("index", e.index);
  v.optional("name", e.name);
  v.optional("showPath", e.showPath);
}

// No key is required, so an empty object decodes to a WorldEdit with nothing set. An absent
// setting must be left alone rather than read as zero or false.
template <class V>
void edit_members(WorldEdit& e, V& v) {
  v.optional("gravity", e.gravity);
  v.optional("linearDamping", e.linearDamping);
  v.optional("angularDamping", e.angularDamping);
  v.optional("conserveEnergy", e.conserveEnergy);
  v.optional("schoolPhysics", e.schoolPhysics);
  v.optional("accurate", e.accurate);
  v.optional("universalGravitation", e.universalGravitation);
  v.optional("gravitationalConstant", e.gravitationalConstant);
  v.optional("maxDuration", e.maxDuration);
  v.optional("stopCondition", e.stopCondition);
  v.optional("realScale", e.realScale);
}

template <class V> void edit_members(BodyVectorsEdit& e, V& v) { v.required("body", e.body); v.required("vectors", e.vectors); }

template <class V>
void edit_members(WedgeEdit& e, V& v) {
  v.required("body", e.body);
  v.optional("angle", e.angle);
  v.optional("length", e.length);
  v.optional("risesTo", e.risesTo);
  v.optional("smoothFoot", e.smoothFoot);
}

template <class V>
void edit_members(MassPropertiesEdit& e, V& v) {
  v.required("body", e.body);
  v.optional("inertia", e.inertia);
  v.optional("center", e.center);
  v.optional("clear", e.clear);
}

template <class V> void edit_members(PolygonEdit& e, V& v) { v.required("body", e.body); v.required("vertices", e.vertices); }

template <class V>
void edit_members(ContactPairEdit& e, V& v) {
  v.required("a", e.a);
  v.required("b", e.b);
  v.optional("friction", e.friction);
  v.optional("staticFriction", e.staticFriction);
  v.optional("restitution", e.restitution);
  v.optional("collides", e.collides);
  v.optional("remove", e.remove);
}

// Here a missing key is itself an order: {"body": 2} takes the picture off body 2. If "png" became
// required, that form would no longer decode.
template <class V> void edit_members(BodyImageEdit& e, V& v) { v.required("body", e.body); v.optional("png", e.png); }

template <class V>
void edit_members(PasteEdit& e, V& v) {
  v.required("clipboard", e.clipboard);
  v.optional("offset", e.offset);
  v.optional("at", e.at);
}

// Required means that the key has to be present, not that the list has members.
template <class V>
void edit_members(MoveBodiesEdit& e, V& v) {
  v.required("bodies", e.bodies);
  v.optional("dx", e.dx);
  v.optional("dy", e.dy);
}

// Neither end is required, so a cut with one end or none passes decoding, and edit_cut has to deal
// with the empty optional.
template <class V> void edit_members(CutEdit& e, V& v) { v.optional("from", e.from); v.optional("to", e.to); }
template <class V> void edit_members(CombineEdit& e, V& v) { v.required("op", e.op); v.required("bodies", e.bodies); }

template <class V>
void edit_members(MirrorEdit& e, V& v) {
  v.required("bodies", e.bodies);
  v.required("a", e.a);
  v.required("b", e.b);
}

template <class V> void edit_members(OrderEdit& e, V& v) { v.required("body", e.body); v.optional("front", e.front); }

template <class V>
void edit_members(UpdateJointEdit& e, V& v) {
  v.required("index", e.index);
  v.optional("name", e.name);
  v.optional("stiffness", e.stiffness);
  v.optional("damping", e.damping);
  v.optional("length", e.length);
  v.optional("restAngle", e.restAngle);
  v.optional("motorMode", e.motorMode);
  v.optional("motorSpeed", e.motorSpeed);
  v.optional("motorTorque", e.motorTorque);
  v.optional("maxMotorForce", e.maxMotorForce);
  v.optional("enableLimit", e.enableLimit);
  v.optional("lowerLimit", e.lowerLimit);
  v.optional("upperLimit", e.upperLimit);
  v.optional("pulleyRatio", e.pulleyRatio);
  v.optional("motorFormula", e.motorFormula);
  v.optional("breakCondition", e.breakCondition);
  v.optional("slotRadius", e.slotRadius);
  v.optional("gearRadiusA", e.gearRadiusA);
  v.optional("gearRadiusB", e.gearRadiusB);
  v.optional("belt", e.belt);
  v.optional("slotAngle", e.slotAngle);
  v.optional("keepsAngle", e.keepsAngle);
  v.optional("constrainToAxis", e.constrainToAxis);
  v.optional("suspension", e.suspension);
  v.optional("drivesWheel", e.drivesWheel);
}

template <class V>
void edit_members(MoveJointEndEdit& e, V& v) {
  v.required("index", e.index);
  v.required("end", e.end);
  v.required("at", e.at);
  v.optional("tolerance", e.tolerance);
}

template <class V>
void edit_members(LooseEdit& e, V& v) {
  v.required("type", e.type);
  v.optional("from", e.from);
  v.optional("to", e.to);
  v.optional("tolerance", e.tolerance);
}

template <class V>
void edit_members(BodyPhysicsEdit& e, V& v) {
  v.required("body", e.body);
  v.optional("impact", e.impact);
  v.optional("resistance", e.resistance);
  v.optional("collidesWithMoving", e.collidesWithMoving);
  v.optional("conductor", e.conductor);
  v.optional("conductorResistance", e.conductorResistance);
  v.optional("probe", e.probe);
  v.optional("gravityScale", e.gravityScale);
  v.optional("linearDamping", e.linearDamping);
  v.optional("angularDamping", e.angularDamping);
  v.optional("sensor", e.sensor);
  v.optional("fixedRotation", e.fixedRotation);
  v.optional("pointContact", e.pointContact);
  v.optional("potentialZeroHere", e.potentialZeroHere);
  v.optional("rotates", e.rotates);
  v.optional("potentialZeroY", e.potentialZeroY);
  v.optional("freezeCondition", e.freezeCondition);
  v.optional("light", e.light);
  v.optional("lightIndex", e.lightIndex);
  v.optional("switchOn", e.switchOn);
  v.optional("driveAtNaturalFrequency", e.driveAtNaturalFrequency);
}

template <class V>
void edit_members(AddLabelEdit& e, V& v) {
  v.required("text", e.text);
  v.optional("at", e.at);
  v.optional("fontSize", e.fontSize);
  v.optional("color", e.color);
}

template <class V>
void edit_members(UpdateLabelEdit& e, V& v) {
  v.required("index", e.index);
  v.optional("text", e.text);
  v.optional("at", e.at);
  v.optional("fontSize", e.fontSize);
  v.optional("color", e.color);
}

// These keys and those of Edit do not overlap. Keep it so: both lists are read from the same
// object, and a key put in both would fill a member in each and ask for two edits at once.
template <class V>
void edit_members(BuildEdits& e, V& v) {
  v.optional("join", e.join);
  v.optional("split", e.split);
  v.optional("roundCorners", e.roundCorners);
  v.optional("bodyColor", e.bodyColor);
  v.optional("addForce", e.addForce);
  v.optional("updateForce", e.updateForce);
  v.optional("removeForce", e.removeForce);
  v.optional("addVariable", e.addVariable);
  v.optional("updateVariable", e.updateVariable);
  v.optional("removeVariable", e.removeVariable);
  v.optional("addPoint", e.addPoint);
  v.optional("updatePoint", e.updatePoint);
  v.optional("removePoint", e.removePoint);
  v.optional("world", e.world);
  v.optional("bodyVectors", e.bodyVectors);
  v.optional("wedge", e.wedge);
  v.optional("massProperties", e.massProperties);
  v.optional("polygon", e.polygon);
  v.optional("makePolygon", e.makePolygon);
  v.optional("contactPair", e.contactPair);
  v.optional("bodyImage", e.bodyImage);
  v.optional("paste", e.paste);
  v.optional("moveBodies", e.moveBodies);
  v.optional("removeBodies", e.removeBodies);
  v.optional("cut", e.cut);
  v.optional("combine", e.combine);
  v.optional("mirror", e.mirror);
  v.optional("order", e.order);
  v.optional("updateJoint", e.updateJoint);
  v.optional("moveJointEnd", e.moveJointEnd);
  v.optional("loose", e.loose);
  v.optional("newStart", e.newStart);
  v.optional("startState", e.startState);
  v.optional("bodyPhysics", e.bodyPhysics);
  v.optional("addLabel", e.addLabel);
  v.optional("updateLabel", e.updateLabel);
  v.optional("removeLabel", e.removeLabel);
}

}  // namespace lab
