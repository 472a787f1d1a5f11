/*
 * Copies chosen bodies with what belongs to them into a Clipboard, turns that into JSON text and
 * back, and pastes such text into a scene. encode_clipboard and decode_clipboard must agree on the
 * four keys. edit_paste works out one shift for the group, gives the objects new ids and follows
 * their references through old-to-new maps, makes names unique, then appends the lists. The target
 * scene is written to only in those last appends, so a refused paste leaves it as it was.
 */
#include "authoring/editing/clipboard.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "authoring/connections/pivot_marker.h"
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "authoring/editing/unique_names.h"
#include "core/json/writer.h"
#include "core/scene/new_id.h"
#include "core/scene/record_codecs.h"

namespace lab {

namespace {

template <typename T>
std::string encode_list(const std::vector<T>& items) {
  return json_array(items, [](const T& item) { return encode_value(item); });
}

// A gear refers to two other joints by optional id; both must be set before they are dereferenced,
// hence the order of the tests.
bool gear_among(const JointModel& j, const std::unordered_set<std::string_view>& joints) {
  return j.gearJointA && j.gearJointB && joints.count(*j.gearJointA) && joints.count(*j.gearJointB);
}

// Fresh identities for the pasted objects; `map` turns an old identity into its new one.
template <typename T>
void renew(std::vector<T>& items, std::unordered_map<std::string, std::string>& map) {
  for (T& item : items) {
    std::string fresh = new_unique_id();
    // The map takes its copy first, because the next line moves `fresh` away.
    map[item.id] = fresh;
    item.id = std::move(fresh);
  }
}

// The taken names are the scene's plus those given out in this loop, so two pasted items that
// share a name also end up different.
template <typename T>
void rename(std::vector<T>& pasted, const std::vector<T>& present) {
  std::unordered_set<std::string> names;
  for (const T& item : present) names.insert(item.name);
  for (T& item : pasted) {
    item.name = pasted_name(item.name, [&](std::string_view n) { return names.count(std::string(n)) > 0; });
    names.insert(item.name);
  }
}

}  // namespace

std::optional<Clipboard> copy_bodies(const SceneModel& scene, const std::vector<int>& indices) {
  // One flag per body removes repeats and restores scene order: indices {2, 0, 2, 9} in a scene of
  // three bodies mark 0 and 2.
  std::vector<bool> chosen(scene.bodies.size(), false);
  bool any = false;
  for (int i : indices) {
    if (i >= 0 && std::size_t(i) < scene.bodies.size()) chosen[std::size_t(i)] = any = true;
  }
  if (!any) return std::nullopt;
  // The markers that hold a chosen body's connections come along.
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) index.emplace(scene.bodies[i].id, i);
  for (const JointModel& j : scene.joints) {
    const auto a = index.find(j.bodyA), b = index.find(j.bodyB);
    if (a == index.end() || b == index.end()) continue;
    if (chosen[a->second] && is_pivot_marker(scene.bodies[b->second])) chosen[b->second] = true;
    if (chosen[b->second] && is_pivot_marker(scene.bodies[a->second])) chosen[a->second] = true;
  }
  Clipboard c;
  std::unordered_set<std::string_view> bodies;
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (!chosen[i]) continue;
    c.bodies.push_back(scene.bodies[i]);
    bodies.insert(scene.bodies[i].id);
  }
  // Gears wait for a second pass because gear_among needs the complete set of copied joints, and a
  // gear may stand before its joints in the scene.
  std::unordered_set<std::string_view> joints;
  for (const JointModel& j : scene.joints) {
    if (j.type != JointType::gear && bodies.count(j.bodyA) && bodies.count(j.bodyB)) {
      c.joints.push_back(j);
      joints.insert(j.id);
    }
  }
  for (const JointModel& j : scene.joints) {
    if (j.type == JointType::gear && gear_among(j, joints)) c.joints.push_back(j);
  }
  for (const ForceModel& f : scene.forces) {
    if (bodies.count(f.body)) c.forces.push_back(f);
  }
  for (const BodyPoint& p : scene.points) {
    if (bodies.count(p.body)) c.points.push_back(p);
  }
  return c;
}

std::string encode_clipboard(const Clipboard& c) {
  return JsonObject()
      .raw("bodies", encode_list(c.bodies))
      .raw("joints", encode_list(c.joints))
      .raw("forces", encode_list(c.forces))
      .raw("points", encode_list(c.points))
      .str();
}

