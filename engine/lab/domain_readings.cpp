/*
 * Turns a kind and an index from the page into the readings JSON of one domain object. The kind
 * picks the domain, whose runtime supplies the values, and cases without readings share the same
 * empty-rows text.
 */
#include "lab/domain_readings.h"

#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "lab/measures.h"
#include "domains/circuit/readings.h"
#include "domains/waves/readings.h"

namespace lab {

namespace {

constexpr const char* kNoRows = R"({"rows":[]})";

std::string circuit_readings_json(const CircuitPartReadings& r) {
  JsonObject o;
  o.raw("rows", reading_rows_json(r.rows));
  // "scope" is left out when the part has none, so an empty array means a scope without samples.
  if (r.scope) {
    o.raw("scope", json_array(*r.scope, [](const std::array<double, 3>& s) {
      std::string triple = "[";
      for (std::size_t i = 0; i < s.size(); ++i) {
        if (i) triple.push_back(',');
        append_f64(triple, s[i]);
      }
      return triple + "]";
    }));
  }
  return o.str();
}

std::string wave_object_readings(const Lab& lab, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lab.scene.waves.size()) return kNoRows;
  return waves::wave_readings_json(lab.scene.waves[static_cast<std::size_t>(index)], lab.objects.waves);
}

}  // namespace

std::string domain_readings_json(const Lab& lab, int kind, int index) {
  // ReadingsKind rests on int, so casting any number is well defined; one without a case, such as
  // 7, passes the switch and reaches the return below it.
  switch (static_cast<ReadingsKind>(kind)) {
    case ReadingsKind::circuitPart: return circuit_readings_json(circuit_part_readings(lab.objects.circuit, index));
    case ReadingsKind::gasContainer: {
      auto readings = lab.objects.gases.readings(lab.scene.gases, index);
      return readings ? gas::gas_readings_json(*readings) : kNoRows;
    }
    case ReadingsKind::waveObject: return wave_object_readings(lab, index);
    case ReadingsKind::photogate: return photogate_readings(lab, index);
  }
  return kNoRows;
}

}  // namespace lab
