/*
 * Holds a whole scene in memory as plain structs without methods, rooted in SceneModel, which owns
 * its parts by value in vectors and optionals. Copying a SceneModel therefore copies the scene's
 * contents. Objects refer to one another by UniqueID instead of by pointer, so a link survives
 * copying but has to be looked up, and a lookup can find nothing once its target is removed.
 * Several records keep the parameters of different kinds side by side under an enum tag, and
 * nothing here clears the unused ones when the tag changes.
 */
#pragma once
// The typed scene document. Member names follow the document's keys. Number
// members are float for 32-bit fields and double for 64-bit ones, as the
// document declares them; std::optional marks members that may be absent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/date.h"
#include "core/json/parse.h"
#include "core/scene/values.h"
#include "core/scene/gas_container.h"
#include "core/scene/liquid_model.h"
#include "core/scene/wave_object.h"

namespace lab {

enum class Units { metric, imperial };

struct SceneMetadata {
  std::string title;
  std::string author;
  std::string description;
  std::string learningObjective;
  Date createdAt;
  Date modifiedAt;
  // This text is separate from the integer SceneModel::schemaVersion; raising one leaves the other
  // as it was.
  std::string version = "1.0";
  std::vector<std::string> tags;
};

struct UnitScale {
  double length = 1;
  double time = 1;
  double mass = 1;
};

struct WorldSettings {
  // World y points up, so the negative component pulls downward.
  Vector2 gravity{0, -9.81f};
  float linearDamping = 0;
  float angularDamping = 0;
  bool allowSleep = true;
  bool warmStarting = true;
  bool continuousPhysics = true;
  bool subStepping = false;
  int velocityIterations = 16;
  int positionIterations = 8;
  bool conserveEnergy = true;
  // Empty means that no duration was given. A stored 0 is a value of its own, so test for presence
  // and not for a non-zero number.
  std::optional<double> maxDuration;
  bool accurateIntegration = false;
  bool universalGravitation = false;
  double gravitationalConstant = 6.674e-11;
  // An absent scale and a present one with all three factors at 1 are different documents, so do
  // not fold one into the other.
  std::optional<UnitScale> unitScale;
  std::optional<std::string> stopCondition;
  // Three states: absent, false and true. `if (schoolPhysics)` asks whether the member is present,
  // not whether it is true; dereference it or use value_or to get the flag. The same holds for the
  // optional flags in the structs below.
  std::optional<bool> schoolPhysics;
};

enum class GridSnap { centre, edges, both };
enum class NumberStyle { automatic, decimalPlaces, significantFigures, scientific };

struct MeasuringAxes {
  Vector2 origin;
  float angle = 0;
};

struct NumberFormat {
  NumberStyle style = NumberStyle::automatic;
  int digits = 0;
};

struct ViewSettings {
  bool showGrid = true;
  float gridSize = 1;
  bool showAxes = true;
  bool showVelocityVectors = false;
  float velocityVectorScale = 0.5f;
  bool showForceVectors = false;
  float forceVectorScale = 1;
  std::optional<bool> showVectorComponents;
  std::optional<bool> showVectorValues;
  // The three defaults are greys that darken from background (0.95) to grid (0.85) to axes (0.5),
  // which keeps the axes visible over the grid.
  Color backgroundColor{0.95f, 0.95f, 0.95f, 1};
  Color gridColor{0.85f, 0.85f, 0.85f, 1};
  Color axisColor{0.5f, 0.5f, 0.5f, 1};
  std::optional<bool> showAccelerationVectors;
  std::optional<bool> showEnergyLabels;
  std::optional<bool> showBodyPaths;
  // Empty here, but empty_scene in new_scene.cpp sets it to true, so a default ViewSettings
  // differs from the view of a freshly made scene.
  std::optional<bool> fadeTrajectory;
  // An id, not a pointer: removing the body from SceneModel::bodies leaves this value behind, so a
  // lookup has to cope with finding no match.
  std::optional<UniqueID> referenceBodyID;
  std::optional<bool> graphsFromReference;
  std::optional<bool> snapToGrid;
  std::optional<Vector2> gridSteps;
  std::optional<bool> gridLabels;
  std::optional<GridSnap> gridSnap;
  std::optional<MeasuringAxes> measuringAxes;
  std::optional<NumberFormat> numberFormat;
  std::optional<bool> showFieldLines;
  std::optional<bool> showEquipotentials;
  std::optional<bool> showOrbits;
  std::optional<bool> showCenterOfMass;
  std::optional<bool> showSystemCenterOfMass;
  std::optional<bool> showEnergyBars;
  std::optional<bool> showStrobe;
  std::optional<double> strobeInterval;
  std::optional<float> bodyMagnification;
  std::optional<double> playbackSpeed;
  std::optional<float> viewportZoom;
  std::optional<Vector2> viewportCenter;
};

enum class ShapeType { circle, rectangle, polygon };

// Only the members of `type` are meaningful (and written).
struct Shape {
  // A default Shape is a circle of radius 0 and has no extent until it is filled in. Changing
  // `type` leaves the sizes of the former type in place, so do not infer the type from which
  // members are non-zero.
  ShapeType type = ShapeType::circle;
  float radius = 0;
  float width = 0;
  float height = 0;
  std::vector<Vector2> vertices;
};

struct Material {
  float density = 1;
  float friction = 0.3f;
  float restitution = 0;
  // Empty is not the same as 0, which is a coefficient in its own right.
  std::optional<float> staticFriction;
};

enum class BodyLook { automatic, ground, ceiling, plain };

struct Style {
  Color fillColor;
  Color strokeColor;
  float strokeWidth = 1;
  std::optional<std::string> imageName;
  std::optional<std::string> imageData;
  // BodyLook has an `automatic` case and the member may also be absent. These are two distinct
  // stored states, and replacing one by the other changes what is written back.
  std::optional<BodyLook> look;
};

struct AirDrag {
  float linear = 0;
  float quadratic = 0;
};

enum class ConductorKind { rod, loop };

struct Conductor {
  ConductorKind kind = ConductorKind::rod;
  float resistance = 0;
};

struct Wire {
  double current = 0;
  std::optional<double> length;
};

struct DrivingForce {
  float amplitude = 0;
  float frequency = 0;
  float angle = 0;
  float phase = 0;
};

// The components are text, not numbers, and start out as empty strings. There is no id or body
// reference because the record lives inside the BodyModel it belongs to; ForceModel is the
// free-standing counterpart.
struct FormulaForce {
  std::string x;
  std::string y;
  std::string torque;
};

struct ImpactMode {
  enum class Kind { stick, passThrough };
  Kind kind = Kind::stick;
  float resistance = 0;  // passThrough only
};

// A missing member is false; kept optional so a document reads back as written.
struct BodyVectors {
  std::optional<bool> velocity;
  std::optional<bool> acceleration;
  std::optional<bool> forces;
  std::optional<bool> netForce;
  std::optional<bool> path;
  std::optional<bool> strobe;
  std::optional<bool> freeBody;
};

struct BodyPart {
  Shape shape;
  Vector2 offset;
  float angle = 0;
};

enum class StripKind { polyline, spiral };

// Unlike Shape, the members beyond the basic ones are optionals, so a radius, turn count or
// direction that was not given can be told apart from 0 or false.
struct Strip {
  StripKind kind = StripKind::polyline;
  std::vector<Vector2> points;
  float thickness = 0;
  bool roundEnds = false;
  std::optional<float> radius;
  std::optional<float> turns;
  std::optional<bool> clockwise;
  std::optional<bool> smooth;
};

enum class LightKind { mirror, glass, opaque };

// The numbers are spelled out, so code that converts to or from an integer may depend on them;
// keep them when adding a case. BodyType{} is 0, staticBody, whereas BodyModel::type starts as
// dynamicBody.
enum class BodyType { staticBody = 0, kinematicBody = 1, dynamicBody = 2 };

struct BodyModel {
  UniqueID id;
  std::string name;
  BodyType type = BodyType::dynamicBody;
  Shape shape;
  Transform transform;
  Material material;
  Style style;
  bool isSensor = false;
  bool fixedRotation = false;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0;
  bool isAwake = true;
  bool allowSleep = true;
  std::optional<AirDrag> airDrag;
  std::optional<float> charge;
  std::optional<bool> isProbe;
  std::optional<Conductor> conductor;
  std::optional<Wire> wire;
  std::optional<DrivingForce> drivingForce;
  std::optional<FormulaForce> formulaForce;
  std::optional<bool> collidesWithMoving;
  std::optional<ImpactMode> impact;
  std::optional<BodyVectors> vectors;
  std::optional<float> customInertia;
  std::optional<Vector2> customCenterOfMass;
  // Can be absent, present but empty, or filled. Check for presence before asking for the size,
  // and note that `shape` above exists in each of these states.
  std::optional<std::vector<BodyPart>> parts;
  std::optional<Strip> strip;
  std::optional<LightKind> light;
  std::optional<double> lightIndex;
  std::optional<std::string> removeCondition;
  std::optional<bool> pointContact;
  std::optional<float> potentialZeroY;
  std::optional<std::string> freezeCondition;
  std::optional<float> smoothFootRadius;
  Vector2 velocity;
  float angularVelocity = 0;
};

enum class JointType {
  spring,
  rope,
  pulley,
  slot,
  motor,
  revolute,
  prismatic,
  distance,
  actuator,
  gear,
  damper,
  separator,
  weld,
  lengthActuator,
  torsionSpring
};

enum class MotorMode { speed, torque };
enum class GearKind { mesh, belt };

// One flat record serves all joint types. The identity, the two bodies and the anchors are plain
// members, while the parameters that depend on the type are optionals. The struct does not tie an
// optional to a type, so code that handles one type must check that the members it needs are
// present.
struct JointModel {
  UniqueID id;
  std::string name;
  JointType type = JointType::distance;
  UniqueID bodyA;
  UniqueID bodyB;
  Vector2 anchorA;
  Vector2 anchorB;
  std::optional<float> restLength;
  std::optional<float> restAngle;
  std::optional<float> stiffness;
  std::optional<float> damping;
  std::optional<float> motorSpeed;
  std::optional<float> maxMotorForce;
  std::optional<float> motorTorque;
  // The flag and the two bounds are separate optionals, so bounds can stay stored while the limit
  // is switched off, and the flag can be set with a bound absent.
  std::optional<bool> enableLimit;
  std::optional<float> lowerLimit;
  std::optional<float> upperLimit;
  std::optional<MotorMode> motorMode;
  std::optional<float> pulleyRatio;
  std::optional<Vector2> pulleyCenter;
  std::optional<float> pulleyRadius;
  std::optional<Vector2> axis;
  std::optional<float> slotRadius;
  // These name entries of SceneModel::joints, not bodies. A joint named here may stand later in
  // that list, so resolving the ids in a single forward pass can miss it.
  std::optional<UniqueID> gearJointA;
  std::optional<UniqueID> gearJointB;
  std::optional<float> gearRadiusA;
  std::optional<float> gearRadiusB;
  std::optional<GearKind> gearKind;
  std::optional<std::string> motorFormula;
  std::optional<std::string> breakCondition;
  std::optional<bool> constrainToAxis;
  std::optional<Color> color;
};

// The pair has no id of its own and is known by its two body ids. Nothing here orders them, so a
// search for a pair should try both (A, B) and (B, A). An empty friction or restitution means none
// was given, whereas 0 is a given value.
struct ContactPair {
  UniqueID bodyA;
  UniqueID bodyB;
  std::optional<float> friction;
  std::optional<float> restitution;
  std::optional<float> staticFriction;
  std::optional<bool> collides;
};

struct AnnotationModel {
  UniqueID id;
  std::string text;
  Vector2 position;
  float fontSize = 14;
  Color color;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
};

enum class FieldKind { capacitor, magnetic, fluid };

struct Coil {
  float turns = 0;
  float current = 0;
  float length = 0;
};

// Parameters of a FieldRegion, unrelated to the LiquidModel objects in SceneModel::liquids despite
// the similar name.
struct FluidLiquid {
  float density = 0;
  float dragCoefficient = 0;
  float viscosity = 0;
};

struct FieldRegion {
  UniqueID id;
  std::string name;
  FieldKind kind = FieldKind::magnetic;
  Vector2 center;
  float angle = 0;
  float width = 0;
  float height = 0;
  // There is no radius member, so a circular region has to take its size from `width` and
  // `height`.
  bool isCircle = false;
  float voltage = 0;
  float magneticField = 0;
  std::optional<Coil> coil;
  std::optional<FluidLiquid> liquid;
};

// Carries the same three text components as FormulaForce, but as a scene object with its own id,
// so that several can name the same body, each with its own point.
struct ForceModel {
  UniqueID id;
  std::string name;
  UniqueID body;
  Vector2 point;
  std::string x;
  std::string y;
  std::string torque;
  bool turnsWithBody = false;
};

enum class MeterStyle { digital, bar };

struct MeterModel {
  UniqueID id;
  std::optional<UniqueID> target;
  std::string quantity;
  std::optional<std::string> formula;
  std::optional<std::string> label;
  std::optional<std::string> unit;
  MeterStyle style = MeterStyle::digital;
  std::optional<float> minimum;
  std::optional<float> maximum;
  Vector2 position;
  std::optional<std::string> condition;
};

enum class ControlProperty {
  mass,
  kineticFriction,
  elasticity,
  charge,
  stiffness,
  damping,
  naturalLength,
  motorSpeed,
  motorTorque,
  gravity,
  variable
};
enum class ControlStyle { slider, numberField, button };
enum class ControlAction { switchOnOff, runPause, backToStart, step };

struct ControlModel {
  UniqueID id;
  // Not optional, so it reads as `mass` even in a control that was only given an `action`. Do not
  // take the value alone as proof that a mass is being controlled.
  ControlProperty property = ControlProperty::mass;
  float minimum = 0;
  float maximum = 1;
  Vector2 position;
  std::optional<UniqueID> target;
  std::optional<ControlStyle> style;
  std::optional<ControlAction> action;
  std::optional<std::string> label;
};

struct SceneVariable {
  UniqueID id;
  std::string name;
  double value = 0;
  std::string unit;
};

struct BodyPoint {
  UniqueID id;
  std::string name;
  UniqueID body;
  Vector2 local;
  bool showPath = false;
};

// Each end has its own optional body, so a ruler can be tied to bodies at both ends, at one end or
// at neither.
struct RulerMeasurement {
  UniqueID id;
  Vector2 startPoint;
  Vector2 endPoint;
  std::string label;
  std::optional<UniqueID> startBody;
  std::optional<UniqueID> endBody;
};

struct ProtractorMeasurement {
  UniqueID id;
  Vector2 vertex;
  Vector2 pointA;
  Vector2 pointB;
  std::string label;
  std::optional<UniqueID> vertexBody;
  std::optional<UniqueID> aBody;
  std::optional<UniqueID> bBody;
};

struct SceneCheck {
  std::string formula;
  double expected = 0;
  double tolerance = 0;
  std::optional<std::string> label;
  std::optional<double> time;
  std::optional<std::string> unit;
};

enum class Statistic { maximum, minimum, valueAtTime, atFirstContact, firstContactTime, period, final };

struct Exercise {
  std::string question;
  std::string quantity;
  Statistic statistic = Statistic::maximum;
  std::string unit;
  double tolerance = 0;
  std::optional<UniqueID> bodyID;
  // `valueAtTime` is the statistic that calls for a time, yet nothing here couples the two
  // members: check that this one is present before reading it.
  std::optional<double> time;
  std::optional<std::string> explanation;
};

struct LessonQuestion {
  enum class Kind { choice, number, measured, text };
  Kind kind = Kind::text;
  std::string prompt;                      // choice, number, text
  std::vector<std::string> options;        // choice
  int correct = 0;                         // choice
  double answer = 0;                       // number
  std::string unit;                        // number
  double tolerance = 0;                    // number
  std::optional<std::string> explanation;  // choice, number
  // Held by value, so a question of any kind contains a default Exercise with empty texts. Its
  // existence says nothing; look at `kind` first.
  Exercise exercise;                       // measured
};

struct LessonStep {
  UniqueID id;
  std::string text;
  std::optional<LessonQuestion> question;
};

struct Lesson {
  std::string title;
  std::vector<LessonStep> steps;
};

// A circuit part: a two-terminal element between `a` and `b`. Its voltage is
// V(a) - V(b); its current is positive from `a` to `b` through the part.
enum class CircuitPartType {
  wire,
  battery,
  resistor,
  bulb,
  // `switch` is a C++ keyword and cannot name an enumerator, hence the suffix.
  switchPart,
  capacitor,
  ammeter,
  voltmeter,
  diode,
  led,
  inductor,
  acSource
};

enum class LEDColor { red, yellow, green, blue };

// Only the parameters of `type` are meaningful (and written).
struct CircuitKind {
  // The parameters are plain numbers, so a 0 may be an untouched default as well as a value that
  // was set. `type` has to be consulted before any of them is read.
  CircuitPartType type = CircuitPartType::wire;
  double emf = 0;                 // battery
  double internalResistance = 0;  // battery
  double resistance = 0;          // resistor, bulb
  bool closed = true;             // switchPart
  double capacitance = 0;         // capacitor
  double forwardVoltage = 0;      // diode
  LEDColor color = LEDColor::red;  // led
  double inductance = 0;          // inductor
  double amplitude = 0;           // acSource
  double frequency = 0;           // acSource
};

struct CircuitComponent {
  UniqueID id;
  std::string name;
  CircuitKind kind;
  // The order of the ends carries the sign. With 5 V at `a` and 2 V at `b` the voltage is 3 V;
  // swap the ends and it reads -3 V, with the current reversed too. The ends are positions, not
  // node ids, so which parts join must be worked out from where they lie.
  Vector2 a;
  Vector2 b;
  std::optional<double> initialVoltage;
};
struct OpticalElement;  // core/scene/optics_element.h, included below

enum class ProblemKind { problem, about };
enum class LiquidResolution { coarse, normal, fine };

struct SceneModel {
  int schemaVersion = 1;
  SceneMetadata metadata;
  Units units = Units::metric;
  WorldSettings worldSettings;
  ViewSettings viewSettings;
  std::vector<BodyModel> bodies;
  std::vector<JointModel> joints;
  std::vector<AnnotationModel> annotations;
  std::vector<ContactPair> contactPairs;
  std::vector<FieldRegion> fieldRegions;
  std::optional<Exercise> exercise;
  std::vector<MeterModel> meters;
  std::vector<ControlModel> controls;
  std::vector<ForceModel> forces;
  std::optional<Lesson> lesson;
  std::vector<SceneCheck> checks;
  // An optional string distinguishes an absent text from one that is present but empty.
  std::optional<std::string> solution;
  std::optional<std::string> problem;
  std::optional<ProblemKind> problemKind;
  // OpticalElement is still incomplete here. std::vector permits that since C++17 as long as the
  // type is complete before a member of the vector is used, which the include at the bottom
  // provides. A plain or std::optional member of this type would not compile at this point.
  std::vector<OpticalElement> optics;
  std::vector<WaveObject> waves;
  std::vector<GasContainer> gases;
  std::vector<LiquidModel> liquids;
  std::optional<LiquidResolution> liquidResolution;
  std::vector<CircuitComponent> circuit;
  std::vector<SceneVariable> variables;
  std::vector<BodyPoint> points;
  std::vector<RulerMeasurement> rulers;
  std::vector<ProtractorMeasurement> protractors;
};

}  // namespace lab

// Domain element types build on the value types above.
#include "core/scene/optics_element.h"
