#pragma once
// A problem found while building the world that does not stop the build.
#include <optional>
#include <string>
#include <vector>

namespace lab {

struct SetupIssue {
  enum class Kind { overlap, rod, rope };
  Kind kind = Kind::overlap;
  std::vector<int> bodies;  // body indices
  std::optional<int> joint;  // joint index
  std::optional<float> depth;
  std::optional<float> length;
  std::optional<float> separation;
  std::string message;
};

}  // namespace lab
