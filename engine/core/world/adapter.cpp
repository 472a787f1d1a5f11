#include "core/world/adapter.h"

#include "core/forces/force_runtime.h"
#include "core/world/contact_rules.h"
#include "core/world/sub_step_hook.h"

namespace lab {

Box2DAdapter::Box2DAdapter() = default;

// The world goes first: it still refers to the contact rules while it is
// torn down.
Box2DAdapter::~Box2DAdapter() { world.reset(); }

b2Body* Box2DAdapter::body(const UniqueID& id) const {
  auto it = bodyMap.find(id);
  return it == bodyMap.end() ? nullptr : it->second;
}

}  // namespace lab
