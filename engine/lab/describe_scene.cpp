/*
 * Builds the whole scene description as one JSON object, written member by member from a scene
 * already in scene units. A SceneRefs made first from the same scene turns body references into
 * indices, which count in the order of the "bodies" array. Lists with a codec go through
 * records(), bodies and joints through their own describers by index, and the domain part comes
 * ready from describe_lab_objects. Nothing in the scene is changed.
 */
#include "lab/describe_scene.h"

#include <cmath>

#include "core/description/describe_body.h"
#include "core/description/describe_joint.h"
#include "lab/describe_lab.h"
#include "core/description/describe_settings.h"
#include "core/description/document_records.h"
#include "core/description/scene_refs.h"
#include "core/scene/enum_texts.h"

namespace lab {

namespace {

// Serves element types that have an encode_value overload; the members that need indices in place
// of references are written by hand in describe_scene.
template <typename T>
std::string records(const std::vector<T>& items) {
  return json_array(items, [](const T& item) { return encode_value(item); });
}

// Hands the position, not the element, to the writer, because describe_body and describe_joint
// look their item up in the scene themselves. A count of 0 gives "[]".
template <typename F>
std::string indexed(std::size_t count, F&& write) {
  std::string out = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out.push_back(',');
    out += write(i);
  }
  return out + "]";
}

// A force's point of application in its body's coordinates at the start.
Vector2 body_point(const SceneModel& scene, std::optional<int> body, const Vector2& world) {
  // Without a body the point has no frame to be turned into and stays in world coordinates. An
  // index is used unchecked, so it must come from the SceneRefs of this same scene.
  if (!body) return world;
  const Transform& t = scene.bodies[*body].transform;
  const double dx = double(world.x) - t.position.x, dy = double(world.y) - t.position.y;
  const double c = std::cos(double(t.angle)), s = std::sin(double(t.angle));
  // Rotates the offset by minus the body's angle. With the body at (2, 1) turned by a quarter turn
  // and the world point (2, 3), the offset is (0, 2), c is 0 and s is 1, which gives the local
  // point (2, 0).
  return {float(c * dx + s * dy), float(-s * dx + c * dy)};
}

// A pair that doesn't say whether it collides is described as colliding, so the reader gets a
// plain boolean and needs no default of its own.
std::string contacts(const SceneModel& scene, const SceneRefs& refs) {
  return json_array(scene.contactPairs, [&](const ContactPair& p) {
    return JsonObject()
        .integer("a", refs.body(p.bodyA))
        .integer("b", refs.body(p.bodyB))
        .f32("friction", p.friction)
        .f32("staticFriction", p.staticFriction)
        .f32("restitution", p.restitution)
        .boolean("collides", p.collides.value_or(true))
        .str();
  });
}

}  // namespace

std::string describe_scene(const SceneModel& scene, const Scale& scale) {
  const SceneRefs refs(scene);
  JsonObject o;
  o.text("title", scene.metadata.title).text("description", scene.metadata.description);
  o.text("problem", scene.problem).text("solution", scene.solution);
  // Problem kind, checks, exercise, lesson and view centre are left out when the scene lacks them,
  // whereas lists such as "fields" and "points" are written even when empty.
  if (scene.problemKind) o.text("problemKind", enum_text(*scene.problemKind));
  if (!scene.checks.empty()) o.raw("checks", records(scene.checks));
  if (scene.exercise) {
    o.raw("exercise", encode_value(*scene.exercise));
    o.integer("exerciseBody", refs.body(scene.exercise->bodyID));
  }
  if (scene.lesson) o.raw("lesson", encode_value(*scene.lesson));
  o.raw("lab", describe_lab_objects(scene));
  o.raw("fields", records(scene.fieldRegions));
  o.integer("referenceBody", refs.body(scene.viewSettings.referenceBodyID));
  o.raw("points", json_array(scene.points, [&](const BodyPoint& p) {
    return JsonObject()
        .integer("body", refs.body(p.body))
        .raw("local", pair_f32(p.local))
        .text("name", p.name)
        .boolean("path", p.showPath)
        .str();
  }));
  o.raw("variables", json_array(scene.variables, [](const SceneVariable& v) {
    return JsonObject().text("name", v.name).f64("value", v.value).text("unit", v.unit).str();
  }));
  o.raw("forces", json_array(scene.forces, [&](const ForceModel& f) {
    // The index is found once and used twice, so the "body" member and the frame of "point" can't
    // disagree.
    const std::optional<int> body = refs.body(f.body);
    return JsonObject()
        .text("name", f.name)
        .integer("body", body)
        .raw("point", pair_f32(body_point(scene, body, f.point)))
        .text("x", f.x)
        .text("y", f.y)
        .text("torque", f.torque)
        .boolean("turnsWithBody", f.turnsWithBody)
        .str();
  }));
  o.raw("labels", json_array(scene.annotations, [](const AnnotationModel& a) {
    return JsonObject()
        .text("text", a.text)
        .raw("position", pair_f32(a.position))
        .f32("fontSize", a.fontSize)
        .text("color", hex_color(a.color))
        .str();
  }));
  if (scene.viewSettings.viewportCenter) o.raw("center", pair_f32(*scene.viewSettings.viewportCenter));
  o.f32("zoom", scene.viewSettings.viewportZoom);
  o.raw("gravity", pair_f32(scene.worldSettings.gravity));
  o.raw("world", describe_world(scene.worldSettings, scale));
  o.raw("view", describe_view(scene, scale));
  o.raw("bodies", indexed(scene.bodies.size(), [&](std::size_t i) { return describe_body(scene, i); }));
  o.raw("joints", indexed(scene.joints.size(), [&](std::size_t i) { return describe_joint(scene, refs, i); }));
  o.raw("contacts", contacts(scene, refs));
  return o.str();
}

}  // namespace lab
