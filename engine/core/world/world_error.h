#pragma once
// Why a world could not be built, and its description for the caller.
#include <string>

#include "core/support/result.h"

namespace lab {

namespace world_error {

// "Simulation failed: <message>" for the failures of Box2D builders.
inline Error simulation(const std::string& message) { return {"Simulation failed: " + message}; }
inline Error invalid_parameter(const std::string& message) { return {"Invalid parameter: " + message}; }
inline Error body_not_found(const std::string& id) { return {"Body not found: " + id}; }
inline Error joint_not_found(const std::string& id) { return {"Joint not found: " + id}; }
inline Error invalid_shape() { return {"Invalid shape configuration"}; }

}  // namespace world_error

// Result of a build step that yields nothing but may fail.
struct Done {};
using BuildStep = Result<Done>;

}  // namespace lab
