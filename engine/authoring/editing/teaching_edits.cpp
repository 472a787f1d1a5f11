// The scene's checks: each needs an expected value and a tolerance, and a
// check without a time needs a scene that stops.
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "core/scene/record_codecs.h"

namespace lab {

Refusal edit_checks(SceneModel& scene, const Json& checks) {
  if (checks.is_array()) {
    const bool stops = scene.worldSettings.stopCondition || scene.worldSettings.maxDuration;
    for (const Json& c : checks) {
      if (!c.is_object()) continue;  // the decoder names it below
      if (!c.contains("expected") || !c.contains("tolerance")) return refuse(edit_message::kCheckNeedsValues);
      if (!c.contains("time") && !stops) return refuse(edit_message::kUntimedCheckNeedsEnd);
    }
  }
  Decoder d;
  std::vector<SceneCheck> decoded;
  decode_value(d, checks, "checks", decoded);
  if (d.failed()) return refuse(d.error());
  scene.checks = std::move(decoded);
  return std::nullopt;
}

}  // namespace lab
