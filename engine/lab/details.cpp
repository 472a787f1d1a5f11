/*
 * Answers the page's questions about one body or one point from the state being shown. The body
 * reply gathers adapter, recording, shown snapshot, axes and forces into one DetailsSources, which
 * body_details turns into the values to encode.
 */
#include "lab/details.h"

#include "authoring/details/body_details.h"
#include "authoring/details/field_probe.h"
#include "lab/readouts/arrows.h"
#include "lab/readouts/series.h"
#include "lab/readouts/shown_state.h"

namespace lab {

int body_details_reply(const Lab& lab, int body, std::string& json) {
  if (body < 0 || std::size_t(body) >= lab.scene.bodies.size()) {
    json = "{}";
    return 1;
  }
  // The body is in the scene but not in the world's copy of it, so the reply is the encoding of
  // empty details, still with status 0.
  if (!lab.adapter || std::size_t(body) >= lab.adapter->currentScene.bodies.size()) {
    json = body_details_json({});
    return 0;
  }
  const PhysicsSnapshot* shown = shown_snapshot(lab);
  DetailsSources sources{*lab.adapter, lab.recording, shown, lab.recording.reviewTime, measuring_axes(lab.scene, lab.adapter->scale), {}, {}};
  sources.origin = sources.view.origin;
  // The motion of the reference body can only come from its recorded trace; without one, the view
  // keeps the motion that measuring_axes gave it.
  if (const std::optional<int> ref = reference_body(lab); ref && std::size_t(*ref) < lab.recording.bodyTraces.size()) {
    const auto& trace = lab.recording.bodyTraces[std::size_t(*ref)];
    const double t = shown_time(lab);
    sources.view.motion = frame_motion(trace, t);
  }
  if (shown) {
    for (const BodySnapshot& b : shown->bodies) {
      // Snapshots are matched by the index they carry, not by their place in the list.
      if (b.index != body) continue;
      for (const BodyForce& f : body_forces(lab, *shown, b)) sources.forces.push_back({f.symbol, f.point, f.vector});
    }
  }
  json = body_details_json(body_details(sources, std::size_t(body)));
  return 0;
}

std::string probe_reply(const Lab& lab, double x, double y) {
  const Scale scale = lab.adapter ? lab.adapter->scale : scale_of(lab.scene);
  return probe_json(probe_at(lab.scene, scale, lab.adapter && lab.adapter->world ? shown_snapshot(lab) : nullptr, x, y));
}

}  // namespace lab
