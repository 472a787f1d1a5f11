#pragma once
// Records the description passes on in their document form; the writers are
// those of the scene document (core/scene/encode.cpp).
#include <string>

#include "core/scene/model.h"

namespace lab {

std::string encode_value(const FieldRegion& region);
std::string encode_value(const SceneCheck& check);
std::string encode_value(const Exercise& exercise);
std::string encode_value(const Lesson& lesson);
std::string encode_value(const AirDrag& drag);
std::string encode_value(const DrivingForce& force);
std::string encode_value(const FormulaForce& force);
std::string encode_value(const Wire& wire);

}  // namespace lab
