#pragma once
// The marks drawn over wave objects: the nodes and antinodes of a string's
// standing wave and the lines of maximal and of zero amplitude between two
// coherent sources in a tank, from the object's values alone.
#include <vector>

#include "core/scene/wave_object.h"

namespace lab::waves {

struct StringMarks {
  std::vector<double> nodes;      // m from the left end
  std::vector<double> antinodes;
};

struct TankMarks {
  std::vector<std::vector<double>> lines;  // polylines [x0, y0, x1, y1, …], local
  std::vector<bool> maxima;                // per line: maximal (true) or zero amplitude
};

// Only a string driven by an oscillator against a fixed or free end has them.
StringMarks string_marks(const WaveString& s);

// Only two coherent sources have them: the slits of a double slit, or two
// point sources without a wall.
TankMarks tank_marks(const RippleTank& t);

}  // namespace lab::waves
