/*
 * Builds one JSON object for a scene's circuit, gases, optics, liquids and waves from the stored
 * model alone, with no running lab.
 */
#include "lab/describe_lab.h"

#include "core/json/writer.h"
#include "core/scene/circuit_part_codec.h"
#include "domains/optics/light_json.h"
#include "lab/describe_liquids.h"
#include "lab/describe_waves.h"

namespace lab {

std::string describe_lab_objects(const SceneModel& scene) {
  JsonObject o;
  o.raw("circuit", json_array(scene.circuit, [](const CircuitComponent& p) { return encode_value(p); }));
  o.raw("gases", json_array(scene.gases, [](const GasContainer& c) { return encode_value(c); }));
  // Optics is left out when empty, whereas circuit and gases are written even as empty arrays.
  if (!scene.optics.empty()) o.raw("optics", optics_description_json(scene, light_bodies_as_stored(scene)));
  add_liquid_description(scene, o);
  add_wave_descriptions(scene, o);
  return o.str();
}

}  // namespace lab
