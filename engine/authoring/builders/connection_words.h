#pragma once
// The connection type words of a connection specification, their synonyms,
// and the connection each makes with its defaults.
#include <optional>
#include <string>
#include <string_view>

#include "authoring/builders/connection_plan.h"
#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

enum class ConnectionKind { spring, rope, rod, pin, damper, lengthActuator, pulley, chain };

// spring; rope (string, cord); rod (stick, bar); pin (hinge, axle); damper
// (dashpot, bumper); length_actuator (actuator, piston); pulley; chain;
// compared as normalised kind words. None for another word.
std::optional<ConnectionKind> connection_word(std::string_view word);

// Whether the kind keeps its two ends a length apart.
bool keeps_length(ConnectionKind kind);

// The connection of a kind other than chain, without its bodies and
// anchors: its type, its name ("Spring", "Rope", "Rod", "Pin", "Damper",
// "Length Actuator", "Pulley"), a spring's stiffness (50 N/m unless
// given) and damping (0 unless given: the world would damp a spring without
// one), a damper's damping (5 N·s/m) and the given length. Refuses sizes
// that are not positive or past the caps and negative stiffness or damping.
Result<JointModel> connection_model(ConnectionKind kind, const ConnectionPlan& plan);

// `base` if no connection has it, else base + " 2", " 3", …
std::string unique_connection_name(const SceneModel& scene, const std::string& base);

}  // namespace lab
