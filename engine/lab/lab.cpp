/*
 * Creates the one Lab on first use and fills its result buffer. Each writer builds a fresh vector
 * before swapping it in, so the input may even be a view into the old result.
 */
#include "lab/lab.h"

#include <cstring>

#include "core/scene/document.h"

namespace lab {

// The Lab is never deleted, so no destructor of its runs at exit.
Lab& the_lab() {
  static Lab* lab = [] {
    Lab* l = new Lab;
    l->scene = untitled_scene();
    return l;
  }();
  return *lab;
}

const SceneModel& built_scene(const Lab& lab) {
  return lab.adapter && lab.adapter->world ? lab.adapter->currentScene : lab.scene;
}

void set_result_text(Lab& lab, std::string_view text) {
  std::vector<std::uint8_t> next(text.begin(), text.end());
  lab.result.swap(next);
}

void set_result_json(Lab& lab, std::string_view json) {
  set_result_text(lab, json.empty() ? std::string_view("null") : json);
}

void set_result_numbers(Lab& lab, const std::vector<double>& values) {
  // Both targets are little-endian, so the bytes of a double are its wire form.
  std::vector<std::uint8_t> next(values.size() * sizeof(double));
  if (!values.empty()) std::memcpy(next.data(), values.data(), next.size());
  lab.result.swap(next);
}

}  // namespace lab
