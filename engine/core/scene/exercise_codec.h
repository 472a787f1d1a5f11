#pragma once
// The exercise record read on its own, as the calls that measure a run
// (lab_measure, lab_expected) take it.
#include <string>

#include "core/json/reader.h"
#include "core/scene/model.h"

namespace lab {

void decode_value(Decoder& d, const Json& j, const std::string& path, Exercise& out);

}  // namespace lab
