#pragma once
// One line of a domain object's readings (a circuit part, a gas container,
// a photocell) as the page lists them.
#include <string>
#include <vector>

namespace lab {

struct ReadingRow {
  std::string name;  // in the page's language
  double value = 0;
  std::string unit;
  int digits = 0;
};

// {"digits", "name", "unit", "value"} each, as a JSON array.
std::string reading_rows_json(const std::vector<ReadingRow>& rows);

}  // namespace lab
