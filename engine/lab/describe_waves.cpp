/*
 * Writes the wave objects as they stand, then two maps keyed by object id: the grids of the ripple
 * tanks and the marks of the objects that have them switched on. Grid, walls and marks are worked
 * out anew from the scene by the waves domain at each call, with no running simulation involved.
 */
#include "lab/describe_waves.h"

#include <set>

#include "core/json/number_format.h"
#include "domains/waves/marks.h"
#include "domains/waves/ripple_tank.h"

namespace lab {

namespace {

std::string numbers(const std::vector<double>& values) {
  return json_array(values, [](double v) { return format_f64(v); });
}

std::string tank_json(const RippleTank& tank) {
  const waves::TankGrid grid(tank);
  const std::vector<std::uint8_t> wall = waves::tank_walls(tank, grid);
  // Walls go out as the numbers of the wall cells, not as one flag per cell: flags 0, 1, 0, 1
  // become [1,3].
  std::string walls = "[";
  for (std::size_t c = 0; c < wall.size(); ++c) {
    if (!wall[c]) continue;
    // The text length decides on the comma, since c counts the open cells too and may be well
    // above 0 at the first wall.
    if (walls.size() > 1) walls.push_back(',');
    append_int(walls, std::int64_t(c));
  }
  walls.push_back(']');
  return JsonObject().integer("columns", grid.columns).integer("rows", grid.rows).raw("walls", walls).str();
}

std::optional<std::string> marks_json(const WaveObject& wave) {
  // A marks switch that isn't set counts as off, and the object then gets no entry in the map.
  if (const auto* s = std::get_if<WaveString>(&wave.kind); s && s->marksNodes.value_or(false)) {
    const waves::StringMarks m = waves::string_marks(*s);
    return JsonObject().raw("nodes", numbers(m.nodes)).raw("antinodes", numbers(m.antinodes)).str();
  }
  if (const auto* t = std::get_if<RippleTank>(&wave.kind); t && t->marksInterference.value_or(false)) {
    const waves::TankMarks m = waves::tank_marks(*t);
    std::string maxima = "[";
    for (std::size_t i = 0; i < m.maxima.size(); ++i) {
      if (i) maxima.push_back(',');
      maxima += m.maxima[i] ? "true" : "false";
    }
    return JsonObject().raw("lines", json_array(m.lines, numbers)).raw("maxima", maxima + "]").str();
  }
  return std::nullopt;
}

}  // namespace

void add_wave_descriptions(const SceneModel& scene, JsonObject& lab) {
  lab.raw("waves", json_array(scene.waves, [](const WaveObject& w) { return encode_value(w); }));
  // Maps by id: an id used twice keeps its first object.
  std::set<UniqueID> seen;
  JsonObject tanks, marks;
  for (const WaveObject& w : scene.waves) {
    // The id is taken before the kind is looked at, so a string without marks still keeps a later
    // tank with the same id out of both maps.
    if (!seen.insert(w.id).second) continue;
    if (const auto* t = std::get_if<RippleTank>(&w.kind)) tanks.raw(w.id, tank_json(*t));
    if (auto m = marks_json(w)) marks.raw(w.id, *m);
  }
  lab.raw("tanks", tanks.str()).raw("marks", marks.str());
}

}  // namespace lab
