#pragma once
// Reading and writing of the shared value types, for the domain records that
// decode and encode themselves outside the scene's own files.
#include <string>

#include "core/json/reader.h"
#include "core/scene/values.h"

namespace lab {

void decode_value(Decoder& d, const Json& j, const std::string& path, Vector2& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, Color& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, Transform& out);

std::string encode_value(const Vector2& v);
std::string encode_value(const Color& c);
std::string encode_value(const Transform& t);

}  // namespace lab
