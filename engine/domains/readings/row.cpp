/*
 * Maps each row to one JSON object; digits travels beside the value and does not change it here.
 */
#include "domains/readings/row.h"

#include "core/json/writer.h"

namespace lab {

std::string reading_rows_json(const std::vector<ReadingRow>& rows) {
  return json_array(rows, [](const ReadingRow& row) {
    return JsonObject()
        .text("name", row.name)
        .f64("value", row.value)
        .text("unit", row.unit)
        .integer("digits", row.digits)
        .str();
  });
}

}  // namespace lab
