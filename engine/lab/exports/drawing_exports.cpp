// Exports of the drawing tools: the outline of the shape being drawn, the
// drawing options, slope corners, launch velocities and what the last edit
// made. None of them changes the scene.
#include "authoring/drawing/drawn_shape.h"
#include "authoring/drawing/velocity_snap.h"
#include "authoring/drawing/wedge.h"
#include "lab/exports/export.h"
#include "lab/exports/point_json.h"
#include "core/json/writer.h"
#include "lab/lab.h"

// Gives the page its drawing helpers over the one lab: each call works out an answer and leaves it
// in the lab's result, except this one, which only stores the options in lab.drawing.
// lab_drawn_shape reads them from there, so they must be set before the outline is asked for.
LAB_EXPORT(lab_shape_options) void lab_shape_options(std::int32_t sides, float turns) {
  lab::set_shape_options(lab::the_lab().drawing, sides, turns);
}

LAB_EXPORT(lab_drawn_shape) void lab_drawn_shape(std::int32_t tool, float x0, float y0, float x1, float y1) {
  lab::Lab& lab = lab::the_lab();
  const std::optional<lab::DrawingTool> t = lab::drawing_tool(tool);
  // An unknown tool number and a drag that yields no shape both end as the text "null".
  const std::optional<lab::DrawnShape> shape = t ? lab::drawn_shape(*t, {x0, y0}, {x1, y1}, lab.drawing) : std::nullopt;
  lab::set_result_json(lab, shape ? lab::drawn_shape_json(*shape) : "null");
}

LAB_EXPORT(lab_wedge_corner) std::int32_t lab_wedge_corner(std::int32_t body, std::int32_t corner, float x, float y) {
  lab::Lab& lab = lab::the_lab();
  std::optional<std::vector<lab::Vector2>> corners;
  // The body index is checked before it is used; the corner number is passed on as it came, and an
  // empty answer covers every refusal.
  if (body >= 0 && static_cast<std::size_t>(body) < lab.scene.bodies.size())
    corners = lab::dragged_wedge_corners(lab.scene.bodies[std::size_t(body)], corner, {x, y});
  if (!corners) {
    lab::set_result_json(lab, "null");
    return 0;
  }
  lab::set_result_json(lab, lab::json_array(*corners, [](const lab::Vector2& v) { return lab::pair_f32(v.x, v.y); }));
  return 1;
}

LAB_EXPORT(lab_snapped_velocity) std::int32_t lab_snapped_velocity(float speed, float angle) {
  lab::Lab& lab = lab::the_lab();
  const std::optional<lab::Point> v = lab::snapped_velocity(speed, angle);
  // The return value counts the numbers in the result: 2 for a velocity's x and y, 0 with an empty
  // result when there is none.
  lab::set_result_numbers(lab, v ? std::vector<double>{v->x, v->y} : std::vector<double>{});
  return v ? 2 : 0;
}

LAB_EXPORT(lab_made) std::int32_t lab_made() {
  lab::Lab& lab = lab::the_lab();
  // These are the indices edit_scene stored after its last successful edit; an edit refused before
  // being applied leaves them standing.
  lab::set_result_json(lab, lab::json_array(lab.made, [](int i) { return std::to_string(i); }));
  return static_cast<std::int32_t>(lab.made.size());
}
