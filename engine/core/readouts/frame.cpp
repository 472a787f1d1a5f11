#include "core/readouts/frame.h"

#include "core/json/writer.h"

namespace lab {

std::string frame_json(const Lab& lab) {
  (void)lab;
  JsonObject frame;
  return frame.str();
}

}  // namespace lab
