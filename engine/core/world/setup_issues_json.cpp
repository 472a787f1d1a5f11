/*
 * Serialises setup issues as a JSON array, looking up the names of bodies and joints by index in
 * the scene passed alongside.
 */
#include "core/world/setup_issues_json.h"

#include "core/json/writer.h"

namespace lab {

namespace {

const char* kind_text(SetupIssue::Kind k) {
  switch (k) {
    case SetupIssue::Kind::overlap: return "overlap";
    case SetupIssue::Kind::rod: return "rod";
    case SetupIssue::Kind::rope: return "rope";
    case SetupIssue::Kind::gear: return "gear";
    case SetupIssue::Kind::id: return "id";
  }
  // Reached only by a value outside the enum; the switch has no default.
  return "overlap";
}

}  // namespace

std::string setup_issues_json(const std::vector<SetupIssue>& issues, const SceneModel& scene) {
  return json_array(issues, [&](const SetupIssue& issue) {
    JsonObject o;
    o.text("kind", kind_text(issue.kind));
    o.raw("bodies", json_array(issue.bodies, [](int i) { return std::to_string(i); }));
    // Runs parallel to "bodies": an index outside the scene yields "?" instead of being dropped,
    // so entry k of both arrays means the same body.
    o.raw("names", json_array(issue.bodies, [&](int i) {
      return json_string(i >= 0 && std::size_t(i) < scene.bodies.size() ? scene.bodies[i].name : "?");
    }));
    // Without a joint, or with an index outside the scene, the "joint" key is left out altogether.
    if (issue.joint && *issue.joint >= 0 && std::size_t(*issue.joint) < scene.joints.size()) {
      o.text("joint", scene.joints[*issue.joint].name);
    }
    o.f32("depth", issue.depth).f32("length", issue.length).f32("separation", issue.separation);
    o.text("message", issue.message);
    return o.str();
  });
}

}  // namespace lab
