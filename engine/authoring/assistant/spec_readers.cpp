/*
 * Fills the builders' body and connection records from a tool's arguments by sending one visitor
 * over each record's members. The member's C++ type selects the reader call: plain strings are
 * required, optionals may be absent.
 */
#include "authoring/assistant/spec_readers.h"

#include "authoring/builders/spec_checks.h"

namespace lab::assistant {
namespace {

// Reads each member by its type: texts the specification needs are required.
struct MemberReader {
  ArgumentReader& r;

  void operator()(const char* field, std::string& out) const { r.required(field, out); }
  void operator()(const char* field, std::optional<Point>& out) const {
    r.point(field, snake_name(field).c_str(), out);
  }
  void operator()(const char* field, std::optional<std::vector<Point>>& out) const { r.points(field, out); }
  template <typename T>
  void operator()(const char* field, std::optional<T>& out) const {
    r.optional(field, out);
  }
};

}  // namespace

BodySpec read_body_spec(ArgumentReader& arguments) {
  BodySpec spec;
  // A failed read is remembered by the reader, not returned, so callers must test it before using
  // the spec.
  visit_body_spec(spec, MemberReader{arguments});
  return spec;
}

ConnectionSpec read_connection_spec(ArgumentReader& arguments) {
  ConnectionSpec spec;
  visit_connection_spec(spec, MemberReader{arguments});
  return spec;
}

}  // namespace lab::assistant
