#include "lab/apply_scene.h"

#include "lab/describe_scene.h"
#include "lab/instruments.h"
#include "lab/lab_clock.h"
#include "core/scene/document.h"
#include "core/scene/unique_ids.h"
#include "core/support/translate.h"
#include "core/world/build_world.h"

namespace lab {

namespace {

// A record given a fresh id on reading, as a set-up issue that names it.
SetupIssue renewed_id_issue(const RenewedId& r) {
  SetupIssue issue;
  issue.kind = SetupIssue::Kind::id;
  if (r.list == "bodies") issue.bodies.push_back(static_cast<int>(r.index));
  if (r.list == "joints") issue.joint = static_cast<int>(r.index);
  const std::string name = r.name.empty() ? std::to_string(r.index + 1) : r.name;
  issue.message = fill_in(tr("<what> <name> has the same id as an earlier one and now has the id <id>"),
                          {{"what", tr(r.what)}, {"name", name}, {"id", r.fresh}});
  return issue;
}

}  // namespace

// A scene whose world cannot be built still becomes the current scene, with
// what was built before the failure: the page shows the error, the user can
// fix the scene by editing it, and a reset or another open rebuilds from
// scratch.
Status apply_scene(Lab& lab, SceneModel scene) {
  BuiltWorld built = build_world(scene);
  return apply_scene(lab, std::move(scene), std::move(built));
}

Status apply_scene(Lab& lab, SceneModel scene, BuiltWorld built) {
  keep_runs_for_scene(lab, lab.scene, scene);
  lab.scene = std::move(scene);
  lab.made.clear();
  lab.readingIssues.clear();
  lab.bodyIndex.clear();
  lab.jointIndex.clear();
  for (std::size_t i = 0; i < lab.scene.bodies.size(); ++i) lab.bodyIndex.emplace(lab.scene.bodies[i].id, int(i));
  for (std::size_t i = 0; i < lab.scene.joints.size(); ++i) lab.jointIndex.emplace(lab.scene.joints[i].id, int(i));
  lab.adapter = std::move(built.adapter);
  restart_liquid(lab, !built.error);
  lab.snapshot.reset();
  lab.stopTime.reset();
  lab.theory.assign(lab.scene.bodies.size(), std::nullopt);
  reset_recording(lab.recording, lab.adapter->currentScene);
  lab.meterLatches.clear();
  lab.photogates = {};
  if (lab.adapter->world) {
    take_live_snapshot(lab);
    const std::int64_t before = lab.recording.recordedFrames;
    record_snapshot(lab.recording, *lab.adapter, lab.snapshot);
    record_liquid_frame(lab, before);
    record_instruments(lab);
  }
  restart_lab_objects(lab);
  if (built.error) {
    set_result_text(lab, *built.error);
    return kWorldError;
  }
  set_result_json(lab, describe_scene(lab.adapter->currentScene, lab.adapter->scale));
  return kApplied;
}

Status open_scene(Lab& lab, std::string_view text) {
  auto scene = decode_scene_document(text);
  if (!scene.ok()) {
    set_result_text(lab, scene.error());
    return kUndecodable;
  }
  // Ids are identities: a repeated one would leave its record unreachable.
  const std::vector<RenewedId> renewed = renew_repeated_ids(*scene);
  const Status status = apply_scene(lab, std::move(*scene));
  for (const RenewedId& r : renewed) lab.readingIssues.push_back(renewed_id_issue(r));
  return status;
}

Status apply_new_scene(Lab& lab) { return apply_scene(lab, new_scene()); }

Status reset_scene(Lab& lab) {
  SceneModel copy = lab.scene;
  return apply_scene(lab, std::move(copy));
}

}  // namespace lab
