/*
 * Builds a field region from a plan and appends it to the scene. add_field resolves the kind word,
 * checks the numbers, fills a local region with the kind's defaults and then applies the size and
 * name from the plan. The region is appended only at the very end, so a refusal leaves the scene
 * untouched. Coils and plain magnetic fields share one region kind and differ by the coil data
 * kept with it.
 */
#include "authoring/builders/fields.h"

#include <cmath>

#include "authoring/builders/builder_words.h"
#include "authoring/builders/plan_checks.h"
#include "authoring/builders/unique_names.h"
#include "core/scene/new_id.h"
#include "core/support/limits.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMagneticConstant = 1.2566370614359173e-06;  // T·m/A

enum class Kind { capacitor, magnetic, coil, liquid };

// Expects a word already passed through normalized_word; the spellings here are matched exactly.
std::optional<Kind> field_kind(const std::string& word) {
  if (word == "capacitor" || word == "electric" || word == "electric_field") return Kind::capacitor;
  if (word == "magnetic" || word == "magnetic_field") return Kind::magnetic;
  if (word == "coil" || word == "solenoid") return Kind::coil;
  if (word == "liquid" || word == "fluid" || word == "water") return Kind::liquid;
  return std::nullopt;
}

// Densities in kg/m² (the document's areal densities, as kg/m³ over a
// metre of depth); drag coefficient and viscosity as the fluid forces use them.
std::optional<FluidLiquid> liquid_word(const std::string& word) {
  if (word == "water") return FluidLiquid{1000, 1, 0.5f};
  if (word == "salt_water" || word == "seawater" || word == "sea_water") return FluidLiquid{1025, 1, 0.55f};
  if (word == "oil") return FluidLiquid{900, 1, 5};
  if (word == "mercury") return FluidLiquid{13600, 1, 0.8f};
  return std::nullopt;
}

}  // namespace

Result<std::size_t> add_field(SceneModel& scene, const FieldPlan& plan) {
  const std::optional<Kind> kind = field_kind(normalized_word(plan.kind));
  if (!kind) return Error{"Unknown field '" + plan.kind + "'; use capacitor, magnetic, coil or liquid."};
  for (const std::optional<float>& size : {plan.width, plan.height}) {
    // Tested before check_size so that zero, negative and NaN sizes get this message, which names
    // both fields.
    if (size && !(*size > 0)) return Error{"width and height must be positive."};
    if (std::optional<Error> e = check_size("width", size)) return *e;
  }
  for (const auto& [field, value] : {std::pair{"x", plan.x}, {"y", plan.y}}) {
    if (std::optional<Error> e = check_coordinate(field, value)) return *e;
  }
  if (plan.center && !(std::fabs(plan.center->x) <= limits::kMaxSceneCoordinate &&
                       std::fabs(plan.center->y) <= limits::kMaxSceneCoordinate))
    return Error{"center must lie between -1e12 and 1e12 m."};
  if (std::optional<Error> e = check_size("length", plan.length)) return *e;
  for (const auto& [field, value] : {std::pair{"voltage", plan.voltage}, {"b", plan.b}, {"turns", plan.turns},
                                     {"current", plan.current}}) {
    if (std::optional<Error> e = check_finite(field, value)) return *e;
  }
  for (const auto& [field, value] : {std::pair{"density", plan.density}, {"dragCoefficient", plan.dragCoefficient},
                                     {"viscosity", plan.viscosity}}) {
    // Zero is accepted here, unlike for width and height; NaN and infinity are refused.
    if (value && !(*value >= 0 && std::isfinite(*value))) return Error{snake_name(field) + " must be zero or more."};
  }
  if (plan.angle && !std::isfinite(*plan.angle)) return Error{"angle must be a finite number."};

  FieldRegion f;
  f.id = new_unique_id();
  // center wins over x and y. Either of those may be missing: x = 3 alone gives (3, 2).
  f.center = plan.center ? vector2(*plan.center) : Vector2{plan.x.value_or(0), plan.y.value_or(2)};
  // Degrees become radians: 90 gives about 1.5708.
  f.angle = float(plan.angle.value_or(0) * kPi / 180);
  std::string name;
  switch (*kind) {
    case Kind::capacitor:
      f.kind = FieldKind::capacitor, name = "Electric Field";
      f.width = 4, f.height = 1;
      f.voltage = plan.voltage.value_or(100);
      break;
    case Kind::magnetic:
      f.kind = FieldKind::magnetic, name = "Magnetic Field";
      f.width = 4, f.height = 3;
      f.magneticField = plan.b.value_or(-0.5f);
      break;
    case Kind::coil: {
      f.kind = FieldKind::magnetic, name = "Coil";
      f.width = 4, f.height = 3;
      Coil coil{plan.turns.value_or(1000), plan.current.value_or(1), plan.length.value_or(2)};
      // The field inside a long solenoid, μ0·N·I/L: the defaults of 1000 turns, 1 A and 2 m give
      // about 6.28e-4 T. The length divides, so it must not be zero.
      f.magneticField = float(kMagneticConstant * coil.turns * coil.current / coil.length);
      f.coil = coil;
      break;
    }
    case Kind::liquid: {
      f.kind = FieldKind::fluid, name = "Liquid";
      f.width = 6, f.height = 3;
      const std::string word = normalized_word(plan.liquid.value_or("water"));
      std::optional<FluidLiquid> liquid = liquid_word(word);
      // The dereference in this refusal relies on the default word being a known liquid, so that
      // an unknown one can only come from the plan.
      if (!liquid) return Error{"Unknown liquid '" + *plan.liquid + "'; use water, salt_water, oil or mercury."};
      // The named liquid supplies all three values and the plan replaces them one by one: oil with
      // density 800 keeps a drag coefficient of 1 and a viscosity of 5.
      if (plan.density) liquid->density = *plan.density;
      if (plan.dragCoefficient) liquid->dragCoefficient = *plan.dragCoefficient;
      if (plan.viscosity) liquid->viscosity = *plan.viscosity;
      f.liquid = *liquid;
      break;
    }
  }
  // Applied after the switch, because each case assigns its own default size.
  if (plan.width) f.width = *plan.width;
  if (plan.height) f.height = *plan.height;
  f.name = plan.name ? *plan.name : unique_among(scene.fieldRegions, name);
  scene.fieldRegions.push_back(std::move(f));
  return scene.fieldRegions.size() - 1;
}

}  // namespace lab
