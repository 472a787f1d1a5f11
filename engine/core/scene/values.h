#pragma once
// Value types shared by the scene document and the domain records it holds.
#include <string>

namespace lab {

using UniqueID = std::string;

struct Vector2 {
  float x = 0;
  float y = 0;

  bool operator==(const Vector2&) const = default;
};

struct Color {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 1;
};

struct Transform {
  Vector2 position;
  float angle = 0;
};

}  // namespace lab