Result<Clipboard> decode_clipboard(std::string_view text) {
  Result<Json> j = parse_json(text);
  if (!j) return Error{j.error()};
  Decoder d;
  ObjectReader r(d, *j, "");
  Clipboard c;
  // An absent key leaves its list empty, but a key that is there must decode. Failures stay in
  // `d`, which is checked once after the four lists.
  auto list = [&](std::string_view key, auto& items) {
    if (r.find(key)) r.required(key, items);
  };
  list("bodies", c.bodies);
  list("joints", c.joints);
  list("forces", c.forces);
  list("points", c.points);
  if (d.failed()) return Error{d.error()};
  return c;
}

Refusal edit_paste(SceneModel& scene, const PasteEdit& e) {
  Result<Clipboard> read = decode_clipboard(e.clipboard);
  if (!read || read->bodies.empty()) return refuse(edit_message::kNothingToPaste);
  Clipboard c = std::move(*read);
  // Where the group goes.
  Point shift{1, -1};
  // A lone number sets x and keeps y at -1, so 3 gives {3, -1}; a pair sets both.
  if (e.offset) {
    if (e.offset->number) {
      shift = {*e.offset->number, -1};
    } else if (e.offset->pair.valid) {
      shift = {e.offset->pair.x, e.offset->pair.y};
    } else {
      return refuse(edit_message::kPointForm);
    }
  }
  // `at` overrides the offset with the shift that brings the mean of the body positions onto it.
  // Bodies at (0, 0) and (4, 2) have mean (2, 1), so `at` (10, 5) shifts the group by (8, 4). The
  // division needs the refusal of an empty body list above.
  if (e.at) {
    if (!e.at->valid) return refuse(edit_message::kPointForm);
    Point mean{0, 0};
    for (const BodyModel& b : c.bodies) mean = mean + point(b.transform.position);
    mean = (1.0 / double(c.bodies.size())) * mean;
    shift = Point{e.at->x, e.at->y} - mean;
  }
  auto moved = [&](Vector2 v) { return vector2(point(v) + shift); };
  // Fresh identities, with the references among the pasted objects following.
  std::unordered_map<std::string, std::string> bodies, joints, others;
  renew(c.bodies, bodies);
  renew(c.joints, joints);
  renew(c.forces, others);
  renew(c.points, others);
  auto remap = [](std::unordered_map<std::string, std::string>& map, UniqueID& id) {
    const auto it = map.find(id);
    if (it == map.end()) return false;
    id = it->second;
    return true;
  };
  // A joint is kept if both its bodies, and for a gear both its joints, have new ids in the maps.
  // remap rewrites each id as it tests it; a joint that fails halfway is dropped, so its partly
  // changed ids don't matter.
  std::vector<JointModel> kept;
  for (JointModel& j : c.joints) {
    if (!remap(bodies, j.bodyA) || !remap(bodies, j.bodyB)) continue;
    if (j.type == JointType::gear && !(j.gearJointA && remap(joints, *j.gearJointA) && j.gearJointB &&
                                       remap(joints, *j.gearJointB)))
      continue;
    j.anchorA = moved(j.anchorA);
    j.anchorB = moved(j.anchorB);
    if (j.pulleyCenter) j.pulleyCenter = moved(*j.pulleyCenter);
    kept.push_back(std::move(j));
  }
  c.joints = std::move(kept);
  std::erase_if(c.forces, [&](ForceModel& f) { return !remap(bodies, f.body); });
  std::erase_if(c.points, [&](BodyPoint& p) { return !remap(bodies, p.body); });
  // Positions, anchors and force points take the shift. A BodyPoint keeps its `local` place, which
  // is relative to its body and so moves with it.
  for (BodyModel& b : c.bodies) b.transform.position = moved(b.transform.position);
  for (ForceModel& f : c.forces) f.point = moved(f.point);
  // Renaming comes before the appends; afterwards the scene's lists would hold the pasted names
  // too and each would clash with itself.
  rename(c.bodies, scene.bodies);
  rename(c.joints, scene.joints);
  rename(c.forces, scene.forces);
  rename(c.points, scene.points);
  scene.bodies.insert(scene.bodies.end(), c.bodies.begin(), c.bodies.end());
  scene.joints.insert(scene.joints.end(), c.joints.begin(), c.joints.end());
  scene.forces.insert(scene.forces.end(), c.forces.begin(), c.forces.end());
  scene.points.insert(scene.points.end(), c.points.begin(), c.points.end());
  return std::nullopt;
}

}  // namespace lab
