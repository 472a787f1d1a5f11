#pragma once
// Numbers inside the builders' messages.
#include <string>

namespace lab {

// The shortest text that reads back to the same number.
std::string shortest_number(double value);

}  // namespace lab
