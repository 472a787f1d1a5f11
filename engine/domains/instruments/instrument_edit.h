#pragma once
// lab_instrument_edit: a change to one meter or control of the scene
// document, given as {"meter": index, ...} or {"control": index, ...}.
#include <optional>
#include <string>
#include <string_view>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

struct InstrumentEdited {
  // The meter whose condition changed: its catch no longer holds.
  std::optional<UniqueID> conditionChanged;
};

// On failure the scene is unchanged and the error is the message the page
// shows (Greek), or the formula error of a formula or condition that does
// not read.
Result<InstrumentEdited> edit_instrument(SceneModel& scene, std::string_view request);

}  // namespace lab
