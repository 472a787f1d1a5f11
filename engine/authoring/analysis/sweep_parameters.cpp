/*
 * Lists the quantities of a scene that can be varied and produces a copy of the scene with one of
 * them changed. sweep_parameters pairs each present value with a SweepParameter that names its
 * target; parameter_json and decode_value carry that description to and from JSON;
 * with_sweep_value looks the target up again in the scene it is given. An index therefore holds
 * only while bodies and field regions keep their order. Mass, speed and launch angle are not
 * stored as such, so they are derived when listed and converted back when set.
 */
#include "authoring/analysis/sweep_parameters.h"

#include <cmath>
#include <numbers>

#include "authoring/analysis/slope_turn.h"
#include "core/description/body_geometry.h"
#include "core/json/writer.h"
#include "core/support/translate.h"

namespace lab {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

// Density counts per area here, not per volume.
double body_mass(const BodyModel& b) { return double(b.material.density) * body_area(b).area; }

bool charged(const BodyModel& b) { return b.charge && *b.charge != 0; }

ParameterEntry entry(SweepKind kind, const char* name, std::string unit, std::optional<double> value) {
  ParameterEntry e;
  e.parameter.kind = kind;
  e.name = tr(name);
  e.unit = std::move(unit);
  e.value = value;
  return e;
}

ParameterEntry body_entry(SweepKind kind, const char* name, std::string unit, double value, std::size_t body,
                          const BodyModel& b) {
  ParameterEntry e = entry(kind, name, std::move(unit), value);
  e.parameter.body = int(body);
  e.owner = b.name;
  return e;
}

Error cannot_sweep() { return Error{tr("That parameter cannot be swept (a moving body is needed).")}; }

}  // namespace

std::vector<ParameterEntry> sweep_parameters(const SceneModel& scene) {
  std::vector<ParameterEntry> out;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    const BodyModel& b = scene.bodies[i];
    if (b.type != BodyType::dynamicBody) continue;
    const double vx = b.velocity.x, vy = b.velocity.y;
    out.push_back(body_entry(SweepKind::mass, "Mass", "kg", body_mass(b), i, b));
    out.push_back(body_entry(SweepKind::speed, "Initial Speed", "m/s", std::hypot(vx, vy), i, b));
    // atan2 keeps the quadrant: a velocity of (−1, 1) is 135°, not −45°.
    out.push_back(body_entry(SweepKind::angle, "Launch Angle", "°", std::atan2(vy, vx) * kDegrees, i, b));
    out.push_back(body_entry(SweepKind::friction, "Friction μk", "", b.material.friction, i, b));
    out.push_back(body_entry(SweepKind::restitution, "Elasticity", "", b.material.restitution, i, b));
    if (charged(b)) out.push_back(body_entry(SweepKind::charge, "Electric Charge", "C", *b.charge, i, b));
  }
  for (const SceneVariable& v : scene.variables) {
    ParameterEntry e;
    e.parameter.kind = SweepKind::variable;
    e.parameter.variable = v.name;
    e.name = v.name;
    e.unit = v.unit;
    e.value = v.value;
    out.push_back(std::move(e));
  }
  const Vector2 g = scene.worldSettings.gravity;
  out.push_back(entry(SweepKind::gravity, "Gravity g", "m/s²", std::hypot(double(g.x), double(g.y))));
  for (std::size_t r = 0; r < scene.fieldRegions.size(); ++r) {
    const FieldRegion& region = scene.fieldRegions[r];
    if (region.kind != FieldKind::magnetic) continue;
    ParameterEntry e = entry(SweepKind::magnetic, "Magnetic Field B", "T", region.magneticField);
    e.parameter.region = int(r);
    e.owner = region.name;
    out.push_back(std::move(e));
  }
  // Slopes are not limited to moving bodies, so they get a pass of their own over all bodies.
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (const std::optional<double> angle = slope_angle(scene.bodies[i])) {
      out.push_back(body_entry(SweepKind::slope, "Slope Angle", "°", *angle, i, scene.bodies[i]));
    }
  }
  return out;
}

// Only `kind` is required; whether the indices fit a scene is left to with_sweep_value, which has
// the scene.
void decode_value(Decoder& d, const Json& j, const std::string& path, SweepParameter& out) {
  ObjectReader r(d, j, path);
  r.required("kind", out.kind);
  r.optional("body", out.body);
  r.optional("variable", out.variable);
  r.optional("region", out.region);
}

std::string parameter_json(const SweepParameter& p) {
  JsonObject o;
  o.text("kind", enum_text(p.kind)).integer("body", p.body).text("variable", p.variable).integer("region", p.region);
  return o.str();
}

