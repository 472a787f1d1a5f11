// The tools that reshape bodies: cut_bodies, combine_bodies and
// mirror_bodies, each answering with a line per piece.
#include <cmath>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_text.h"
#include "authoring/assistant/tools.h"
#include "authoring/builders/body_from_plan.h"
#include "authoring/builders/builder_words.h"
#include "authoring/builders/combine_bodies.h"
#include "authoring/builders/cut_bodies.h"
#include "authoring/builders/mirror_bodies.h"
#include "core/description/body_geometry.h"

namespace lab::assistant {
namespace {

// Coordinates smaller than this are printed as zero; the body itself is not changed.
constexpr double kDust = 1e-9;  // metres

// "<name>: m <m> kg, area <A> m², centre (<x>, <y>) m", the centre of mass where the body stands.
std::string piece_line(const BodyModel& b) {
  const AreaAndCentroid a = body_area(b);
  const double c = std::cos(b.transform.angle), s = std::sin(b.transform.angle);
  // The centroid is given in the body's own axes, so it is turned by the body's angle and then
  // shifted by its position. With the body at (1, 2), turned 90 degrees, and a centroid of (0.5,
  // 0), the centre is (1, 2.5).
  double x = b.transform.position.x + c * a.cx - s * a.cy, y = b.transform.position.y + s * a.cx + c * a.cy;
  // Clipping leaves rounding dust where a centre lies on an axis.
  for (double* v : {&x, &y}) {
    // Without this, num would print something like 1.2e-17 where the reader expects 0.
    if (std::fabs(*v) < kDust) *v = 0;
  }
  return b.name + ": m " + num(body_mass(b)) + " kg, area " + num(a.area) + " m², centre " + pair_text(x, y) + " m";
}

Point point_of(const Vec2d& v) { return {v.x, v.y}; }

}  // namespace

// The answer lists the pieces in the order the builder returns them, each with its own mass, area
// and centre.
Result<ToolAnswer> cut_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::optional<Vec2d> from, to;
  arguments.point("from", "from", from);
  arguments.point("to", "to", to);
  if (arguments.failed()) return Error{arguments.error()};
  // A missing point is not a failed read, so both are checked here before they are dereferenced.
  if (!from || !to) return Error{"Give from and to."};
  SceneModel scene = lab.scene;
  Result<std::vector<std::size_t>> pieces = cut_bodies(scene, point_of(*from), point_of(*to));
  if (!pieces) return Error{pieces.error()};
  std::vector<std::string> lines;
  for (std::size_t i : *pieces) lines.push_back(piece_line(scene.bodies[i]));
  return reload_answer("Cut into " + std::to_string(pieces->size()) + " pieces:\n" + joined(lines, "\n"), std::move(scene));
}

// The operation goes to the builder as written and is normalized only for the answer. The count in
// the answer is the number of names given, while the line below it describes the single body that
// results.
Result<ToolAnswer> combine_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  std::string operation;
  std::vector<std::string> bodies;
  arguments.required("operation", operation);
  arguments.required("bodies", bodies);
  if (arguments.failed()) return Error{arguments.error()};
  SceneModel scene = lab.scene;
  Result<std::size_t> combined = combine_bodies(scene, operation, bodies);
  if (!combined) return Error{combined.error()};
  // The text first: the scene is moved into the answer.
  std::string text = normalized_word(operation) + ": " + std::to_string(bodies.size()) + " bodies\n" +
                     piece_line(scene.bodies[*combined]);
  return reload_answer(std::move(text), std::move(scene));
}

// The mirror line may come as two points or as an axis. Neither is demanded here, and
// mirror_bodies decides whether the plan is enough.
Result<ToolAnswer> mirror_bodies_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  MirrorPlan plan;
  std::optional<Vec2d> a, b;
  arguments.required("bodies", plan.bodies);
  arguments.point("a", "a", a);
  arguments.point("b", "b", b);
  arguments.optional("axis", plan.axis);
  if (arguments.failed()) return Error{arguments.error()};
  // Copied only when given, so an absent point leaves the plan's field as it was.
  if (a) plan.a = point_of(*a);
  if (b) plan.b = point_of(*b);
  SceneModel scene = lab.scene;
  Result<Mirrored> mirrored = mirror_bodies(scene, plan);
  if (!mirrored) return Error{mirrored.error()};
  // The two points come from the result, so a line chosen by axis is also reported by actual
  // coordinates.
  std::vector<std::string> lines{"Mirrored across the line through " + pair_text(mirrored->a.x, mirrored->a.y) + " and " +
                                 pair_text(mirrored->b.x, mirrored->b.y) + ":"};
  for (std::size_t i : mirrored->bodies) lines.push_back(piece_line(scene.bodies[i]));
  return reload_answer(joined(lines, "\n"), std::move(scene));
}

}  // namespace lab::assistant
