#pragma once
// The document form of circuit parts (the scene member "circuit"). Declared
// in namespace lab so that the scene reader and writer find them by
// argument-dependent lookup.
#include <string>
#include <vector>

#include "core/json/reader.h"
#include "core/scene/model.h"

namespace lab {

void decode_value(Decoder& d, const Json& j, const std::string& path, CircuitKind& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, CircuitComponent& out);
// The whole list, refused above the part cap before any part is read.
void decode_value(Decoder& d, const Json& j, const std::string& path, std::vector<CircuitComponent>& out);

std::string encode_value(const CircuitKind& kind);
std::string encode_value(const CircuitComponent& part);

}  // namespace lab
