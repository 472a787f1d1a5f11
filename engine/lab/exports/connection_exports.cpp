// Exports that try a change of connections or a move on the scene without
// making it, for the page to draw while the user drags: where a connection
// end would land, where a drawn rod's ends would go, what a moved body
// carries. Each leaves the result untouched when it answers 0.
#include "authoring/connections/carrying.h"
#include "authoring/connections/end_rule.h"
#include "authoring/connections/loose_connection.h"
#include "lab/exports/export.h"
#include "lab/exports/point_json.h"
#include "core/json/writer.h"
#include "lab/lab.h"

namespace {

std::int64_t body_number(const lab::EndPlacement& p) { return p.body ? std::int64_t(*p.body) : -1; }

}  // namespace

LAB_EXPORT(lab_end_target)
std::int32_t lab_end_target(std::int32_t connection, std::int32_t end, float x, float y, float tolerance) {
  lab::Lab& lab = lab::the_lab();
  if (connection < 0) return 0;
  const std::optional<lab::EndPlacement> p =
      lab::place_connection_end(lab.scene, std::size_t(connection), end, {x, y}, tolerance);
  const std::optional<std::string> at = p ? lab::scene_numbers({p->at.x, p->at.y}) : std::nullopt;
  if (!at) return 0;
  lab::set_result_json(lab, lab::JsonObject().raw("at", *at).integer("body", body_number(*p)).str());
  return 1;
}

LAB_EXPORT(lab_loose_ends) std::int32_t lab_loose_ends(float x0, float y0, float x1, float y1, float tolerance) {
  lab::Lab& lab = lab::the_lab();
  const std::optional<lab::LooseEnds> ends =
      lab::place_loose_ends(lab.scene, lab::JointType::distance, {x0, y0}, {x1, y1}, tolerance);
  if (!ends) return 0;
  std::string out = "[";
  for (const lab::EndPlacement* p : {&ends->first, &ends->second}) {
    std::optional<std::string> at = lab::scene_numbers({p->at.x, p->at.y});
    if (!at) return 0;
    at->insert(at->size() - 1, std::string(",").append(std::to_string(body_number(*p))));
    if (out.size() > 1) out.push_back(',');
    out += *at;
  }
  lab::set_result_json(lab, out + "]");
  return 1;
}

LAB_EXPORT(lab_carried_links) std::int32_t lab_carried_links(std::int32_t body, float x, float y, float angle) {
  lab::Lab& lab = lab::the_lab();
  if (body < 0 || !lab::scene_numbers({x, y, angle})) return 0;
  const lab::Carry carry = lab::plan_carry(lab.scene, std::size_t(body), {{x, y}, angle});
  if (carry.bodies.empty()) return 0;
  std::string out = "[";
  for (const lab::CarriedBody& b : carry.bodies) {
    std::optional<std::string> pose = lab::scene_numbers({b.pose.position.x, b.pose.position.y, b.pose.angle});
    if (!pose) return 0;
    pose->insert(1, std::to_string(b.body).append(","));
    if (out.size() > 1) out.push_back(',');
    out += *pose;
  }
  lab::set_result_json(lab, out + "]");
  return 1;
}
