/*
 * Fills a body or connection plan from a tool's arguments by handing the plan's members to one
 * MemberReader, whose overloads choose the reading call by C++ type. The plan is returned without
 * a status, so the caller must ask the ArgumentReader whether reading failed.
 */
#include "authoring/assistant/plan_readers.h"

#include "authoring/builders/plan_checks.h"

namespace lab::assistant {
namespace {

// Reads each member by its type: texts the specification needs are required.
struct MemberReader {
  ArgumentReader& r;

  void operator()(const char* field, std::string& out) const { r.required(field, out); }
  // This overload and the one for point lists win over the template below, because a non-template
  // is preferred when both match equally.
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

BodyPlan read_body_plan(ArgumentReader& arguments) {
  BodyPlan plan;
  visit_body_plan(plan, MemberReader{arguments});
  return plan;
}

ConnectionPlan read_connection_plan(ArgumentReader& arguments) {
  ConnectionPlan plan;
  visit_connection_plan(plan, MemberReader{arguments});
  return plan;
}

}  // namespace lab::assistant
