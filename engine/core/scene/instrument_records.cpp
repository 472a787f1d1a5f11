/*
 * Connects the five instrument records to the codec by giving each a decode_value and an
 * encode_value overload that hand over to read_members and write_members. Both use the
 * walk_members list in the header, so a new member is added there and needs no change here.
 */
#include "core/scene/instrument_records.h"

namespace lab {

void decode_value(Decoder& d, const Json& j, const std::string& path, MeterModel& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, ControlModel& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, AnnotationModel& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, RulerMeasurement& out) {
  read_members(d, j, path, out);
}
void decode_value(Decoder& d, const Json& j, const std::string& path, ProtractorMeasurement& out) {
  read_members(d, j, path, out);
}

// Takes the record as const, so the same member list is walked here with a const record and in
// decoding with a mutable one.
std::string encode_value(const MeterModel& m) { return write_members(m); }
std::string encode_value(const ControlModel& c) { return write_members(c); }
std::string encode_value(const AnnotationModel& a) { return write_members(a); }
std::string encode_value(const RulerMeasurement& r) { return write_members(r); }
std::string encode_value(const ProtractorMeasurement& p) { return write_members(p); }

}  // namespace lab
