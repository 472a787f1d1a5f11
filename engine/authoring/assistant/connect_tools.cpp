// The tools that join bodies: connect and add_mechanism.
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_lines.h"
#include "authoring/assistant/plan_readers.h"
#include "authoring/assistant/tools.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/mechanisms.h"

namespace lab::assistant {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The types for which tilt_note may speak. Others, such as a pulley, get no note whatever their
// anchors.
bool pulls_along_a_line(JointType type) {
  return type == JointType::spring || type == JointType::rope || type == JointType::distance ||
         type == JointType::damper || type == JointType::lengthActuator;
}

// The note on a line of pull tilted a little from the horizontal, which
// lifts or presses the bodies it joins; none when level or clearly slanted.
std::string tilt_note(const JointModel& j) {
  if (!pulls_along_a_line(j.type)) return "";
  // Absolute differences fold all directions into one quadrant, so the tilt lies between 0 and 90
  // degrees whichever end is higher or further left.
  const double dx = std::fabs(double(j.anchorB.x) - j.anchorA.x), dy = std::fabs(double(j.anchorB.y) - j.anchorA.y);
  // Coincident anchors have no direction to judge.
  if (dx == 0 && dy == 0) return "";
  const double tilt = std::atan2(dy, dx) * 180 / kPi;
  // Both limits are exclusive. Anchors at (0, 0) and (2, 0.5) give atan2(0.5, 2), about 14.0
  // degrees, and so a note. The negated form also returns nothing for a NaN tilt, since its
  // comparisons are false.
  if (!(tilt > 0.5 && tilt < 30)) return "";
  return "\nNote: it is not level (" + fixed(tilt, 1) +
         "° from the horizontal), so it pulls each body partly up or down and changes their normal forces; for a "
         "level pull give point_a and point_b at one height.";
}

// Only type and body are demanded here; the rest depends on the kind of mechanism and is left to
// add_mechanism. A failed read stays in the reader, so the caller must check it before using the
// plan.
MechanismPlan read_mechanism_plan(ArgumentReader& r) {
  MechanismPlan s;
  r.required("type", s.type);
  r.required("body", s.body);
  r.optional("other", s.other);
  r.optional("name", s.name);
  r.point("point", "point", s.point);
  r.point("pointOther", "point_other", s.pointOther);
  r.optional("speed", s.speed);
  r.optional("torque", s.torque);
  r.optional("force", s.force);
  r.optional("mode", s.mode);
  r.optional("formula", s.formula);
  r.optional("axisAngle", s.axisAngle);
  r.optional("lower", s.lower);
  r.optional("upper", s.upper);
  r.optional("stiffness", s.stiffness);
  r.optional("damping", s.damping);
  r.optional("restAngle", s.restAngle);
  r.optional("length", s.length);
  r.optional("radiusA", s.radiusA);
  r.optional("radiusB", s.radiusB);
  r.optional("breakWhen", s.breakWhen);
  return s;
}

}  // namespace

Result<ToolAnswer> connect_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  const ConnectionPlan plan = read_connection_plan(arguments);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<Connected> made = connect(scene, plan);
  if (!made) return Error{made.error()};
  // A chain is answered as a whole, by its link count, first and last names, length and mass. This
  // branch must return before the code below, because front() on an empty list of joints is
  // undefined.
  if (const std::optional<ChainMade>& chain = made->chain) {
    return reload_answer("Connected: a chain of " + std::to_string(chain->links) + " links (" + chain->first + "…" +
                             chain->last + "), " + fixed(chain->length, 2) + " m long, " + fixed(chain->mass, 2) + " kg",
                         std::move(scene));
  }
  const std::size_t joint = made->joints.front();
  // The text is finished in its own statement. The order in which call arguments are evaluated is
  // unspecified, so reading the scene beside std::move(scene) could find it already emptied.
  std::string text = "Connected: " + connection_line(scene, joint) + tilt_note(scene.joints[joint]);
  return reload_answer(std::move(text), std::move(scene));
}

// Follows the same steps as connect_tool, but describes the one joint that was made and adds no
// note about tilt.
Result<ToolAnswer> add_mechanism_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  const MechanismPlan plan = read_mechanism_plan(arguments);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<MechanismMade> made = add_mechanism(scene, plan);
  if (!made) return Error{made.error()};
  std::string text = connection_line(scene, made->joint);
  return reload_answer(std::move(text), std::move(scene));
}

}  // namespace lab::assistant
