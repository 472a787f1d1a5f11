/*
 * Builds a chain in three steps: it lays a path between the two ends, cuts it into equal lengths,
 * and puts a link between neighbouring cuts and a pin at each cut. The work is done on a copy of
 * the scene that replaces the original at the very end, so a refusal at any point leaves the scene
 * as it was. The returned indices refer to the scene after that replacement.
 */
#include "authoring/builders/chain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "authoring/builders/body_colors.h"
#include "authoring/builders/conditions.h"
#include "authoring/builders/plan_checks.h"
#include "authoring/connections/pivot_marker.h"
#include "core/scene/new_id.h"
#include "core/support/limits.h"

namespace lab {
namespace {

constexpr std::string_view kDash = "\xE2\x80\x93";  // the en dash of pin names
constexpr double kMinApart = 0.05;                  // metres between the ends
constexpr double kMinLinkLength = 0.02;
constexpr double kMinChord = 0.005;
constexpr float kLinkThickness = 0.04f, kLinkDensity = 25, kLinkFriction = 0.4f;

bool name_taken(const SceneModel& scene, const std::string& name) {
  return std::any_of(scene.bodies.begin(), scene.bodies.end(), [&](const BodyModel& b) { return b.name == name; });
}

// A prefix is free when none of the names this chain needs is taken: with Chain1_3 in the scene, a
// chain of 5 links becomes Chain2_, while one of 2 links can still be Chain1_.
std::string free_prefix(const SceneModel& scene, std::size_t links) {
  for (std::size_t m = 1;; ++m) {
    const std::string prefix = "Chain" + std::to_string(m) + "_";
    bool free = true;
    for (std::size_t k = 1; k <= links && free; ++k) free = !name_taken(scene, prefix + std::to_string(k));
    if (free) return prefix;
  }
}

// The point at `s` metres along the path of straight pieces.
Point along_path(const std::vector<Point>& path, double s) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double piece = distance(path[i - 1], path[i]);
    // The last piece takes whatever distance remains, capped at its end, so rounding in `s` cannot
    // run past the path. A piece of no length yields its start instead of dividing by zero.
    if (s <= piece || i + 1 == path.size()) return path[i - 1] + (piece > 0 ? std::min(s, piece) / piece : 0) * (path[i] - path[i - 1]);
    s -= piece;
  }
  return path.back();
}

JointModel pin(const std::string& name, const UniqueID& a, const UniqueID& b, Point at,
               const std::optional<std::string>& breakWhen) {
  JointModel j;
  j.id = new_unique_id();
  j.name = name;
  j.type = JointType::revolute;
  j.bodyA = a;
  j.bodyB = b;
  // Both anchors take the same scene point, so the two bodies are joined exactly where their ends
  // meet.
  j.anchorA = j.anchorB = vector2(at);
  if (breakWhen && !breakWhen->empty()) j.breakCondition = *breakWhen;
  return j;
}

}  // namespace

