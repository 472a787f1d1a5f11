/*
 * Gathers the detail view of one body from sources that share its body index: the recording gives
 * the measured quantities, the shown snapshot gives torques, circling and collision, and the scene
 * model gives the charge and whether it is a conductor. The helpers append to one list of rows, so
 * the order of calls in body_details is the order of the table. body_details_json then writes the
 * result as JSON.
 */
#include "authoring/details/body_details.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "authoring/details/last_collision.h"
#include "core/forces/field_forces.h"
#include "core/json/writer.h"
#include "core/support/translate.h"

namespace lab {

namespace {

// The table's quantities, in its order.
constexpr const char* kMotionRows[] = {"Pos X",  "Pos Y",          "Vel X",    "Vel Y",           "Speed",
                                       "Acc X",  "Acc Y",          "Acceleration", "Angular Velocity",
                                       "Force",  "Normal Force",   "Friction", "Momentum",        "Angular Momentum",
                                       "Kinetic Energy", "Potential Energy", "Total Energy"};
constexpr const char* kConductorRows[] = {"EMF", "Current", "Joule Heat"};
constexpr const char* kOscillationRows[] = {"Displacement x", "Restoring Force", "Oscillation PE", "Oscillation Energy",
                                            "Amplitude A",    "Phase φ",         "Period T",       "Constant D"};
// Used directly as a number, without the lookup by name, so it has to change along with any
// renumbering of the quantities.
constexpr int kDampingQuantity = 41;  // "Damping Λ"
constexpr int kPeriodQuantity = 39;   // "Period T"

// Every row passes through here; an infinite or NaN value leaves its row out, so callers need not
// check their divisions.
void add(std::vector<DetailRow>& rows, const std::string& name, double value, const std::string& unit) {
  if (std::isfinite(value)) rows.push_back({tr(name), value, unit});
}

void add_quantity(std::vector<DetailRow>& rows, const SampleView& s, int q, const Viewpoint& view) {
  add(rows, quantity_info(q).name, quantity_value(s, q, view), quantity_info(q).unit);
}

void add_named(std::vector<DetailRow>& rows, const SampleView& s, const char* name, const Viewpoint& view) {
  if (const auto q = quantity_number(name)) add_quantity(rows, s, *q, view);
}

void sample_rows(std::vector<DetailRow>& rows, const BodyModel& model, const SampleView& s, const Viewpoint& view) {
  if (model.conductor) {
    for (const char* name : kConductorRows) add_named(rows, s, name, view);
  }
  for (const char* name : kMotionRows) add_named(rows, s, name, view);
  if (!s.extras.oscillation) return;
  for (const char* name : kOscillationRows) add_named(rows, s, name, view);
  const double lambda = quantity_value(s, kDampingQuantity, view);
  // With Λ = 0.5 and T = 2 the second row shows e^1 ≈ 2.718, the ratio of amplitudes one period
  // apart. A Λ of zero or NaN fails the test and adds neither row.
  if (lambda > 0) {
    add_quantity(rows, s, kDampingQuantity, view);
    add(rows, "A(t)/A(t+T) = e^ΛT", std::exp(lambda * quantity_value(s, kPeriodQuantity, view)), "");
  }
}

// τ = Fy·(x − xO) − Fx·(y − yO) for each force, their sum, and the angular
// momentum about O of the body's centre.
void torque_rows(std::vector<DetailRow>& rows, const DetailsSources& src, const BodySnapshot& b) {
  double sum = 0;
  for (const ActingForce& f : src.forces) {
    // With O at (0, 0), a force (0, −10) at (2, 0) gives −10·2 − 0·0 = −20: clockwise where y
    // points up.
    const double tau = double(f.vector.y) * (f.point.x - src.origin.x) - double(f.vector.x) * (f.point.y - src.origin.y);
    add(rows, "τ " + f.symbol, tau, "N·m");
    // Added even when its own row was dropped, so one torque that is not finite also takes Στ out
    // of the table.
    sum += tau;
  }
  add(rows, "Στ", sum, "N·m");
  const double rx = b.worldCenter.x - src.origin.x, ry = b.worldCenter.y - src.origin.y;
  // The orbital part m·(r × v) plus the spin part I·ω: a mass of 2 at (3, 0) from O moving at (0,
  // 4) gives 2·3·4 = 24 before the spin is added.
  add(rows, "Angular Momentum About O",
      double(b.mass) * (rx * b.velocity.y - ry * b.velocity.x) + double(b.inertia) * b.angularVelocity, "kg·m²/s");
}

// A charge moving through magnetic regions circles with R = mv/|q|B and T = 2πm/|q|B.
void circling_rows(std::vector<DetailRow>& rows, const Box2DAdapter& a, const BodyModel& model, const BodySnapshot& b) {
  const double q = model.charge.value_or(0);
  if (q == 0) return;
  double field = 0;
  const b2Vec2 centre(b.worldCenter.x, b.worldCenter.y);
  for (const FieldRegion& r : a.currentScene.fieldRegions) {
    // A signed sum: overlapping regions of 0.5 and −0.5 cancel, and the body then gets no circling
    // rows.
    if (r.kind == FieldKind::magnetic && region_contains(r, centre)) field += region_field(a, r);
  }
  if (field == 0 || !std::isfinite(field)) return;
  // For |q| = 2, B = 0.5, m = 1 and v = 3 the rows show F = 3, R = 3 and T = 2π ≈ 6.28.
  const double B = std::fabs(field), m = b.mass, v = std::hypot(double(b.velocity.x), double(b.velocity.y));
  add(rows, "B", B, "T");
  add(rows, "F = |q|vB", std::fabs(q) * v * B, "N");
  add(rows, "R = mv/|q|B", m * v / (std::fabs(q) * B), "m");
  add(rows, "T = 2πm/|q|B", 2 * std::numbers::pi * m / (std::fabs(q) * B), "s");
}

const BodySnapshot* body_in(const PhysicsSnapshot* s, std::size_t body) {
  if (!s) return nullptr;
  for (const BodySnapshot& b : s->bodies) {
    if (b.index == int(body)) return &b;
  }
  return nullptr;
}

}  // namespace

BodyDetails body_details(const DetailsSources& src, std::size_t body) {
  BodyDetails d;
  const SceneModel& scene = src.adapter.currentScene;
  if (body >= scene.bodies.size()) return d;
  const BodyModel& model = scene.bodies[body];
  if (body < src.recording.bodyTraces.size()) {
    const double t = src.reviewTime.value_or(std::numeric_limits<double>::infinity());
    if (const auto s = sample_at(src.recording, src.recording.bodyTraces[body], t)) {
      sample_rows(d.rows, model, s->view(), src.view);
    }
  }
  const BodySnapshot* b = body_in(src.shown, body);
  // A body that is not dynamic or not in the snapshot keeps its sample rows and gets nothing more.
  // Past this line src.shown cannot be null, as b was found in it.
  if (!b || !b->dynamic) return d;
  torque_rows(d.rows, src, *b);
  circling_rows(d.rows, src.adapter, model, *b);
  d.collision = last_collision(src.adapter.currentScene, src.recording, *src.shown, *b);
  // The hand's pull counts as applied force too; a pull of (−3, 0) against an applied (3, 0) sums
  // to zero and is not reported.
  Vector2 push = b->appliedForce;
  if (src.shown->hand && src.shown->hand->body == int(body)) {
    push = {push.x + src.shown->hand->force.x, push.y + src.shown->hand->force.y};
  }
  if (push.x != 0 || push.y != 0) d.appliedForce = push;
  return d;
}

std::string body_details_json(const BodyDetails& d) {
  JsonObject o;
  o.raw("rows", json_array(d.rows, [](const DetailRow& r) {
          return JsonObject().text("name", r.name).f64("value", r.value).text("unit", r.unit).str();
        }));
  // An absent force or collision gets no member, while `rows` is written even when it is empty.
  if (d.appliedForce) o.raw("appliedForce", pair_f64(d.appliedForce->x, d.appliedForce->y));
  if (const auto& c = d.collision) {
    JsonObject k;
    k.text("other", c->other)
        .f64("time", c->time)
        .f64("speed", c->speed)
        .raw("momentumBefore", pair_f64(c->momentumBefore.x, c->momentumBefore.y))
        .raw("momentumAfter", pair_f64(c->momentumAfter.x, c->momentumAfter.y))
        .f64("kineticBefore", c->kineticBefore)
        .f64("kineticAfter", c->kineticAfter)
        .f64("restitution", c->restitution)
        .boolean("againstFixed", c->againstFixed);
    o.raw("collision", k.str());
  }
  return o.str();
}

}  // namespace lab
