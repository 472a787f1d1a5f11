/*
 * Looks over a built world for starting conditions that contradict each other and appends what it
 * finds to loadIssues. Overlaps are found in two stages: the broad phase gives candidate pairs,
 * and those that may collide are then measured with Box2D's own manifold functions. Rods and ropes
 * are checked from the scene model alone, by comparing the stated length with the distance between
 * the anchors. The bodies need their fixtures in the broad phase before this runs.
 */
#include "core/world/setup_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/support/translate.h"
#include "core/world/contact_rules.h"

namespace lab {

namespace {

constexpr float kTolerance = 0.001f;  // scene units
constexpr std::size_t kMaxOverlaps = 32;

std::string number(double v) {
  // Also catches negative zero, which would otherwise print as "-0". Other values get four
  // significant digits, so 0.123456 becomes "0.1235".
  if (v == 0) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// A polygon's or edge's skin is not part of its outline, so it does not
// count towards how deep two outlines overlap.
float skin(const b2Shape* s) {
  // A circle's m_radius is its real size and not a skin, so it must not be taken off.
  return s->GetType() == b2Shape::e_circle ? 0.0f : s->m_radius;
}

// Depth by which two convex children overlap, 0 when they do not.
float overlap_depth(const b2Shape* sa, const b2Transform& xa, const b2Shape* sb, const b2Transform& xb) {
  b2Manifold m;
  m.pointCount = 0;
  using T = b2Shape::Type;
  const T ta = sa->GetType(), tb = sb->GetType();
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
  // Box2D's mixed functions want the polygon or the edge in a fixed place, so some pairs are
  // passed in reverse. This records it, so that the transforms and radii below follow the same
  // order.
  bool swapped = false;
  if (ta == T::e_circle && tb == T::e_circle) {
    b2CollideCircles(&m, circle(sa), xa, circle(sb), xb);
  } else if (ta == T::e_polygon && tb == T::e_circle) {
    b2CollidePolygonAndCircle(&m, polygon(sa), xa, circle(sb), xb);
  } else if (ta == T::e_circle && tb == T::e_polygon) {
    b2CollidePolygonAndCircle(&m, polygon(sb), xb, circle(sa), xa);
    swapped = true;
  } else if (ta == T::e_polygon && tb == T::e_polygon) {
    b2CollidePolygons(&m, polygon(sa), xa, polygon(sb), xb);
  } else if (ta == T::e_edge && tb == T::e_circle) {
    b2CollideEdgeAndCircle(&m, edge(sa), xa, circle(sb), xb);
  } else if (ta == T::e_circle && tb == T::e_edge) {
    b2CollideEdgeAndCircle(&m, edge(sb), xb, circle(sa), xa);
    swapped = true;
  } else if (ta == T::e_edge && tb == T::e_polygon) {
    b2CollideEdgeAndPolygon(&m, edge(sa), xa, polygon(sb), xb);
  } else if (ta == T::e_polygon && tb == T::e_edge) {
    b2CollideEdgeAndPolygon(&m, edge(sb), xb, polygon(sa), xa);
    swapped = true;
  } else {
    return 0;  // two edges never count as overlapping
  }
  if (m.pointCount == 0) return 0;
  const b2Shape* first = swapped ? sb : sa;
  const b2Shape* second = swapped ? sa : sb;
  b2WorldManifold wm;
  wm.Initialize(&m, swapped ? xb : xa, first->m_radius, swapped ? xa : xb, second->m_radius);
  float depth = 0;
  // The separations already include both radii, so the skins are added back to get the distance
  // between the outlines. A separation of -0.03 with two skins of 0.01 leaves a depth of 0.01.
  for (int i = 0; i < m.pointCount; ++i) depth = std::max(depth, -(wm.separations[i] + skin(first) + skin(second)));
  return depth;
}

// The child shape `index` of a fixture as a convex shape (a chain's edge).
const b2Shape* child(const b2Fixture* f, int index, b2EdgeShape& edge) {
  // A chain's edge is written into the caller's `edge`, which must live as long as the returned
  // pointer is used. Other shapes are returned whole and `index` is not used.
  if (f->GetType() != b2Shape::e_chain) return f->GetShape();
  static_cast<const b2ChainShape*>(f->GetShape())->GetChildEdge(&edge, index);
  return &edge;
}

float deepest_overlap(const b2Body* a, const b2Body* b) {
  float depth = 0;
  for (const b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext()) {
    for (const b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext()) {
      // Sensors detect contact without pushing, so lying inside one is no fault in the setup.
      if (fa->IsSensor() || fb->IsSensor()) continue;
      for (int ia = 0; ia < fa->GetShape()->GetChildCount(); ++ia) {
        for (int ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib) {
          // A cheap box test that spares the exact one for children far apart.
          if (!b2TestOverlap(fa->GetAABB(ia), fb->GetAABB(ib))) continue;
          b2EdgeShape ea, eb;
          depth = std::max(depth, overlap_depth(child(fa, ia, ea), a->GetTransform(), child(fb, ib, eb),
                                                b->GetTransform()));
        }
      }
    }
  }
  return depth;
}

// Pairs of bodies whose fixtures' boxes touch, found through the broad phase.
struct PairCollector : b2QueryCallback {
  b2Body* self = nullptr;
  std::map<std::pair<int, int>, bool>* pairs = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    b2Body* other = f->GetBody();
    if (other != self) {
      // The smaller index goes first, so a pair met from either side, or through several fixtures,
      // is stored once.
      const int a = body_index(self), b = body_index(other);
      (*pairs)[std::minmax(a, b)] = true;
    }
    // Returning true lets the query go on; false would end it at the first fixture.
    return true;
  }
};

bool bodies_may_collide(const Box2DAdapter& ad, b2Body* a, b2Body* b) {
  // Box2D makes no contact between two bodies that are both not dynamic.
  if (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody) return false;
  // One joint between the two that forbids collision is enough to rule the pair out, whatever
  // other joints allow.
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next) {
    if (e->other == b && !e->joint->GetCollideConnected()) return false;
  }
  // Without contact rules, the two tests above decide alone.
  return !ad.contactRules || ad.contactRules->bodies_may_collide(body_index(a), body_index(b));
}

std::string name_of(const Box2DAdapter& ad, int index) {
  const auto& bodies = ad.currentScene.bodies;
  return index >= 0 && index < int(bodies.size()) ? bodies[index].name : "?";
}

void find_overlaps(Box2DAdapter& ad) {
  // The map is ordered, so issues come out by body index, and the limit on their number cuts off
  // the highest pairs.
  std::map<std::pair<int, int>, bool> candidates;
  for (b2Body* body : ad.bodies) {
    // Starting from dynamic bodies is enough, because a pair without one cannot collide.
    if (!body || body->GetType() != b2_dynamicBody) continue;
    PairCollector collect;
    collect.self = body;
    collect.pairs = &candidates;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) ad.world->QueryAABB(&collect, f->GetAABB(i));
    }
  }
  std::size_t found = 0;
  for (const auto& [pair, unused] : candidates) {
    if (found >= kMaxOverlaps) break;
    b2Body* a = ad.bodies[pair.first];
    b2Body* b = ad.bodies[pair.second];
    if (!bodies_may_collide(ad, a, b)) continue;
    const float depth = deepest_overlap(a, b);
    // The negated test drops touching bodies, tiny overlaps and a NaN depth alike.
    if (!(depth > kTolerance)) continue;
    SetupIssue issue;
    issue.kind = SetupIssue::Kind::overlap;
    issue.bodies = {pair.first, pair.second};
    issue.depth = depth;
    issue.message = fill_in(tr("<body> starts <depth> m inside <other>"),
                         {{"body", name_of(ad, pair.first)}, {"depth", number(depth)}, {"other", name_of(ad, pair.second)}});
    ad.loadIssues.push_back(std::move(issue));
    ++found;
  }
}

