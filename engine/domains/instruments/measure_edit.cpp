/*
 * Applies one JSON request to the document's rulers and protractors. edit_measures removes by
 * index, then has read_ends turn the given points into stored ends before a new measure is built
 * and appended. read_end undoes the pose that measure_end later applies, so an end placed on a
 * moving body reads back where it was put. A part that cannot be read is skipped without stopping
 * or undoing the others.
 */
#include "domains/instruments/measure_edit.h"

#include <cmath>

#include "core/json/reader.h"
#include "core/support/translate.h"
#include "core/support/unique_id.h"

namespace lab {

namespace {

struct End {
  Vector2 point;  // SI: a world point, or in the body's frame when `body` is set
  std::optional<UniqueID> body;
};

// A member of the request, read with the checked decoders; none when absent or malformed.
template <typename T>
std::optional<T> member(const Json& object, std::string_view key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  Decoder d;
  T value{};
  decode_value(d, *it, "", value);
  if (d.failed()) return std::nullopt;
  return value;
}

// An end given as {"point": [x, y], "body": index}; a body index that
// addresses no body leaves the end a world point.
std::optional<End> read_end(const Json& j, const SceneModel& document, const Scale& scale, const MeasurePoses& poses) {
  const auto point = member<std::vector<float>>(j, "point");
  if (!point || point->size() != 2) return std::nullopt;
  End end{{(*point)[0], (*point)[1]}, std::nullopt};
  const auto index = member<int>(j, "body");
  if (!index || *index < 0 || std::size_t(*index) >= document.bodies.size()) return end;
  const std::size_t i = std::size_t(*index);
  // The same choice of pose as in measure_end: the given one, or the document's when poses has
  // none for this body. If the two differed, a new end would jump away from where it was placed.
  const MeasurePose pose = i < poses.size() && poses[i] ? *poses[i] : stored_pose(document.bodies[i], scale);
  // Into the body's frame: R(−angle)·(point − position), worked in scene units.
  const double unit = scale.unit(dim::length);
  // With the body at (1, 0) turned by 90 degrees, the point (1, 2) gives dx = 0, dy = 2 and the
  // local point (2, 0), which is stored in SI again.
  const double dx = end.point.x / unit - pose.position.x, dy = end.point.y / unit - pose.position.y;
  const double c = std::cos(double(pose.angle)), s = std::sin(double(pose.angle));
  const Vector2 local{float((c * dx + s * dy) * unit), float((-s * dx + c * dy) * unit)};
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
  return End{local, document.bodies[i].id};
}

// All or nothing: one unreadable end, or a count other than the one asked for, gives none, so no
// half-built measure reaches the document. Order is kept, since the caller tells vertex, a and b
// apart by position.
std::optional<std::vector<End>> read_ends(const Json& j, std::size_t count, const SceneModel& document,
                                          const Scale& scale, const MeasurePoses& poses) {
  if (!j.is_array() || j.size() != count) return std::nullopt;
  std::vector<End> ends;
  for (const Json& e : j) {
    auto end = read_end(e, document, scale, poses);
    if (!end) return std::nullopt;
    ends.push_back(std::move(*end));
  }
  return ends;
}

// "Ruler N" with the smallest N that no measure of the kind has yet.
template <typename T>
std::string next_label(const std::vector<T>& measures, const char* word) {
  const std::string prefix = tr(word) + " ";
  // With "Ruler 1" and "Ruler 3" present, n = 2 is taken. Labels are compared in their translated
  // form, and the loop ends because a finite list cannot hold every n.
  for (std::size_t n = 1;; ++n) {
    const std::string label = prefix + std::to_string(n);
    bool taken = false;
    for (const T& m : measures) taken = taken || m.label == label;
    if (!taken) return label;
  }
}

// Removes the item at the index stored under key; a missing, malformed or out-of-range index
// changes nothing. Later items move down by one, so indices held past the removed one are then out
// of date.
template <typename T>
bool remove_at(std::vector<T>& items, const Json& request, const char* key) {
  const auto i = member<int>(request, key);
  if (!i || *i < 0 || std::size_t(*i) >= items.size()) return false;
  items.erase(items.begin() + std::ptrdiff_t(*i));
  return true;
}

}  // namespace

bool edit_measures(SceneModel& document, std::string_view request, const Scale& scale, const MeasurePoses& poses) {
  auto parsed = parse_json(request);
  if (!parsed.ok() || !parsed->is_object()) return false;
  const Json& j = *parsed;
  bool changed = remove_at(document.rulers, j, "removeRuler");
  // The call stands to the left of ||, so it runs even when a ruler was removed; the other order
  // would skip it.
  changed = remove_at(document.protractors, j, "removeProtractor") || changed;
  if (auto it = j.find("ruler"); it != j.end()) {
    if (auto ends = read_ends(*it, 2, document, scale, poses)) {
      RulerMeasurement r;
      r.id = fresh_unique_id();
      // Chosen after the removals and before the push, so a number freed by this same request can
      // be used again.
      r.label = next_label(document.rulers, "Ruler");
      r.startPoint = (*ends)[0].point;
      r.startBody = (*ends)[0].body;
      r.endPoint = (*ends)[1].point;
      r.endBody = (*ends)[1].body;
      document.rulers.push_back(std::move(r));
      changed = true;
    }
  }
  if (auto it = j.find("protractor"); it != j.end()) {
    if (auto ends = read_ends(*it, 3, document, scale, poses)) {
      ProtractorMeasurement p;
      p.id = fresh_unique_id();
      p.label = next_label(document.protractors, "Angle");
      p.vertex = (*ends)[0].point;
      p.vertexBody = (*ends)[0].body;
      p.pointA = (*ends)[1].point;
      p.aBody = (*ends)[1].body;
      p.pointB = (*ends)[2].point;
      p.bBody = (*ends)[2].body;
      document.protractors.push_back(std::move(p));
      changed = true;
    }
  }
  return changed;
}

}  // namespace lab
