#pragma once
// Break, remove and freeze conditions, checked after every world step.
#include "core/forces/force_runtime.h"

namespace lab {

void check_conditions(Box2DAdapter& a, ForceRuntime& f);

// Destroys what the engine built for a joint record (and gears that couple it).
void break_joint(Box2DAdapter& a, ForceRuntime& f, std::size_t record);

// Destroys body `i` with its joints; its forces and grab drop on their own.
void remove_body(Box2DAdapter& a, ForceRuntime& f, std::size_t i);

}  // namespace lab
