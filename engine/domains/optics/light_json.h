#pragma once
// The trace as the page draws it: the reply of lab_trace_optics, the frame's
// "optics" member and the optics part of the scene description.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/world/units.h"
#include "domains/optics/tracer.h"

namespace lab {

// {"hits", "lit", "segments"}; `lit` lists the indices of `elements` whose
// ids were lit, in order.
std::string light_json(const TraceResult& trace, const std::vector<OpticalElement>& elements);

// Whether the light moves with the world: a source and a body with a light
// surface. Only then is the scene traced every frame.
bool optics_moving(const SceneModel& scene);

// The scene's own elements traced among `bodies`.
TraceResult trace_scene(const SceneModel& scene, const std::vector<LightBody>& bodies);

// The frame's "optics" member, present only when the light moves.
std::optional<std::string> optics_frame_json(const SceneModel& scene, const std::vector<LightBody>& bodies);

// The description's "optics" member: the elements, their trace among
// `bodies`, whether it moves, the spectra with their glow, hydrogen's levels
// and the two named glass dispersions.
std::string optics_description_json(const SceneModel& scene, const std::vector<LightBody>& bodies);

// lab_trace_optics: `elements_text` (a JSON array of elements, in SI) traced
// in place of the scene's list, in the units of `scene` whose unit scale is
// `scale`; text that does not decode gives the empty light.
std::string trace_optics_text(const SceneModel& scene, std::string_view elements_text,
                              const std::vector<LightBody>& bodies, const Scale& scale = {});

}  // namespace lab
