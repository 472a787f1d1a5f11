// Exports of scene editing: an edit request, a change of the view, the
// clipboard text of bodies.
#include "lab/edit_scene.h"
#include "lab/exports/export.h"

LAB_EXPORT(lab_edit) std::int32_t lab_edit(lab_addr text, std::int32_t length) {
  return lab::edit_scene(lab::the_lab(), lab::text_argument(text, length));
}

LAB_EXPORT(lab_view_edit) std::int32_t lab_view_edit(lab_addr text, std::int32_t length) {
  return lab::edit_view(lab::the_lab(), lab::text_argument(text, length));
}

LAB_EXPORT(lab_copy) std::int32_t lab_copy(lab_addr text, std::int32_t length) {
  return lab::copy_selection(lab::the_lab(), lab::text_argument(text, length));
}
