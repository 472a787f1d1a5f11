// Exports that install a scene or hand it back.
#include "lab/exports/export.h"
#include "lab/apply_scene.h"
#include "core/scene/document.h"

LAB_EXPORT(lab_new_scene) std::int32_t lab_new_scene() { return lab::apply_new_scene(lab::the_lab()); }

LAB_EXPORT(lab_open_scene) std::int32_t lab_open_scene(lab_addr text, std::int32_t length) {
  return lab::open_scene(lab::the_lab(), lab::text_argument(text, length));
}

LAB_EXPORT(lab_reset) std::int32_t lab_reset() { return lab::reset_scene(lab::the_lab()); }

// Encodes the scene as it stands now, not the text it was opened from, so controls turned and
// instruments moved since then are included. The call itself changes nothing in the scene.
LAB_EXPORT(lab_scene_json) void lab_scene_json() {
  lab::Lab& lab = lab::the_lab();
  lab::set_result_json(lab, lab::encode_scene(lab.scene));
}
