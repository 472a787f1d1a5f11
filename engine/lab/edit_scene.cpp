/*
 * Carries out the page's edit, view and copy requests on the lab. Each one decodes its text, works
 * on a copy or only reads, and touches the lab's scene after the checks have passed; a refusal
 * puts its message in the result and returns 1. An edit installs a newly built world, a view
 * change replaces only the scene model, and a copy changes nothing but the result.
 */
#include "lab/edit_scene.h"

#include "authoring/editing/apply_edit.h"
#include "authoring/editing/clipboard.h"
#include "authoring/editing/edit_fields.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/view_edit.h"
#include "core/world/build_world.h"
#include "core/world/state_vector.h"
#include "lab/apply_scene.h"
#include "lab/describe_scene.h"
#include "lab/made_bodies.h"

namespace lab {

namespace {

int refuse(Lab& lab, std::string_view message) {
  set_result_text(lab, message);
  return 1;
}

// The state vector of the run as it stands, for "newStart"; lab.state, the
// page's view of it, is left alone.
std::vector<double> present_state(const Lab& lab) {
  std::vector<double> state;
  // Without a snapshot there is no run to read, and the empty vector tells that to the caller.
  if (!lab.snapshot) return state;
  const StateLayout layout{int(lab.scene.bodies.size()), int(lab.scene.joints.size()), &lab.bodyIndex,
                           &lab.jointIndex};
  fill_state_vector(state, layout, &*lab.snapshot);
  return state;
}

}  // namespace

int edit_scene(Lab& lab, std::string_view text) {
  Result<EditRequest> request = decode_edit_request(text);
  if (!request) return refuse(lab, request.error());
  EditContext context{lab.drawing, {}, lab.adapter ? lab.adapter->scale : Scale{}};
  // The state is gathered only for a request that asks for a new start, and from the run as it is
  // before the edit.
  if (request->build.newStart.value_or(false)) context.presentState = present_state(lab);
  Result<SceneModel> edited = apply_edit(lab.scene, *request, context);
  if (!edited) return refuse(lab, edited.error());
  // Built before anything changes: a scene whose world cannot be built is
  // refused and the scene that runs stays.
  BuiltWorld built = build_world(*edited);
  if (built.error) return refuse(lab, *built.error);
  // Needs the old scene and the edited one side by side, so it must come before apply_scene, which
  // takes over the edited scene. The list is stored only once the scene has been applied.
  std::vector<int> made = made_bodies(lab.scene, *edited);
  if (apply_scene(lab, std::move(*edited), std::move(built)) != kApplied) return 1;
  lab.made = std::move(made);
  return 0;
}

int edit_view(Lab& lab, std::string_view text) {
  const std::optional<ViewEdit> edit = decode_view_edit(text);
  if (!edit) return refuse(lab, edit_message::kViewUnreadable);
  SceneModel changed = lab.scene;
  apply_view_edit(changed, *edit);
  const Scale scale = lab.adapter ? lab.adapter->scale : Scale{};
  // The conversion feeds the description alone: lab.scene takes the unconverted copy, and only
  // after the conversion has succeeded, so a failure leaves the old view in place.
  Result<SceneModel> scaled = to_scene_units(changed, scale);
  if (!scaled) return refuse(lab, scaled.error());
  lab.scene = std::move(changed);
  set_result_json(lab, describe_scene(*scaled, scale));
  return 0;
}

int copy_selection(Lab& lab, std::string_view text) {
  Result<Json> j = parse_json(text);
  if (!j) return refuse(lab, edit_message::kCopyUnreadable);
  const Json* list = &*j;
  if (j->is_object()) {
    const auto it = j->find("bodies");
    // An object without "bodies" leaves a null list, which skips the decoding and is refused like
    // an unreadable one. Otherwise the pointer looks into j, which must outlive the decoding.
    list = it == j->end() ? nullptr : &*it;
  }
  Decoder d;
  std::vector<int> indices;
  if (list) decode_value(d, *list, "bodies", indices);
  if (!list || d.failed()) return refuse(lab, edit_message::kCopyUnreadable);
  const std::optional<Clipboard> clipboard = copy_bodies(lab.scene, indices);
  if (!clipboard) return refuse(lab, edit_message::kNoBodyChosen);
  set_result_json(lab, encode_clipboard(*clipboard));
  return 0;
}

}  // namespace lab
