// The physics-model paragraph of describe_scene: how the engine treats the
// scene's bodies with school physics on, or its own model.
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_text.h"

namespace lab::assistant {
namespace {

// Moving bodies that keep turning under school physics: round ones, and
// those on a pin, a wheel axle, in gears or welded.
bool keeps_turning(const SceneModel& scene, const BodyModel& b) {
  // A plain circle turns without needing a joint. A circle that is a strip or has a non-empty
  // parts list goes on to the joint loop like other shapes.
  if (b.shape.type == ShapeType::circle && !b.strip && !(b.parts && !b.parts->empty())) return true;
  for (const JointModel& j : scene.joints) {
    // Either end of a joint counts, so a motor between a cart and a wheel makes both of them
    // turning bodies.
    if (j.bodyA != b.id && j.bodyB != b.id) continue;
    switch (j.type) {
      case JointType::revolute:
      case JointType::motor:
      case JointType::gear:
      case JointType::weld:
      case JointType::torsionSpring:
        return true;
      // Other joint types decide nothing, and the loop goes on because a later joint may still let
      // the body turn.
      default:
        break;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> physics_model_lines(const SceneModel& scene) {
  // An unset flag counts as off, and the answer is then this one line with no lists of bodies.
  if (!scene.worldSettings.schoolPhysics.value_or(false)) {
    return {"Physics model: the engine's own (bodies turn and touch along whole sides, two bodies rub with "
            "√(μ1·μ2) of their own μ unless a pair is set); set_world school_physics true runs it as the textbook "
            "takes it."};
  }
  std::vector<std::string> points, turning, smooth;
  for (const BodyModel& b : scene.bodies) {
    // Tested before the type check below, so a fixed body with a rounded foot is listed too.
    if (b.smoothFootRadius) smooth.push_back(b.name);
    if (b.type != BodyType::dynamicBody) continue;
    if (keeps_turning(scene, b)) {
      // Parts are not looked at here, unlike in keeps_turning, so a circle with parts that turns
      // through a joint is also shown with its radius.
      bool round = b.shape.type == ShapeType::circle && !b.strip;
      turning.push_back(round ? b.name + " (r " + fixed(b.shape.radius, 2) + " m)" : b.name);
    } else {
      points.push_back(b.name);
    }
  }
  std::vector<std::string> lines{"School physics is on: the scene runs as the textbook takes it."};
  if (!points.empty()) lines.push_back("- Material points (do not turn, touch fixed bodies at one point): " + joined(points, ", "));
  if (!turning.empty()) lines.push_back("- Keep turning (round, on a pin, a wheel, in gears or welded): " + joined(turning, ", "));
  lines.push_back("- A moving body rubs on a fixed surface with that surface's μk and μs (μs = μk where not given); "
                  "two moving bodies with √(μ1·μ2) unless set_contact sets the pair");
  lines.push_back("- No body falls asleep");
  if (!smooth.empty()) lines.push_back("- Joined smoothly to the floor (the foot rounded, without friction): " + joined(smooth, ", "));
  lines.push_back("Switch it off (set_world school_physics false) for rotation and rolling.");
  return lines;
}

}  // namespace lab::assistant
