/*
 * Adds and removes applied forces, whose components are stored as formula text rather than
 * numbers. add_force checks the plan, writes a magnitude and angle as x and y formulas or takes
 * the components as given, compiles each one and then wraps it in the time limits. The force joins
 * the scene only after every check has passed. remove_force finds a force by its name.
 */
#include "authoring/builders/forces.h"

#include <cmath>
#include <cstdio>

#include "authoring/builders/builder_error.h"
#include "authoring/builders/unique_names.h"
#include "core/formula/formula.h"
#include "core/formula/scene_names.h"
#include "core/json/number_format.h"
#include "core/scene/new_id.h"
#include "core/support/limits.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The zero case also covers negative zero, which would otherwise print with a minus sign.
std::string ten_digits(double value) {
  if (value == 0) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// "(m)*c", or nothing when c rounds to zero at nine decimals.
std::string scaled(const std::string& magnitude, double factor) {
  // Rounding drops floating-point residue: cos 90° comes out near 6e-17 and yields no component,
  // while cos 60° gives (m)*0.5.
  const double rounded = std::round(factor * 1e9) / 1e9;
  if (rounded == 0) return "";
  return "(" + magnitude + ")*" + ten_digits(rounded);
}

std::string timed(const std::string& component, const std::optional<double>& from, const std::optional<double>& until) {
  if (component.empty() || component == "0") return component;
  std::string c = component;
  // With from 1 and until 3, a component c becomes if(t >= 1, if(t < 3, c, 0), 0): it acts at t =
  // 1 but no longer at t = 3.
  if (until) c = "if(t < " + ten_digits(*until) + ", " + c + ", 0)";
  if (from) c = "if(t >= " + ten_digits(*from) + ", " + c + ", 0)";
  return c;
}

}  // namespace

std::string formula_number(double value) { return format_f64(value); }

Result<std::size_t> add_force(SceneModel& scene, const ForcePlan& plan) {
  Result<std::size_t> body = body_named(scene, plan.body);
  if (!body) return Error{body.error()};
  const BodyModel& b = scene.bodies[*body];
  if (b.type == BodyType::staticBody) return Error{b.name + " is fixed; a force acts only on a moving body."};
  // Torque counts as neither form, so a plan with torque alone is refused; it can accompany
  // either.
  const bool polar = plan.magnitude.has_value(), components = plan.fx || plan.fy;
  if (polar && components) return Error{"Give magnitude and angle, or fx and fy, not both."};
  if (!polar && !components) return Error{"Give magnitude (and angle), or fx and fy."};
  for (const auto& [name, value] : {std::pair{"angle", plan.angle}, {"from", plan.from}, {"until", plan.until}}) {
    if (value && !std::isfinite(*value)) return Error{std::string(name) + " must be a finite number."};
  }
  if (plan.at && !(std::fabs(plan.at->x) <= limits::kMaxSceneCoordinate && std::fabs(plan.at->y) <= limits::kMaxSceneCoordinate))
    return Error{"at must lie between -1e12 and 1e12 m."};
  if (plan.name) {
    // Only a given name can clash; a default one is made unique further down.
    for (const ForceModel& f : scene.forces) {
      if (f.name == *plan.name) return Error{"A force named '" + *plan.name + "' already exists."};
    }
  }

  ForceModel f;
  if (polar) {
    const double a = plan.angle.value_or(0) * kPi / 180;
    f.x = scaled(*plan.magnitude, std::cos(a));
    f.y = scaled(*plan.magnitude, std::sin(a));
  } else {
    f.x = plan.fx.value_or("");
    f.y = plan.fy.value_or("");
  }
  f.torque = plan.torque.value_or("");
  const SceneFormulaNames names(scene);
  for (std::string* component : {&f.x, &f.y, &f.torque}) {
    if (component->empty()) continue;
    // Compiled before the time limits go on, so a refusal quotes the formula without the added
    // if(...) text.
    const FormulaResult compiled = compile_formula_checked(*component, names.scope(*body));
    if (!compiled.ok()) return Error{formula_cannot_be_read(*component, compiled.error())};
    *component = timed(*component, plan.from, plan.until);
  }
  f.id = new_unique_id();
  f.name = plan.name ? *plan.name : unique_among(scene.forces, "Force");
  f.body = b.id;
  f.point = plan.at ? vector2(*plan.at) : b.transform.position;
  f.turnsWithBody = plan.turnsWithBody.value_or(false);
  scene.forces.push_back(std::move(f));
  return scene.forces.size() - 1;
}

std::optional<Error> remove_force(SceneModel& scene, std::string_view name) {
  for (std::size_t i = 0; i < scene.forces.size(); ++i) {
    if (scene.forces[i].name != name) continue;
    // Erasing moves later forces down by one, so indices returned earlier by add_force may no
    // longer fit.
    scene.forces.erase(scene.forces.begin() + std::ptrdiff_t(i));
    return std::nullopt;
  }
  return Error{"No force named '" + std::string(name) + "'; describe_scene lists them."};
}

}  // namespace lab
