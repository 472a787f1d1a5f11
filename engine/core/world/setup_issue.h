#pragma once
// A problem found while building the world, or reading its scene, that
// does not stop the build.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lab {

struct SetupIssue {
  // gear: a gear that is not built; id: an identity given anew on reading.
  enum class Kind { overlap, rod, rope, gear, id };
  Kind kind = Kind::overlap;
  std::vector<int> bodies;  // body indices
  std::optional<int> joint;  // joint index
  std::optional<float> depth;
  std::optional<float> length;
  std::optional<float> separation;
  std::string message;
};

// Replaces each "<key>" of a translated message pattern with its value.
std::string fill_in(std::string pattern, std::initializer_list<std::pair<const char*, std::string>> values);

}  // namespace lab
