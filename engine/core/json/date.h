#pragma once
// ISO 8601 dates in UTC with whole seconds ("2026-12-15T08:46:03Z").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lab {

struct Date {
  std::int64_t seconds = 0;  // since 1970-01-01T00:00:00Z
  bool operator==(const Date&) const = default;
};

// Accepts "YYYY-MM-DDTHH:MM:SS" with optional fractional seconds (dropped)
// and "Z" or a "±HH:MM" offset; years 0000 to 9999.
std::optional<Date> parse_date(std::string_view text);
std::string format_date(Date date);
Date current_date();

}  // namespace lab
