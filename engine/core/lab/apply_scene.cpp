#include "core/lab/apply_scene.h"

#include "core/scene/document.h"

namespace lab {

Status apply_scene(Lab& lab, SceneModel scene) {
  lab.scene = std::move(scene);
  lab.bodyIndex.clear();
  lab.jointIndex.clear();
  for (std::size_t i = 0; i < lab.scene.bodies.size(); ++i) lab.bodyIndex.emplace(lab.scene.bodies[i].id, int(i));
  for (std::size_t i = 0; i < lab.scene.joints.size(); ++i) lab.jointIndex.emplace(lab.scene.joints[i].id, int(i));
  // The world and its description are built here once world building exists;
  // until then an applied scene answers with an empty description.
  set_result_json(lab, "{}");
  return kApplied;
}

Status open_scene(Lab& lab, std::string_view text) {
  auto scene = decode_scene_document(text);
  if (!scene.ok()) {
    set_result_text(lab, scene.error());
    return kUndecodable;
  }
  return apply_scene(lab, std::move(*scene));
}

Status apply_new_scene(Lab& lab) { return apply_scene(lab, new_scene()); }

Status reset_scene(Lab& lab) {
  SceneModel copy = lab.scene;
  return apply_scene(lab, std::move(copy));
}

}  // namespace lab
