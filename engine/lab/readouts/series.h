#pragma once
// Recorded series of bodies and body points, paths, per-body energies and
// sample counts, as packed numbers. A series starts with the item's total
// sample count; `from` skips that many samples (capped at the total) so that
// the page fetches only what is new. A long run's traces are thinned evenly
// (the first sample kept): a caller that finds the total smaller than what
// it holds reads the series again from 0. A bad index, quantity number or an
// item without samples gives the single value 0.
#include <optional>
#include <vector>

#include "lab/lab.h"
#include "core/readouts/quantities.h"

namespace lab {

// [total, x, y, x, y, ...]: seen from the reference body, in the measuring axes.
std::vector<double> body_series(const Lab& lab, int body, int xQuantity, int yQuantity, int from);

// As body_series for a body point, in the measuring axes only.
std::vector<double> point_series(const Lab& lab, int point, int xQuantity, int yQuantity, int from);

// [total, x, y, ...]: the raw world positions of a body's samples.
std::vector<double> body_path(const Lab& lab, int body, int from);

// [KE, PE, ...], two per body in scene order from each body's last sample;
// NaN, NaN for a body without samples.
std::vector<double> body_energies(const Lab& lab);

// Samples at or before t in the first body or point trace, in scene order,
// that has any; 0 when nothing is recorded.
int samples_until(const Lab& lab, double t);

// The index of the reference body whose motion the graphs are seen from.
std::optional<int> reference_body(const Lab& lab);
std::optional<int> reference_body(const SceneModel& scene);

// The measuring axes of the SI scene, in the scene units of `scale`, as the
// graphs read positions and vectors in them (no reference motion).
Viewpoint measuring_axes(const SceneModel& scene, const Scale& scale);

// Appends the x, y pairs of two valid quantities for the samples of a trace
// from `first` on, with the scene-wide values of `scene` (the recording's
// scene samples), seen from the reference body's trace (null: none) in `view`.
void append_series_pairs(std::vector<double>& out, const Trace& trace, const std::vector<SceneSample>& scene,
                         std::size_t first, int xq, int yq, Viewpoint view, const Trace* reference);

// The number of values that follow the total in a series result.
inline int series_count(const std::vector<double>& values) { return static_cast<int>((values.size() - 1) / 2); }

}  // namespace lab