Result<Connected> connect_chain(SceneModel& scene, std::size_t a, std::optional<std::size_t> b,
                                const ConnectionPlan& plan) {
  if (b && *b == a) return Error{"A chain needs two different bodies."};
  if (!b && !plan.pointB) return Error{"Give body_b, or point_b for a fixed point."};
  for (const auto& [field, value] : {std::pair{"length", plan.length}, {"link", plan.link}}) {
    if (std::optional<Error> e = check_size(field, value)) return *e;
  }
  const Point A = plan.pointA.value_or(point(scene.bodies[a].transform.position));
  const Point B = plan.pointB ? *plan.pointB : point(scene.bodies[*b].transform.position);
  const double d = distance(A, B);
  // Negated so that a NaN distance is refused as well.
  if (!(d > kMinApart)) return Error{"The two ends of a chain must be apart."};
  const double L = plan.length ? double(*plan.length) : 1.15 * d;
  // A millimetre of slack lets a length equal to the distance pass despite rounding.
  if (L < d - 0.001) return Error{"A chain cannot be shorter than the distance between its ends."};
  // Ends 2 m apart give a length of 2.3 m; a sixth of that is 0.383 m, so the link is 0.15 m.
  const double link = plan.link ? double(*plan.link) : std::min(L / 6, 0.15);
  if (L / link > double(limits::kMaxChainLinks)) return Error{"At most 200 links: make them longer."};

  std::vector<Point> path{A, B};
  // With a millimetre or less to spare the chain stays one straight piece.
  if (d > 0.0001 && d + 0.001 < L) {
    Point normal{-(B.y - A.y) / d, (B.x - A.x) / d};
    // Of the two directions across the line, the one pointing down is taken, so the slack hangs.
    if (normal.y > 0) normal = -1 * normal;
    // The middle lies half the length from both ends: with level ends 4 m apart and a length of 5
    // m it is √(6.25 − 4) = 1.5 m below their midpoint.
    const Point middle = 0.5 * (A + B) + std::sqrt((L / 2) * (L / 2) - (d / 2) * (d / 2)) * normal;
    path = {A, middle, B};
  }
  double pathLength = 0;
  for (std::size_t i = 1; i < path.size(); ++i) pathLength += distance(path[i - 1], path[i]);
  // Rounding to whole links changes their length slightly: 2.3 m at 0.15 m gives 15 links of about
  // 0.153 m. At least two are made.
  const std::size_t n = std::size_t(std::clamp(std::round(pathLength / std::max(link, kMinLinkLength)), 2.0,
                                               double(limits::kMaxChainLinks)));

  SceneModel work = scene;
  Connected out;
  // The marker goes into the copy and `b` is pointed at it, so the code below need not tell a
  // fixed point from a body.
  if (!b) {
    work.bodies.push_back(make_pivot_marker(B));
    b = work.bodies.size() - 1;
    out.bodies.push_back(*b);
  }
  const std::string prefix = free_prefix(work, n);
  std::vector<Point> cuts;
  // n links need n + 1 cuts; link k runs from cut k − 1 to cut k.
  for (std::size_t k = 0; k <= n; ++k) cuts.push_back(along_path(path, pathLength * double(k) / double(n)));
  const Color grey{0.32f, 0.34f, 0.38f, 1};
  ChainMade chain;
  chain.links = n;
  chain.length = L;
  for (std::size_t k = 1; k <= n; ++k) {
    const Point from = cuts[k - 1], to = cuts[k];
    BodyModel l;
    l.id = new_unique_id();
    l.name = prefix + std::to_string(k);
    l.shape.type = ShapeType::rectangle;
    // A link across the bend is a straight chord, shorter than its stretch of path and close to
    // nothing in a sharp fold, hence the least width.
    l.shape.width = float(std::max(distance(from, to), kMinChord));
    l.shape.height = kLinkThickness;
    l.transform.position = vector2(0.5 * (from + to));
    l.transform.angle = float(std::atan2(to.y - from.y, to.x - from.x));
    l.material = {kLinkDensity, kLinkFriction, 0, std::nullopt};
    l.style.fillColor = grey;
    l.style.strokeColor = stroke_for(grey);
    chain.mass += double(l.shape.width) * l.shape.height * kLinkDensity;
    work.bodies.push_back(std::move(l));
    out.bodies.push_back(work.bodies.size() - 1);
  }
  chain.first = prefix + "1";
  chain.last = prefix + std::to_string(n);
  // Counts back from the end of the list, because a new marker may stand before the links: with a
  // marker and 3 links, link 1 is at index 1.
  auto link_id = [&](std::size_t k) { return work.bodies[out.bodies[out.bodies.size() - n + k - 1]].id; };
  const UniqueID first = work.bodies[a].id, second = work.bodies[*b].id;
  work.joints.push_back(pin(prefix + "A" + std::string(kDash) + "1", first, link_id(1), cuts[0], plan.breakWhen));
  for (std::size_t k = 1; k < n; ++k) {
    work.joints.push_back(pin(prefix + std::to_string(k) + std::string(kDash) + std::to_string(k + 1), link_id(k),
                              link_id(k + 1), cuts[k], plan.breakWhen));
  }
  work.joints.push_back(
      pin(prefix + std::to_string(n) + std::string(kDash) + "B", link_id(n), second, cuts[n], plan.breakWhen));
  for (std::size_t k = 0; k <= n; ++k) out.joints.push_back(work.joints.size() - (n + 1) + k);
  // The condition is read in the copy once the pins exist, since it is checked as belonging to a
  // joint. The pins share one text, so checking the first is enough.
  if (plan.breakWhen && !plan.breakWhen->empty()) {
    if (std::optional<Error> e = check_condition(work, *plan.breakWhen, "breakWhen", std::nullopt, out.joints[0]))
      return *e;
  }
  out.chain = std::move(chain);
  scene = std::move(work);
  return out;
}

}  // namespace lab
