#pragma once
// The editing calls over the lab: an edit request applied to a working copy
// and installed as a scene is opened (the run returns to t = 0), a change
// of the view that keeps the run, and the clipboard text of bodies.
#include <string_view>

#include "lab/lab.h"

namespace lab {

// lab_edit: 0 with the new scene description, or 1 with the refusal as
// text. A refused edit, also one whose scene cannot be built into a world
// (refused with the world's message), leaves the scene, its runtime, clock
// and recording as they were.
int edit_scene(Lab& lab, std::string_view text);

// lab_view_edit: 0 with the description of the scene with its view changed
// (the runtime and its clock kept), or 1 with "Δεν διαβάστηκε η ρύθμιση.".
int edit_view(Lab& lab, std::string_view text);

// lab_copy: 0 with the clipboard JSON of the listed bodies ([indices] or
// {"bodies": [indices]}), or 1 with "Δεν διαβάστηκε." or "Δεν επιλέχθηκε σώμα.".
int copy_selection(Lab& lab, std::string_view text);

}  // namespace lab
