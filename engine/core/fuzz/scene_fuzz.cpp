// libFuzzer target for whole scene documents: each input is opened as a
// document, run for a few ticks and read through every readout (see
// scene_workout.h); a broken promise aborts. Built by `make fuzz-scene`.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/fuzz/scene_workout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lab::Lab lab;
  const lab::Workout w = lab::work_out_scene(lab, std::string_view(reinterpret_cast<const char*>(data), size));
  if (!w.fault.empty()) {
    std::fprintf(stderr, "scene fuzz: %s\n", w.fault.c_str());
    std::abort();
  }
  return 0;
}
