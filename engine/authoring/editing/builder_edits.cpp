// The edits that build: bodies from specifications, drawn or given as an
// outline, their updates, connections and mechanisms, gears, fields, and
// bodies cut, combined and mirrored. They use the scene builders, as the
// assistant's tools do, and answer with the edits' own messages where the
// builders' English ones would be said to an assistant.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "authoring/builders/add_bodies.h"
#include "authoring/builders/body_from_plan.h"
#include "authoring/builders/combine_bodies.h"
#include "authoring/builders/connect.h"
#include "authoring/builders/cut_bodies.h"
#include "authoring/builders/fields.h"
#include "authoring/builders/gears.h"
#include "authoring/builders/mechanisms.h"
#include "authoring/builders/mirror_bodies.h"
#include "authoring/builders/track_points.h"
#include "authoring/builders/unique_names.h"
#include "authoring/builders/update_body.h"
#include "authoring/connections/pivot_marker.h"
#include "authoring/drawing/drawn_shape.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/geometry/polygon_sides.h"
#include "authoring/snapping/grid_snap.h"
#include "authoring/snapping/snap_points.h"
#include "authoring/snapping/surface_snap.h"
#include "core/formula/rename_body.h"
#include "core/support/limits.h"
#include "core/support/translate.h"

namespace lab {

namespace {

// Drawn shapes hold their angles in radians and body plans take degrees: π/6 becomes 30.
constexpr double kDegrees = 180 / std::numbers::pi;
// A freehand outline is thinned to within this when the edit gives no tolerance.
constexpr double kFreehandTolerance = 0.02;

Refusal builder_refusal(const Error& e) { return refuse(e.message); }

// Stops at the first bad index and returns the names found so far, so callers must look at `valid`
// before using the list. An empty list of indices counts as valid.
std::vector<std::string> names_of(const SceneModel& scene, const std::vector<int>& indices, bool& valid) {
  std::vector<std::string> names;
  valid = true;
  for (int i : indices) {
    if (i < 0 || std::size_t(i) >= scene.bodies.size()) {
      valid = false;
      return names;
    }
    names.push_back(scene.bodies[std::size_t(i)].name);
  }
  return names;
}

// A new body set down as the request says: on the grid, then on a surface
// within the snap distance unless it is lifted.
void place_new_body(SceneModel& scene, std::size_t index, const EditOptions& options) {
  const BodyModel& body = scene.bodies[index];
  Pose to = pose_of(body);
  // An invalid grid is passed over here because add_one has already refused it.
  if (options.grid && options.grid->valid) {
    const GridSnap mode = scene.viewSettings.gridSnap.value_or(GridSnap::both);
    if (std::optional<Point> p = grid_snap(body, to, {options.grid->x, options.grid->y}, mode)) to.position = *p;
  }
  if (options.snap && *options.snap > 0 && !options.lift) {
    if (std::optional<Pose> rest = snap_to_surface(scene, index, to, *options.snap)) to = *rest;
  }
  // Goes through move_body rather than writing the pose, so anything that has to go along with the
  // body is carried as in an ordinary move.
  move_body(scene, index, to);
}

Refusal add_one(SceneModel& scene, const BodyPlan& plan, const EditOptions& options) {
  // Tested before add_bodies, so a malformed grid is refused before the body is made.
  if (options.grid && !options.grid->valid) return refuse(edit_message::kPointForm);
  Result<AddedBodies> added = add_bodies(scene, {plan});
  if (!added) return builder_refusal(Error{added.error()});
  // A plan with `on` set keeps the position it has after add_bodies; neither the grid nor a
  // surface moves it.
  if (!plan.on) place_new_body(scene, added->bodies.front(), options);
  return std::nullopt;
}

// Every formula of the scene, for a rename of the body they may read.
template <typename Visit>
void for_each_formula(SceneModel& s, Visit&& visit) {
  // The visitor gets a reference to the stored text and may rewrite it in place; unset formulas
  // are skipped. A new formula member on any of these models has to be visited here too, or
  // renaming a body would leave the old name in it.
  auto optional = [&](std::optional<std::string>& f) {
    if (f) visit(*f);
  };
  for (ForceModel& f : s.forces) {
    visit(f.x);
    visit(f.y);
    visit(f.torque);
  }
  for (BodyModel& b : s.bodies) {
    if (b.formulaForce) {
      visit(b.formulaForce->x);
      visit(b.formulaForce->y);
      visit(b.formulaForce->torque);
    }
    optional(b.removeCondition);
    optional(b.freezeCondition);
  }
  for (JointModel& j : s.joints) {
    optional(j.motorFormula);
    optional(j.breakCondition);
  }
  for (MeterModel& m : s.meters) {
    optional(m.formula);
    optional(m.condition);
  }
  for (SceneCheck& c : s.checks) visit(c.formula);
  optional(s.worldSettings.stopCondition);
}

// A drawing tool's shape as a body specification.
BodyPlan plan_of(const DrawnShape& d) {
  BodyPlan s;
  s.x = float(d.centre.x);
  s.y = float(d.centre.y);
  switch (d.tool) {
    case DrawingTool::circle:
      s.shape = "circle";
      s.radius = float(d.radius);
      s.name = tr("Ball");
      break;
    case DrawingTool::box:
      s.shape = "box";
      s.width = float(d.width);
      s.height = float(d.height);
      s.name = tr("Box");
      break;
    case DrawingTool::slope:
      s.shape = "slope";
      s.slopeAngle = float(d.angle * kDegrees);
      s.slopeLength = float(d.length);
      // Only a wedge whose corner lies left of its foot sets the direction; otherwise the plan's
      // own default stands.
      if (d.wedge && d.wedge->corner.x < d.wedge->foot.x) s.risesTo = "left";
      s.name = tr("Slope");
      break;
    case DrawingTool::plank:
      // A plank is a turned box: a length of 3 and a thickness of 0.2 at π/6 become width 3,
      // height 0.2 and an angle of 30.
      s.shape = "box";
      s.width = float(d.length);
      s.height = float(d.thickness);
      s.angle = float(d.angle * kDegrees);
      s.name = tr("Plank");
      break;
    case DrawingTool::regularPolygon:
      s.shape = "regular_polygon";
      s.radius = float(d.radius);
      s.sides = d.sides;
      s.angle = float(d.angle * kDegrees);
      s.name = tr("Polygon");
      break;
    case DrawingTool::capsule:
      s.shape = "capsule";
      s.width = float(d.length);
      s.height = float(d.thickness);
      s.angle = float(d.angle * kDegrees);
      s.name = tr("Capsule");
      break;
    case DrawingTool::spiral:
      s.shape = "spiral";
      s.radius = float(d.radius);
      s.turns = float(d.turns);
      s.thickness = float(d.thickness);
      s.name = tr("Spiral");
      break;
  }
  return s;
}

// A connection end given on a body is snapped to it within the tolerance,
// as a drawn end snaps.
void snap_end(const SceneModel& scene, const std::optional<std::string>& body, std::optional<Point>& end,
              double tolerance) {
  // An end with no body named, or a body with no end given, has nothing to snap and is left as it
  // is.
  if (!body || !end) return;
  for (const BodyModel& b : scene.bodies) {
    // The first body with the name settles it and the search ends there. An end on a pivot marker
    // is not snapped, and one with no snap point within the tolerance stays where it was given.
    if (b.name != *body) continue;
    if (!is_pivot_marker(b)) {
      if (std::optional<Point> at = snapped_anchor(b, *end, tolerance)) end = at;
    }
    return;
  }
}

}  // namespace

Refusal edit_add(SceneModel& scene, const BodyPlan& plan, const EditOptions& options) {
  return add_one(scene, plan, options);
}

Refusal edit_update(SceneModel& scene, const UpdateEdit& e) {
  const BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(edit_message::kNoSuchBody);
  // Copied, not referenced: the update below changes the scene, and the old name is still needed
  // afterwards to find it in the formulas. For the same reason the body is reached by index again,
  // not through `body`.
  const std::string present = body->name;
  // An empty name in the plan means the body keeps its present one.
  const std::string wanted = e.plan.name.empty() ? present : e.plan.name;
  // Settled before the update, so a taken name is refused before the body changes.
  if (wanted != present && name_in_use(scene, wanted, body)) return refuse(edit_message::name_taken(wanted));
  Result<UpdatedBody> updated = update_body_at(scene, std::size_t(e.body), e.plan);
  if (!updated) return builder_refusal(Error{updated.error()});
  if (wanted != present) {
    scene.bodies[std::size_t(e.body)].name = wanted;
    // Formulas refer to bodies by name, so every one in the scene is rewritten along with the
    // rename; otherwise they would still read the old name.
    for_each_formula(scene, [&](std::string& f) { f = with_body_renamed(f, present, wanted); });
  }
  return std::nullopt;
}

Refusal edit_drawn(SceneModel& scene, const DrawnEdit& e, const DrawingOptions& drawing, const EditOptions& options) {
  const std::optional<Point> from = point_of(e.from), to = point_of(e.to);
  if (!from || !to) return refuse(edit_message::kPointForm);
  // Without a tool the drag makes a box.
  const std::optional<DrawingTool> tool = drawing_tool(e.tool.value_or(int(DrawingTool::box)));
  if (!tool) return unknown_word("drawn.tool", std::to_string(*e.tool), {"0", "1", "2", "3", "4", "5", "6"});
  const std::optional<DrawnShape> shape = drawn_shape(*tool, *from, *to, drawing);
  if (!shape) return refuse(edit_message::kPointForm);
  BodyPlan plan = plan_of(*shape);
  // plan_of gives each tool one fixed name, so a second circle would also be called "Ball" without
  // this.
  plan.name = unique_among(scene.bodies, plan.name);
  return add_one(scene, plan, options);
}

Refusal edit_add_shape(SceneModel& scene, const AddShapeEdit& e) {
  std::vector<Point> corners;
  for (const PointArg& p : e.points) {
    // Every point is checked, and the scene is not touched until the outline has passed all the
    // tests below.
    if (!p.valid) return refuse(edit_message::kPointForm);
    corners.push_back({p.x, p.y});
  }
  if (corners.empty()) return refuse(tr("Draw a closed outline."));
  if (e.freehand.value_or(false)) {
    // The outline closes on its first point; thinning keeps both ends.
    corners.push_back(corners.front());
    corners = thinned_track(corners, e.tolerance ? double(*e.tolerance) : kFreehandTolerance);
    // Takes off the closing copy of the first point, which thinning has kept as the last one, so
    // no real corner is lost.
    corners.pop_back();
  }
  // Counted after thinning: a freehand stroke of many points that thins to two is refused here,
  // and one that starts above the vertex limit may pass the next test.
  if (corners.size() < 3) return refuse(tr("A shape needs three corners or more."));
  if (corners.size() > limits::kMaxPolygonVertices) {
    return refuse("addShape.points: more than " + std::to_string(limits::kMaxPolygonVertices) + " corners");
  }
  if (sides_cross(corners)) return refuse(tr("The sides of the shape must not cross."));
  // Centred on the mean of its corners, where the body's origin goes.
  Point mean{0, 0};
  for (const Point& c : corners) mean = mean + c;
  // This is the mean of the corners, not the centre of the area. Corners (0,0), (3,0), (0,3) give
  // (1,1), and the vertices are stored relative to it as (-1,-1), (2,-1), (-1,2).
  mean = (1.0 / double(corners.size())) * mean;
  BodyPlan plan;
  plan.name = unique_among(scene.bodies, e.name && !e.name->empty() ? *e.name : tr("Shape"));
  plan.x = float(mean.x);
  plan.y = float(mean.y);
  Result<BodyModel> body = new_body(plan, scene);
  if (!body) return builder_refusal(Error{body.error()});
  // The plan names no shape, so whatever shape new_body gave is replaced by an empty polygon that
  // the loop fills. The body is then appended directly, without the grid or surface snapping that
  // add_one does.
  body->shape = Shape{ShapeType::polygon, 0, 0, 0, {}};
  for (const Point& c : corners) body->shape.vertices.push_back(vector2(c - mean));
  scene.bodies.push_back(std::move(*body));
  return std::nullopt;
}

// The plan is taken by value because snapping rewrites its end points. Without a tolerance they go
// to connect as given.
Refusal edit_connect(SceneModel& scene, ConnectionPlan plan, const EditOptions& options) {
  if (options.connectTolerance) {
    snap_end(scene, plan.bodyA, plan.pointA, *options.connectTolerance);
    snap_end(scene, plan.bodyB, plan.pointB, *options.connectTolerance);
  }
  Result<Connected> made = connect(scene, plan);
  if (!made) return builder_refusal(Error{made.error()});
  return std::nullopt;
}

Refusal edit_mechanism(SceneModel& scene, const MechanismEdit& e) {
  const BodyModel* body = element_at(scene.bodies, e.body);
  if (!body) return refuse(tr("No such body."));
  // Refused here, ahead of the builder, so the message can name the body.
  if (body->type == BodyType::staticBody) return refuse(tr(body->name + " is fixed: a mechanism holds a moving body."));
  MechanismPlan plan;
  plan.type = e.type;
  // The builder takes bodies by name, so the indices of the request are turned into names for both
  // bodies.
  plan.body = body->name;
  if (e.other) {
    const BodyModel* other = element_at(scene.bodies, *e.other);
    if (!other) return refuse(tr("No such body."));
    plan.other = other->name;
  }
  if (e.point) {
    if (!e.point->valid) return refuse(edit_message::kPointForm);
    plan.point = Point{e.point->x, e.point->y};
  }
  plan.speed = e.speed;
  plan.axisAngle = e.axisAngle;
  Result<MechanismMade> made = add_mechanism(scene, plan);
  // The builder's error is recognised by its opening words. If that wording changes, the case
  // falls through to the next line and the builder's own message is shown.
  if (!made && made.error().rfind("Unknown mechanism", 0) == 0) return refuse(tr("Unknown mechanism " + e.type + "."));
  if (!made) return builder_refusal(Error{made.error()});
  return std::nullopt;
}

Refusal edit_gears(SceneModel& scene, const GearsEdit& e) {
  if (!element_at(scene.bodies, e.bodyA) || !element_at(scene.bodies, e.bodyB)) return refuse(edit_message::kNoSuchBody);
  if (e.bodyA == e.bodyB) return refuse(edit_message::kTwoDifferentBodies);
  // Mesh is the default; only "belt" changes it, and any word other than these two is refused.
  GearKind kind = GearKind::mesh;
  if (e.kind && *e.kind == "belt") {
    kind = GearKind::belt;
  } else if (e.kind && *e.kind != "mesh") {
    return unknown_word("gears.kind", *e.kind, {"mesh", "belt"});
  }
  // The last three arguments stay empty because the edit carries no values for them.
  Result<GearsMade> made = add_gears(scene, std::size_t(e.bodyA), std::size_t(e.bodyB), kind, std::nullopt,
                                     std::nullopt, std::nullopt);
  if (!made) return builder_refusal(Error{made.error()});
  return std::nullopt;
}

Refusal edit_add_field(SceneModel& scene, const AddAtEdit& e) {
  if (!e.at.valid) return refuse(edit_message::kPointForm);
  // Only the kind and the centre come from the edit; the rest of the plan keeps its defaults.
  FieldPlan plan;
  plan.kind = e.kind;
  plan.center = Point{e.at.x, e.at.y};
  Result<std::size_t> added = add_field(scene, plan);
  // Matched on the opening words of the builder's error, as in edit_mechanism, so the two texts
  // must stay in step.
  if (!added && added.error().rfind("Unknown field", 0) == 0) return refuse(tr("Unknown field " + e.kind + "."));
  if (!added) return builder_refusal(Error{added.error()});
  return std::nullopt;
}

Refusal edit_cut(SceneModel& scene, const CutEdit& e) {
  // Each end may be missing altogether or present but malformed; both are tested before the points
  // are read.
  if (!e.from || !e.to || !e.from->valid || !e.to->valid) return refuse(edit_message::kPointForm);
  Result<std::vector<std::size_t>> pieces = cut_bodies(scene, {e.from->x, e.from->y}, {e.to->x, e.to->y});
  // Any failure of the builder gets this one answer, whatever its own error says.
  if (!pieces) return refuse(edit_message::kCutCrossesNoBody);
  return std::nullopt;
}

Refusal edit_combine(SceneModel& scene, const CombineEdit& e) {
  if (e.op != "union" && e.op != "difference" && e.op != "intersection")
    return refuse(edit_message::unknown_operation(e.op));
  // Repeats are dropped and the order of the request is kept: {3, 1, 3} becomes {3, 1}. The count
  // comes afterwards, so {4, 4} is one body and is refused.
  std::vector<int> bodies;
  for (int i : e.bodies) {
    if (std::find(bodies.begin(), bodies.end(), i) == bodies.end()) bodies.push_back(i);
  }
  if (bodies.size() < 2) return refuse(edit_message::kChooseTwoBodies);
  bool valid = false;
  const std::vector<std::string> names = names_of(scene, bodies, valid);
  if (!valid) return refuse(edit_message::kNoSuchBody);
  Result<std::size_t> combined = combine_bodies(scene, e.op, names);
  if (combined) return std::nullopt;
  // These two errors are compared as whole sentences, so even a changed full stop in
  // combine_bodies would send them to the last line, which passes the builder's text on.
  if (combined.error() == "The bodies do not overlap.") return refuse(edit_message::kNoOverlap);
  if (combined.error() == "Nothing would be left.") return refuse(edit_message::kNothingLeft);
  return refuse(combined.error());
}

Refusal edit_mirror(SceneModel& scene, const MirrorEdit& e) {
  const std::optional<Point> a = point_of(e.a), b = point_of(e.b);
  if (!a || !b) return refuse(edit_message::kPointForm);
  // Two equal points give no direction for a line. The comparison is exact, so a very short line
  // still goes through.
  if (a->x == b->x && a->y == b->y) return refuse(edit_message::kDrawMirrorLine);
  bool valid = false;
  MirrorPlan plan;
  // names_of sets `valid` itself. An empty selection passes this test and is left for
  // mirror_bodies to answer.
  plan.bodies = names_of(scene, e.bodies, valid);
  if (!valid) return refuse(edit_message::kNoSuchBody);
  plan.a = a;
  plan.b = b;
  Result<Mirrored> mirrored = mirror_bodies(scene, plan);
  if (!mirrored) return refuse(mirrored.error());
  return std::nullopt;
}

}  // namespace lab
