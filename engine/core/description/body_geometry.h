#pragma once
// Area and centroid of a body's outline (shape, parts and strip), from which
// the description works out its mass and centre of mass.
#include "core/scene/model.h"

namespace lab {

struct AreaAndCentroid {
  double area = 0;
  double cx = 0, cy = 0;  // body coordinates
};

AreaAndCentroid body_area(const BodyModel& body);

// Length of a strip's centre line.
double strip_length(const Strip& strip);

}  // namespace lab
