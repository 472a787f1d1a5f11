// Meters and controls on bodies and connections, and a ruler laid along a
// body.
#include <algorithm>
#include <cmath>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/geometry/body_outline.h"
#include "core/readouts/quantities.h"
#include "core/scene/enum_texts.h"
#include "core/scene/new_id.h"
#include "core/support/translate.h"
#include "core/world/joint_defaults.h"

namespace lab {

namespace {

// A new card goes below the ones before it, in view fractions.
Vector2 card_position(std::size_t cards, float x) { return {x, 0.05f + 0.08f * float(cards % 10)}; }

// Leaves `out` untouched when no position is given, so the caller must fill in its default place
// first. A position that was given but is not two numbers is refused rather than replaced by the
// default.
Refusal card_position_of(const std::optional<PointArg>& given, Vector2& out) {
  if (!given) return std::nullopt;
  if (!given->valid) return refuse(edit_message::kPointForm);
  out = Vector2{float(given->x), float(given->y)};
  return std::nullopt;
}

struct Range {
  float minimum, maximum;
};

// The range a new control spans for its property.
Range default_range(ControlProperty p) {
  // Has no default label, so a compiler that warns about unhandled enumerators can point at a new
  // property missing here; the return after the switch covers a value outside the enumerators.
  switch (p) {
    case ControlProperty::mass: return {0.1f, 10};
    case ControlProperty::kineticFriction:
    case ControlProperty::elasticity: return {0, 1};
    // Runs equally far to both sides of zero, so the slider can change the sign of the charge.
    case ControlProperty::charge: return {-1e-5f, 1e-5f};
    case ControlProperty::stiffness: return {1, 200};
    case ControlProperty::damping: return {0, 20};
    case ControlProperty::naturalLength: return {0.1f, 5};
    case ControlProperty::motorSpeed: return {-10, 10};
    case ControlProperty::motorTorque: return {0, 200};
    case ControlProperty::gravity: return {0, 20};
    case ControlProperty::variable: return {0, 10};
  }
  return {0, 1};
}

// What a meter on a connection of this type reads; none for a gear.
std::optional<std::string_view> joint_quantity(const JointModel& j) {
  // The texts are views of string literals, which live as long as the program, so returning them
  // by view is fine. They become the meter's quantity as they stand, without the quantity_number
  // test that edit_add_meter makes.
  switch (j.type) {
    case JointType::spring:
    case JointType::damper:
    case JointType::separator:
    case JointType::weld: return "Force";
    case JointType::rope:
    case JointType::distance:
    case JointType::pulley: return "Tension";
    case JointType::lengthActuator: return "Length";
    case JointType::motor: return "Motor Torque";
    case JointType::revolute: return "Angle Turned";
    case JointType::torsionSpring: return "Torque";
    case JointType::slot:
    case JointType::prismatic: return "Position on Slot";
    case JointType::actuator: return "Motor Force";
    case JointType::gear: return std::nullopt;
  }
  return std::nullopt;
}

// What a slider on a connection of this type sets; none where nothing can be set.
std::optional<ControlProperty> joint_property(const JointModel& j) {
  // The motor is the one type whose answer depends on more than the type: in torque mode the
  // slider sets the torque, otherwise the speed. The mode is read when the control is added.
  switch (j.type) {
    case JointType::spring:
    case JointType::torsionSpring: return ControlProperty::stiffness;
    case JointType::damper: return ControlProperty::damping;
    case JointType::rope:
    case JointType::distance:
    case JointType::lengthActuator: return ControlProperty::naturalLength;
    case JointType::motor:
      return joint_defaults::torque_mode(j) ? ControlProperty::motorTorque : ControlProperty::motorSpeed;
    case JointType::actuator: return ControlProperty::motorSpeed;
    // Separators, welds, pulleys, revolutes, plain and keyed slots and gears end here, and
    // edit_add_joint_control turns the empty result into a refusal.
    default: return std::nullopt;
  }
}

}  // namespace

// The meter is built apart from the scene and appended last, so a refusal at any step leaves the
// list of meters unchanged.
Refusal edit_add_meter(SceneModel& scene, const AddMeterEdit& e) {
  const BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  // The lookup serves just as a test that the quantity is known; the meter keeps the text, not the
  // number.
  if (!quantity_number(e.quantity)) return refuse("addMeter.quantity: unknown quantity \"" + e.quantity + "\"");
  MeterModel m;
  m.id = new_unique_id();
  m.target = body->id;
  m.quantity = e.quantity;
  if (e.style) {
    const std::optional<MeterStyle> style = enum_from_text<MeterStyle>(*e.style);
    // The words for the message are written out by hand, so a new style's text has to be added to
    // this list too. Without a style in the request the model's own default stands.
    if (!style) return unknown_word("addMeter.style", *e.style, {"digital", "bar"});
    m.style = *style;
  }
  // The default row follows from the number of meters: with three present, y is 0.05 + 3 * 0.08 =
  // 0.29. The eleventh card starts again at 0.05. A position in the request then overrides it.
  m.position = card_position(scene.meters.size(), 0.75f);
  if (Refusal r = card_position_of(e.position, m.position)) return r;
  scene.meters.push_back(std::move(m));
  return std::nullopt;
}

Refusal edit_add_control(SceneModel& scene, const AddControlEdit& e) {
  const std::optional<ControlProperty> property = enum_from_text<ControlProperty>(e.property);
  if (!property) return refuse(tr("Unknown property " + e.property + "."));
  ControlModel c;
  c.id = new_unique_id();
  c.property = *property;
  // The body is optional; without one the target is left unset, and drop_dangling_references keeps
  // such a control whatever bodies go.
  if (e.body) {
    const BodyModel* body = element_at(scene.bodies, *e.body);
    if (!body) return refuse(edit_message::kNoSuchBody);
    c.target = body->id;
  }
  const Range range = default_range(*property);
  // Each end falls back to the default by itself, so the two can end up reversed. For mass, whose
  // default is 0.1 to 10, a request with just a minimum of 20 gives 20 to 10, which the swap turns
  // into 10 to 20.
  c.minimum = e.minimum.value_or(range.minimum);
  c.maximum = e.maximum.value_or(range.maximum);
  if (c.minimum > c.maximum) std::swap(c.minimum, c.maximum);
  c.style = ControlStyle::slider;
  c.position = card_position(scene.controls.size(), 0.05f);
  if (Refusal r = card_position_of(e.position, c.position)) return r;
  scene.controls.push_back(std::move(c));
  return std::nullopt;
}

Refusal edit_remove_meter(SceneModel& scene, int index) {
  // Guards the iterator arithmetic below, which needs an index inside the list.
  if (!element_at(scene.meters, index)) return refuse(tr("No such object."));
  scene.meters.erase(scene.meters.begin() + index);
  return std::nullopt;
}

Refusal edit_remove_control(SceneModel& scene, int index) {
  if (!element_at(scene.controls, index)) return refuse(tr("No such object."));
  scene.controls.erase(scene.controls.begin() + index);
  return std::nullopt;
}

// The index picks the connection, but the meter stores its id, so it still finds its target after
// the list of joints shifts. A connection type without a quantity is refused before anything is
// made.
Refusal edit_add_joint_meter(SceneModel& scene, int index) {
  const JointModel* j = element_at(scene.joints, index);
  if (!j) return refuse(edit_message::kNoSuchConnection);
  const std::optional<std::string_view> quantity = joint_quantity(*j);
  if (!quantity) return refuse(edit_message::kNoMeterQuantity);
  MeterModel m;
  m.id = new_unique_id();
  m.target = j->id;
  m.quantity = std::string(*quantity);
  m.position = card_position(scene.meters.size(), 0.75f);
  scene.meters.push_back(std::move(m));
  return std::nullopt;
}

// Mirrors edit_add_joint_meter, with the property chosen from the connection's type; the range is
// the default one, since this request carries no numbers of its own.
Refusal edit_add_joint_control(SceneModel& scene, int index) {
  const JointModel* j = element_at(scene.joints, index);
  if (!j) return refuse(edit_message::kNoSuchConnection);
  const std::optional<ControlProperty> property = joint_property(*j);
  if (!property) return refuse(edit_message::kNoControlValue);
  ControlModel c;
  c.id = new_unique_id();
  c.property = *property;
  c.target = j->id;
  const Range range = default_range(*property);
  c.minimum = range.minimum;
  c.maximum = range.maximum;
  c.style = ControlStyle::slider;
  c.position = card_position(scene.controls.size(), 0.05f);
  scene.controls.push_back(std::move(c));
  return std::nullopt;
}

Refusal edit_measure_along(SceneModel& scene, int index) {
  const BodyModel* body = element_at(scene.bodies, index);
  if (!body) return refuse(edit_message::kNoSuchBody);
  // Along the body's own x axis, its full length, a little below it; both
  // ends are fixed to the body, so they are kept in its frame.
  const std::optional<Extent> own = outline_extent(*body, Pose{});
  // A body whose outline has no extent gives the ruler nothing to lie along, and is refused with
  // the same message as a missing body.
  if (!own) return refuse(edit_message::kNoSuchBody);
  constexpr double kBelow = 0.1;
  RulerMeasurement r;
  r.id = new_unique_id();
  // For a box 2 wide and 1 high about its origin the extent is -1 to 1 and the bottom -0.5, so the
  // ruler runs from (-1, -0.6) to (1, -0.6) in the body's frame.
  r.startPoint = vector2(Point{own->lowX, own->lowY - kBelow});
  r.endPoint = vector2(Point{own->highX, own->lowY - kBelow});
  r.startBody = r.endBody = body->id;
  scene.rulers.push_back(std::move(r));
  return std::nullopt;
}

}  // namespace lab
