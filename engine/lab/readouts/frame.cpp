#include "lab/readouts/frame.h"

#include "core/json/writer.h"
#include "lab/domain_frame.h"

namespace lab {

// Each domain runtime adds its own member ("circuit", "gases", "optics");
// a scene without them gives "{}".
std::string frame_json(const Lab& lab) {
  JsonObject frame;
  add_domain_frame_members(lab, frame);
  return frame.str();
}

}  // namespace lab
