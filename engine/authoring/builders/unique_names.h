#pragma once
// Names the builders give new objects: the plain name while it is free,
// else the name followed by " 2", " 3", …
#include <string>

namespace lab {

template <typename Taken>
std::string unique_name(const std::string& base, Taken taken) {
  if (!taken(base)) return base;
  for (std::size_t n = 2;; ++n) {
    std::string name = base + " " + std::to_string(n);
    if (!taken(name)) return name;
  }
}

// `base` made unique among the names of `items` (anything with a `name`).
template <typename Items>
std::string unique_among(const Items& items, const std::string& base) {
  return unique_name(base, [&](const std::string& name) {
    for (const auto& item : items) {
      if (item.name == name) return true;
    }
    return false;
  });
}

}  // namespace lab
