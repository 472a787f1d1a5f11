// libFuzzer target for whole scene documents: each input is opened as a
// document, run for a few ticks and read through every readout (see
// scene_workout.h); a broken promise aborts. Built by `make fuzz-scene`.
//
// Byte mutations mostly break the JSON, so half the mutations parse the
// input and change one value in the tree: numbers to extremes and small
// changes, strings to other members' texts, arrays and objects losing or
// repeating an element.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "fuzz/scene_workout.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using lab::Json;
using Random = std::minstd_rand;

// Every value of the tree, parents before children; nesting is capped by the parser.
void collect(Json& j, std::vector<Json*>& out) {
  out.push_back(&j);
  if (j.is_object() || j.is_array()) {
    for (Json& child : j) collect(child, out);
  }
}

double extreme(Random& r) {
  static constexpr double values[] = {0, -0.0, 1, -1, 0.5, 1e-7, -1e-7, 1e-30, 1e-45, 1e6, -1e6, 1e15, 1e30,
                                      3.4e38, -3.4e38, 1e300, 2147483647, 4294967295.0, 1e-300, 7};
  return values[r() % (sizeof values / sizeof values[0])];
}

void mutate_value(Json& j, std::vector<Json*>& all, Random& r) {
  if (j.is_number()) {
    const double v = j.is_number_float() ? *j.get_ptr<const Json::number_float_t*>()
                     : j.is_number_unsigned() ? double(*j.get_ptr<const Json::number_unsigned_t*>())
                                              : double(*j.get_ptr<const Json::number_integer_t*>());
    switch (r() % 4) {
      case 0: j = extreme(r); break;
      case 1: j = v * extreme(r); break;
      case 2: j = v + double(int(r() % 21) - 10); break;
      default: j = -v; break;
    }
  } else if (j.is_string()) {
    // Another string of the document: an id, a name, an enumeration text.
    for (int tries = 0; tries < 8; ++tries) {
      const Json* other = all[r() % all.size()];
      if (other->is_string()) {
        j = *other;
        return;
      }
    }
    j = "";
  } else if (j.is_boolean()) {
    j = !*j.get_ptr<const Json::boolean_t*>();
  } else if (j.is_array() && !j.empty()) {
    const std::size_t i = r() % j.size();
    if (r() % 2) {
      j.erase(i);
    } else {
      Json copy = j[i];
      j.push_back(std::move(copy));
    }
  } else if (j.is_object() && !j.empty()) {
    auto it = j.begin();
    std::advance(it, long(r() % j.size()));
    j.erase(it);
  }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  Random r(seed);
  if (r() % 2) return LLVMFuzzerMutate(data, size, maxSize);
  Json doc = Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<Json*> all;
  collect(doc, all);
  const int changes = 1 + int(r() % 3);
  for (int i = 0; i < changes; ++i) {
    mutate_value(*all[r() % all.size()], all, r);
    all.clear();
    collect(doc, all);
  }
  const std::string text = doc.dump();
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lab::Lab lab;
  const lab::Workout w = lab::work_out_scene(lab, std::string_view(reinterpret_cast<const char*>(data), size));
  if (!w.fault.empty()) {
    std::fprintf(stderr, "scene fuzz: %s\n", w.fault.c_str());
    std::abort();
  }
  return 0;
}
