/*
 * Gives the scene model's enumerations their spelling in documents, as one EnumTexts
 * specialisation per enumeration, each a constant table of value and text pairs. The generic enum
 * overload in encode.cpp obtains its text through enum_text, and reading uses the same tables in
 * the other direction. The texts are part of the file format, so altering one stops existing
 * documents that contain it from being recognised. A specialisation has to be visible before code
 * uses the table of its enumeration, which is why codecs include this header.
 */
#pragma once
// The document texts of every enumeration of the scene model.
#include <string_view>
#include <utility>

#include "core/json/reader.h"
#include "core/scene/model.h"

namespace lab {

// The pairs are passed as variadic arguments because the preprocessor splits at commas inside
// braces; __VA_ARGS__ puts them back together unchanged. The array takes its length from the
// initialiser, and a static constexpr member is implicitly inline, so several source files can
// include the tables. The closing semicolon comes from each use.
#define LAB_ENUM_TEXTS(E, ...)                                              \
  template <>                                                               \
  struct EnumTexts<E> {                                                     \
    static constexpr std::pair<E, std::string_view> cases[] = {__VA_ARGS__}; \
  }

LAB_ENUM_TEXTS(Units, {Units::metric, "metric"}, {Units::imperial, "imperial"});
// "sides" is read as "edges": the view and the assistant name that mode both
// ways. The first text of a case is the one written.
LAB_ENUM_TEXTS(GridSnap, {GridSnap::centre, "centre"}, {GridSnap::edges, "edges"}, {GridSnap::edges, "sides"},
               {GridSnap::both, "both"});
// Capitals and spaces belong to the stored text here, unlike the lower-case tables around it;
// changing "Scientific" to "scientific" for uniformity would change the format.
LAB_ENUM_TEXTS(NumberStyle, {NumberStyle::automatic, "Automatic"}, {NumberStyle::decimalPlaces, "Decimal Places"},
               {NumberStyle::significantFigures, "Significant Figures"}, {NumberStyle::scientific, "Scientific"});
// When a shape is written, the same value also selects which dimensions follow this text.
LAB_ENUM_TEXTS(ShapeType, {ShapeType::circle, "circle"}, {ShapeType::rectangle, "rectangle"},
               {ShapeType::polygon, "polygon"});
LAB_ENUM_TEXTS(BodyLook, {BodyLook::automatic, "automatic"}, {BodyLook::ground, "ground"},
               {BodyLook::ceiling, "ceiling"}, {BodyLook::plain, "plain"});
LAB_ENUM_TEXTS(ConductorKind, {ConductorKind::rod, "rod"}, {ConductorKind::loop, "loop"});
LAB_ENUM_TEXTS(StripKind, {StripKind::polyline, "polyline"}, {StripKind::spiral, "spiral"});
LAB_ENUM_TEXTS(LightKind, {LightKind::mirror, "mirror"}, {LightKind::glass, "glass"}, {LightKind::opaque, "opaque"});
// Each pair carries its own enumerator, so the rows need not follow the order of the enum
// declaration. Order matters only between two texts of the same enumerator.
LAB_ENUM_TEXTS(JointType, {JointType::spring, "spring"}, {JointType::rope, "rope"}, {JointType::pulley, "pulley"},
               {JointType::slot, "slot"}, {JointType::motor, "motor"}, {JointType::revolute, "revolute"},
               {JointType::prismatic, "prismatic"}, {JointType::distance, "distance"},
               {JointType::actuator, "actuator"}, {JointType::gear, "gear"}, {JointType::damper, "damper"},
               {JointType::separator, "separator"}, {JointType::weld, "weld"},
               {JointType::lengthActuator, "lengthActuator"}, {JointType::torsionSpring, "torsionSpring"});
LAB_ENUM_TEXTS(MotorMode, {MotorMode::speed, "speed"}, {MotorMode::torque, "torque"});
LAB_ENUM_TEXTS(GearKind, {GearKind::mesh, "mesh"}, {GearKind::belt, "belt"});
LAB_ENUM_TEXTS(FieldKind, {FieldKind::capacitor, "capacitor"}, {FieldKind::magnetic, "magnetic"},
               {FieldKind::fluid, "fluid"});
LAB_ENUM_TEXTS(MeterStyle, {MeterStyle::digital, "digital"}, {MeterStyle::bar, "bar"});
// The μ in "Kinetic μk" is the Greek letter, not the micro sign that looks like it. Retyping it
// with the other character would produce a different text.
LAB_ENUM_TEXTS(ControlProperty, {ControlProperty::mass, "Mass"}, {ControlProperty::kineticFriction, "Kinetic μk"},
               {ControlProperty::elasticity, "Elasticity"}, {ControlProperty::charge, "Charge q"},
               {ControlProperty::stiffness, "Stiffness"}, {ControlProperty::damping, "Damping"},
               {ControlProperty::naturalLength, "Natural Length"}, {ControlProperty::motorSpeed, "Motor Speed"},
               {ControlProperty::motorTorque, "Motor Torque"}, {ControlProperty::gravity, "Gravity g"},
               {ControlProperty::variable, "Variable"});
LAB_ENUM_TEXTS(ControlStyle, {ControlStyle::slider, "Slider"}, {ControlStyle::numberField, "Number Field"},
               {ControlStyle::button, "Button"});
// The spacing differs between entries and must be kept: "Run / Pause" has spaces around the slash,
// "Switch On/Off" has none.
LAB_ENUM_TEXTS(ControlAction, {ControlAction::switchOnOff, "Switch On/Off"}, {ControlAction::runPause, "Run / Pause"},
               {ControlAction::backToStart, "Back to Start"}, {ControlAction::step, "Step"});
// The word final is special to C++ only in certain positions, so it is a valid enumerator name
// here.
LAB_ENUM_TEXTS(Statistic, {Statistic::maximum, "maximum"}, {Statistic::minimum, "minimum"},
               {Statistic::valueAtTime, "valueAtTime"}, {Statistic::atFirstContact, "atFirstContact"},
               {Statistic::firstContactTime, "firstContactTime"}, {Statistic::period, "period"},
               {Statistic::final, "final"});
LAB_ENUM_TEXTS(ProblemKind, {ProblemKind::problem, "problem"}, {ProblemKind::about, "about"});
LAB_ENUM_TEXTS(LiquidResolution, {LiquidResolution::coarse, "coarse"}, {LiquidResolution::normal, "normal"},
               {LiquidResolution::fine, "fine"});

#undef LAB_ENUM_TEXTS

}  // namespace lab
