#include "core/forces/length_actuators.h"

#include <algorithm>
#include <cmath>

namespace lab {

void drive_length_actuators(Box2DAdapter& a) {
  for (const LengthActuator& l : a.lengthActuators) {
    if (!l.rod) continue;  // broken or removed
    const double wanted = l.startLength + double(l.speed) * a.physicsTime;
    const float length = std::isfinite(wanted) ? static_cast<float>(std::clamp<double>(wanted, b2_linearSlop, 1e9))
                                               : l.startLength;
    if (length == l.rod->GetLength()) continue;
    // Min and max follow the length so that the rod stays rigid.
    l.rod->SetMinLength(b2_linearSlop);
    l.rod->SetMaxLength(length);
    l.rod->SetMinLength(length);
    l.rod->SetLength(length);
    l.rod->GetBodyA()->SetAwake(true);
    l.rod->GetBodyB()->SetAwake(true);
  }
}

}  // namespace lab
