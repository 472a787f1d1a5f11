/*
 * Maps the type word of a plan to a kind of connection, and a kind to a joint filled with that
 * kind's defaults. connect calls connection_word first, then connection_model, then keeps_length
 * to decide whether a missing length has to be measured. The joint leaves here without id, bodies
 * or anchors, which connect sets before adding it to a scene.
 */
#include "authoring/builders/connection_words.h"

#include <cmath>

#include "authoring/builders/builder_words.h"
#include "authoring/builders/plan_checks.h"
#include "authoring/builders/unique_names.h"
#include "core/support/limits.h"

namespace lab {
namespace {

// Unset passes, so the kind's default can apply later. Zero is allowed, and the negated
// comparisons also refuse NaN.
std::optional<Error> check_coefficient(const char* field, const std::optional<float>& value) {
  if (!value) return std::nullopt;
  if (!(*value >= 0) || !(*value <= limits::kMaxSceneCoordinate)) return Error{snake_name(field) + " must be zero or more, at most 1e12."};
  return std::nullopt;
}

}  // namespace

std::optional<ConnectionKind> connection_word(std::string_view word) {
  struct Entry {
    std::string_view word;
    ConnectionKind kind;
  };
  static constexpr Entry kWords[] = {
      {"spring", ConnectionKind::spring},         {"rope", ConnectionKind::rope},
      {"string", ConnectionKind::rope},           {"cord", ConnectionKind::rope},
      {"rod", ConnectionKind::rod},               {"stick", ConnectionKind::rod},
      {"bar", ConnectionKind::rod},               {"pin", ConnectionKind::pin},
      {"hinge", ConnectionKind::pin},             {"axle", ConnectionKind::pin},
      {"damper", ConnectionKind::damper},         {"dashpot", ConnectionKind::damper},
      {"bumper", ConnectionKind::damper},         {"length_actuator", ConnectionKind::lengthActuator},
      {"actuator", ConnectionKind::lengthActuator}, {"piston", ConnectionKind::lengthActuator},
      {"pulley", ConnectionKind::pulley},         {"chain", ConnectionKind::chain},
  };
  // Entries in the table must be spelled in normalised form, since only the input is normalised
  // before the exact comparison.
  const std::string normal = normalized_word(word);
  for (const Entry& e : kWords) {
    if (e.word == normal) return e.kind;
  }
  return std::nullopt;
}

// Pins, pulleys and chains are left out, so a length in their plan is not copied to restLength and
// connect does not measure one for them.
bool keeps_length(ConnectionKind kind) {
  return kind == ConnectionKind::spring || kind == ConnectionKind::rope || kind == ConnectionKind::rod ||
         kind == ConnectionKind::damper || kind == ConnectionKind::lengthActuator;
}

Result<JointModel> connection_model(ConnectionKind kind, const ConnectionPlan& plan) {
  // Sizes and coefficients are checked whatever the kind, so a rope with a negative stiffness is
  // refused although a rope uses no stiffness.
  for (const auto& [field, value] : {std::pair{"length", plan.length}, {"radius", plan.radius}, {"link", plan.link}}) {
    if (std::optional<Error> e = check_size(field, value)) return *e;
  }
  for (const auto& [field, value] : {std::pair{"stiffness", plan.stiffness}, {"damping", plan.damping}}) {
    if (std::optional<Error> e = check_coefficient(field, value)) return *e;
  }
  JointModel j;
  switch (kind) {
    case ConnectionKind::spring:
      j.type = JointType::spring, j.name = "Spring";
      j.stiffness = plan.stiffness.value_or(50);
      j.damping = plan.damping.value_or(0);  // written: the world damps a spring that does not say
      break;
    case ConnectionKind::rope: j.type = JointType::rope, j.name = "Rope"; break;
    case ConnectionKind::rod: j.type = JointType::distance, j.name = "Rod"; break;
    case ConnectionKind::pin: j.type = JointType::revolute, j.name = "Pin"; break;
    case ConnectionKind::damper:
      j.type = JointType::damper, j.name = "Damper";
      j.damping = plan.damping.value_or(5);
      break;
    case ConnectionKind::lengthActuator: j.type = JointType::lengthActuator, j.name = "Length Actuator"; break;
    case ConnectionKind::pulley: j.type = JointType::pulley, j.name = "Pulley"; break;
    case ConnectionKind::chain: j.type = JointType::revolute, j.name = "Chain"; break;
  }
  // Left unset when the plan has no length; connect then fills in the distance between the ends.
  if (keeps_length(kind) && plan.length) j.restLength = *plan.length;
  // An empty condition counts as none. The text is stored unchecked here; connect checks it
  // against the scene.
  if (plan.breakWhen && !plan.breakWhen->empty()) j.breakCondition = *plan.breakWhen;
  return j;
}

std::string unique_connection_name(const SceneModel& scene, const std::string& base) {
  return unique_among(scene.joints, base);
}

}  // namespace lab
