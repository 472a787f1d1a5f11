/*
 * Finds what bears a name across the scene's lists of objects and removes it only if a single kind
 * matches. The search collects candidates, each holding a removal that has not run yet, so nothing
 * changes until the count is known. None or several give an error, and exactly one is carried out.
 * Connections are removed by remove_joints, while the other kinds are erased straight from their
 * lists.
 */
#include "authoring/builders/remove_object.h"

#include <functional>
#include <vector>

#include "authoring/builders/scene_removal.h"

namespace lab {
namespace {

// A possible match: the word for its kind, used in messages and as the answer, and the action that
// would remove it.
struct Candidate {
  const char* kind;
  std::function<void()> remove;
};

// Adds at most one candidate per list, the first match, so several candidates always mean
// different kinds and never two of the same.
template <typename T, typename Name>
void look_in(std::vector<T>& items, const char* kind, std::string_view name, Name name_of,
             std::vector<Candidate>& found) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (name_of(items[i]) != name) continue;
    // The action keeps a reference to the list and an index, so it holds only while the list is
    // unchanged; that is why just one candidate is ever run.
    found.push_back({kind, [&items, i] { items.erase(items.begin() + std::ptrdiff_t(i)); }});
    return;
  }
}

// Meters and controls may have no label; such an item compares as empty text and so cannot match a
// non-empty name.
template <typename T>
std::string label_of(const T& item) {
  return item.label ? *item.label : std::string();
}

}  // namespace

Result<std::string> remove_object(SceneModel& scene, std::string_view name) {
  std::vector<Candidate> found;
  for (const JointModel& j : scene.joints) {
    if (j.name != name) continue;
    // Holds the joint's id by value, since remove_joints works from ids and may take out more than
    // this one entry.
    found.push_back({"connection", [&scene, id = j.id] { remove_joints(scene, {id}); }});
    break;
  }
  look_in(scene.circuit, "circuit part", name, [](const CircuitComponent& c) { return c.name; }, found);
  look_in(scene.optics, "optical element", name, [](const OpticalElement& e) { return e.name; }, found);
  look_in(scene.waves, "wave object", name, [](const WaveObject& w) { return w.name; }, found);
  look_in(scene.fieldRegions, "field region", name, [](const FieldRegion& f) { return f.name; }, found);
  look_in(scene.gases, "gas container", name, [](const GasContainer& g) { return g.name; }, found);
  look_in(scene.liquids, "liquid", name, [](const LiquidModel& l) { return l.name; }, found);
  look_in(scene.meters, "meter", name, label_of<MeterModel>, found);
  look_in(scene.controls, "control", name, label_of<ControlModel>, found);
  look_in(scene.points, "point", name, [](const BodyPoint& p) { return p.name; }, found);
  look_in(scene.rulers, "ruler", name, [](const RulerMeasurement& r) { return r.label; }, found);
  look_in(scene.protractors, "protractor", name, [](const ProtractorMeasurement& p) { return p.label; }, found);
  look_in(scene.variables, "variable", name, [](const SceneVariable& v) { return v.name; }, found);
  std::string quoted = "'";
  quoted.append(name).append("'");
  if (found.empty()) return Error{"Nothing is named " + quoted + " (remove_body removes bodies; describe_scene lists the rest)."};
  if (found.size() > 1) {
    std::string kinds;
    // Lists the kinds in search order, for example "connection, meter", so the user can tell which
    // objects share the name.
    for (const Candidate& c : found) kinds += (kinds.empty() ? "" : ", ") + std::string(c.kind);
    return Error{quoted + " names " + std::to_string(found.size()) + " things (" + kinds + "); rename one first."};
  }
  found.front().remove();
  return std::string(found.front().kind);
}

}  // namespace lab
