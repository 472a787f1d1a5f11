#pragma once
// Theory curves on a body's graphs: the body's textbook prediction, made on
// first use and cached until the next scene is applied, turned into the
// graph's two quantities as recorded samples are.
#include <vector>

namespace lab {

struct Lab;

// x, y pairs in scene units from t = 0 to the smallest of `duration` (s),
// 600 time units, where the model stops holding, the scene's "maxDuration"
// and the time its run stopped at; empty when an index is out of range,
// `duration` is not positive, a quantity is scene-wide or the body has no
// prediction.
std::vector<double> theory_curve(Lab& lab, int body, int xq, int yq, double duration);

}  // namespace lab