std::string parameter_entries_json(const std::vector<ParameterEntry>& entries) {
  return json_array(entries, [](const ParameterEntry& e) {
    JsonObject o;
    o.raw("parameter", parameter_json(e.parameter)).text("owner", e.owner).text("name", e.name).text("unit", e.unit);
    o.f64("value", e.value);
    return o.str();
  });
}

// Changes a copy, so `original` stays as it is and a failure hands back no half-changed scene.
Result<SceneModel> with_sweep_value(const SceneModel& original, const SweepParameter& p, double value) {
  if (!std::isfinite(value)) return Error{tr("The value of a sweep must be a number.")};
  SceneModel scene = original;
  BodyModel* body = nullptr;
  // An index outside the bodies leaves `body` null, which the cases that need a body report as an
  // error; gravity, variable and magnetic ignore it.
  if (p.body && *p.body >= 0 && std::size_t(*p.body) < scene.bodies.size()) body = &scene.bodies[std::size_t(*p.body)];
  const bool moving = body && body->type == BodyType::dynamicBody;
  const float v = static_cast<float>(value);
  switch (p.kind) {
    case SweepKind::mass: {
      if (!moving) return cannot_sweep();
      const double area = body_area(*body).area;
      if (!(area > 0) || !(value > 0)) return Error{tr("A mass must be positive, on a body with an area.")};
      // The model stores density, so the mass is divided by the area: 6 kg on 2 m² becomes 3
      // kg/m².
      body->material.density = static_cast<float>(value / area);
      break;
    }
    case SweepKind::speed: {
      if (!moving) return cannot_sweep();
      // Scales the unit vector of the present velocity: (3, 4) set to 10 becomes (6, 8), and a
      // negative value reverses the direction.
      const double vx = body->velocity.x, vy = body->velocity.y, speed = std::hypot(vx, vy);
      // A body at rest is launched along x.
      const double ux = speed > 0 ? vx / speed : 1, uy = speed > 0 ? vy / speed : 0;
      body->velocity = {static_cast<float>(ux * value), static_cast<float>(uy * value)};
      break;
    }
    case SweepKind::angle: {
      if (!moving) return cannot_sweep();
      // The speed is kept, so (3, 4) set to 90° becomes (0, 5) up to rounding, and a body at rest
      // stays at rest at every angle.
      const double speed = std::hypot(double(body->velocity.x), double(body->velocity.y));
      const double a = value / kDegrees;
      body->velocity = {static_cast<float>(speed * std::cos(a)), static_cast<float>(speed * std::sin(a))};
      break;
    }
    case SweepKind::friction:
      if (!moving) return cannot_sweep();
      body->material.friction = v;
      break;
    case SweepKind::restitution:
      if (!moving) return cannot_sweep();
      body->material.restitution = v;
      break;
    case SweepKind::charge:
      if (!moving) return cannot_sweep();
      body->charge = v;
      break;
    case SweepKind::variable: {
      SceneVariable* found = nullptr;
      for (SceneVariable& var : scene.variables) {
        // The first variable of that name is the one set.
        if (p.variable && var.name == *p.variable) {
          found = &var;
          break;
        }
      }
      if (!found) return Error{tr("The scene has no variable of that name.")};
      found->value = value;
      break;
    }
    case SweepKind::gravity: {
      Vector2& g = scene.worldSettings.gravity;
      // Only the strength changes: (0, −10) set to 2 becomes (0, −2).
      const double size = std::hypot(double(g.x), double(g.y));
      // Without gravity to keep the direction of, it points down.
      const double ux = size > 0 ? g.x / size : 0, uy = size > 0 ? g.y / size : -1;
      g = {static_cast<float>(ux * value), static_cast<float>(uy * value)};
      break;
    }
    case SweepKind::magnetic: {
      // The range is tested before the kind, because the kind is read through the index.
      if (!p.region || *p.region < 0 || std::size_t(*p.region) >= scene.fieldRegions.size() ||
          scene.fieldRegions[std::size_t(*p.region)].kind != FieldKind::magnetic) {
        return Error{tr("No magnetic region has that index.")};
      }
      scene.fieldRegions[std::size_t(*p.region)].magneticField = v;
      break;
    }
    case SweepKind::slope:
      // A non-null `body` means that `p.body` holds a valid index; the slope need not be a moving
      // body.
      if (!body || !turn_slope(scene, std::size_t(*p.body), value)) return Error{tr("That body is not a slope.")};
      break;
  }
  return scene;
}

}  // namespace lab