void check_lengths(Box2DAdapter& ad) {
  const SceneModel& scene = ad.currentScene;
  std::map<UniqueID, int> index;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) index.emplace(scene.bodies[i].id, int(i));
  for (std::size_t i = 0; i < scene.joints.size(); ++i) {
    const JointModel& j = scene.joints[i];
    if (j.type != JointType::distance && j.type != JointType::rope) continue;
    const float d = std::hypot(j.anchorB.x - j.anchorA.x, j.anchorB.y - j.anchorA.y);
    // A joint without a stated length takes the distance itself, so it cannot raise an issue.
    const float length = j.restLength.value_or(d);
    const bool rod = j.type == JointType::distance;
    // A rod is wrong when too long or too short, a rope only when too short. With ends 2 apart, a
    // length of 3 is reported for a rod but not for a rope, which just hangs slack.
    if (rod ? !(std::fabs(length - d) > kTolerance) : !(d - length > kTolerance)) continue;
    SetupIssue issue;
    issue.kind = rod ? SetupIssue::Kind::rod : SetupIssue::Kind::rope;
    for (const UniqueID& id : {j.bodyA, j.bodyB}) {
      // An id that matches no body is left out, so the issue may list fewer than two bodies.
      if (auto it = index.find(id); it != index.end()) issue.bodies.push_back(it->second);
    }
    issue.joint = static_cast<int>(i);
    issue.length = length;
    issue.separation = d;
    issue.message = fill_in(tr(rod ? "Rod <name> is <length> m long but its ends are <separation> m apart"
                                : "Rope <name> is <length> m long but its ends are <separation> m apart"),
                         {{"name", j.name}, {"length", number(length)}, {"separation", number(d)}});
    ad.loadIssues.push_back(std::move(issue));
  }
}

}  // namespace

// Adds to loadIssues without clearing it, so a second call on the same adapter would list the same
// issues again.
void find_setup_issues(Box2DAdapter& adapter) {
  find_overlaps(adapter);
  check_lengths(adapter);
}

}  // namespace lab
