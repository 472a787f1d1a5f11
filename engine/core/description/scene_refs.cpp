/*
 * Maps body and joint identities to their list positions and formats colours for the description.
 * The positions are taken once in the constructor, so a SceneRefs must be rebuilt after bodies or
 * joints are added, removed or reordered.
 */
#include "core/description/scene_refs.h"

#include <algorithm>
#include <cstdio>

#include "core/json/number_format.h"

namespace lab {

SceneRefs::SceneRefs(const SceneModel& scene) {
  // emplace leaves an existing key alone, which is what makes the first of a repeated identity
  // win.
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) bodies_.emplace(scene.bodies[i].id, int(i));
  for (std::size_t i = 0; i < scene.joints.size(); ++i) joints_.emplace(scene.joints[i].id, int(i));
}

std::optional<int> SceneRefs::body(const UniqueID& id) const {
  auto it = bodies_.find(id);
  return it == bodies_.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<int> SceneRefs::joint(const UniqueID& id) const {
  auto it = joints_.find(id);
  return it == joints_.end() ? std::nullopt : std::optional<int>(it->second);
}

std::string rgba(const Color& c) {
  std::string out = "[";
  for (float v : {c.red, c.green, c.blue, c.alpha}) {
    if (out.size() > 1) out.push_back(',');
    append_f32(out, v);
  }
  out.push_back(']');
  return out;
}

std::string hex_color(const Color& c) {
  // Clamping keeps each channel within two hex digits, so the text fits the buffer of seven
  // characters and a terminator. For example 0.5 gives 127, written 7F.
  auto byte = [](float v) { return static_cast<int>(std::clamp(double(v), 0.0, 1.0) * 255.0); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.red), byte(c.green), byte(c.blue));
  return buf;
}

}  // namespace lab
