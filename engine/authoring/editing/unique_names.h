#pragma once
// Names for pasted objects that no other object of their kind has.
#include <functional>
#include <string>
#include <string_view>

namespace lab {

using NameTaken = std::function<bool(std::string_view)>;

// `name`, or when it is taken its base (the name without its trailing
// digits and surrounding white space, or the whole name when that leaves
// nothing) followed directly by the smallest number from 2 up that is free
// (a pasted name).
std::string pasted_name(std::string_view name, const NameTaken& taken);

}  // namespace lab
