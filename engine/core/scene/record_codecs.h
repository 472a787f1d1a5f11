/*
 * Declares the codecs for single records as two overload sets. The type of the last argument picks
 * the reader, which fills out and reports problems through the Decoder, with path naming the
 * record's place in the document.
 */
#pragma once
// The document's records read and written one at a time, for callers that
// handle a record outside a whole scene (edits, the clipboard).
#include <string>

#include "core/json/reader.h"
#include "core/scene/model.h"

namespace lab {

// Check d.failed() before using out, since these functions return nothing.
void decode_value(Decoder& d, const Json& j, const std::string& path, Json& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, Wire& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, AirDrag& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, DrivingForce& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, FormulaForce& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, BodyModel& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, JointModel& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, ForceModel& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, BodyPoint& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, FieldRegion& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, SceneCheck& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, Exercise& out);
void decode_value(Decoder& d, const Json& j, const std::string& path, Lesson& out);

// Just four of the record types above have a writer here: bodies, joints, forces and points. Each
// returns the record's JSON as text.
std::string encode_value(const BodyModel& b);
std::string encode_value(const JointModel& j);
std::string encode_value(const ForceModel& f);
std::string encode_value(const BodyPoint& p);

}  // namespace lab
