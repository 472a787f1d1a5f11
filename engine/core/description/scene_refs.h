#pragma once
// Identity-to-index lookups for one description, and the small JSON forms
// the description members share.
#include <optional>
#include <string>
#include <unordered_map>

#include "core/json/writer.h"
#include "core/scene/model.h"

namespace lab {

struct SceneRefs {
  explicit SceneRefs(const SceneModel& scene);
  std::optional<int> body(const UniqueID& id) const;
  std::optional<int> body(const std::optional<UniqueID>& id) const { return id ? body(*id) : std::nullopt; }
  std::optional<int> joint(const UniqueID& id) const;
  std::optional<int> joint(const std::optional<UniqueID>& id) const { return id ? joint(*id) : std::nullopt; }

 private:
  // Lookups only; the first of a repeated identity wins.
  std::unordered_map<UniqueID, int> bodies_;
  std::unordered_map<UniqueID, int> joints_;
};

// [x, y] from 32-bit components.
inline std::string pair_f32(const Vector2& v) { return pair_f32(v.x, v.y); }
std::string rgba(const Color& c);
// "#RRGGBB": each of red, green and blue times 255, cut to a whole number.
std::string hex_color(const Color& c);

}  // namespace lab
