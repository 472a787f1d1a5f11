#pragma once
// Level-based buoyancy and drag: the liquid surface beside each dynamic body
// is read from columns of liquid particles on both sides of it, and the part
// of the body below that level is pushed up by the weight of the liquid it
// displaces and slowed by a drag in proportion to it.
#include <cstdint>
#include <vector>

#include "domains/liquid/geometry.h"

namespace lab::liquid {

struct ParticleLiquid;
struct Obstacle;

// Working storage of the level search, kept between steps.
struct LevelColumns {
  struct Entry {
    std::int64_t column;
    double height;
    std::int32_t particle;
  };
  struct Column {
    std::int64_t index;
    double bottom, top, density;
  };
  std::vector<Entry> entries, byColumn;
  std::vector<std::int32_t> counts;
  std::vector<Column> columns;  // by index, only those holding liquid
  std::vector<double> heights;
  std::vector<Vec> outline, below;
};

// Measures the levels and adds buoyancy and drag to every dynamic body, when
// gravity points down and the liquid meets a dynamic body; otherwise clears
// every body's level and submerged share.
void float_bodies(ParticleLiquid& liquid);

}  // namespace lab::liquid
