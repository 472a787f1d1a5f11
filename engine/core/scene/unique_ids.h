#pragma once
// Identities within a scene. Edits, meters and graphs refer to bodies,
// joints and elements by their ids, so a list must not hold one id twice.
#include <cstddef>
#include <string>
#include <vector>

#include "core/scene/model.h"

namespace lab {

// One record given a fresh id because an earlier record of its list had its id.
struct RenewedId {
  std::string what;   // "Body", "Joint", "Force", ...: the kind of record, in English
  std::string list;   // the document member: "bodies", "joints", "forces", ...
  std::size_t index;  // in that list
  std::string name;   // its name, label or text; "" when it has none
  UniqueID old;
  UniqueID fresh;
};

// Gives every record whose id repeats an earlier one of its list a fresh
// id, in document order, and leaves the first and every reference as they
// are. Fresh ids have the UUID form, are found in no list of the scene and
// follow from the document alone.
std::vector<RenewedId> renew_repeated_ids(SceneModel& scene);

}  // namespace lab
