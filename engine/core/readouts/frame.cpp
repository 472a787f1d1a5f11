#include "core/readouts/frame.h"

#include "core/json/writer.h"

namespace lab {

// The domain runtimes add their members ("circuit", "gases", "optics",
// "waves") for the time shown_time() gives; a scene without them gives "{}".
std::string frame_json([[maybe_unused]] const Lab& lab) {
  JsonObject frame;
  return frame.str();
}

}  // namespace lab
