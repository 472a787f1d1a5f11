#pragma once
// Applying an edit request to a working copy of the scene. The lab installs
// the result (or keeps its scene when the edit is refused).
#include <vector>

#include "authoring/drawing/drawing_options.h"
#include "authoring/editing/edit_request.h"
#include "core/support/result.h"
#include "core/world/units.h"

namespace lab {

// What edits read beyond the scene and the request.
struct EditContext {
  DrawingOptions drawing;
  // The runtime's state vector now (lab_state's layout, scene units of
  // `scale`), for newStart; empty before there is a runtime.
  std::vector<double> presentState;
  Scale scale;
};

// The copy of `current` after every edit the request names, in the order
// of the record lists (Edit, then BuildEdits). The first refusal ends it:
// its message is the error and the copy is dropped.
Result<SceneModel> apply_edit(const SceneModel& current, const EditRequest& request, const EditContext& context);

}  // namespace lab
