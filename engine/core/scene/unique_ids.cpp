/*
 * Gives a new id to each record that repeats an earlier id in its own list, and reports what was
 * changed. One Renewer visits the lists twice: the first pass gathers the ids in use, the second
 * replaces repeats with ids outside that set. New ids are hashed from the old ones, so the same
 * scene gives the same result each time. Only the records' own ids change; members that refer to a
 * record by id are left as they are.
 */
#include "core/scene/unique_ids.h"

#include <cstdint>
#include <cstdio>
#include <unordered_set>

namespace lab {

namespace {

// 64-bit FNV-1a with the starting value passed in. The unsigned char keeps bytes above 0x7F from
// being sign-extended into the upper bits, and the product wraps modulo 2^64.
std::uint64_t fnv1a(const std::string& text, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Upper-case UUID text (version 4 layout) made from the old id and a count.
UniqueID uuid_from(const std::string& seed) {
  const std::uint64_t hi = fnv1a(seed, 14695981039346656037ull);
  // Mixing hi into the second starting value makes the lower half depend on the upper one.
  const std::uint64_t lo = fnv1a(seed, 1469598103934665603ull ^ hi);
  // 32 hex digits, 4 hyphens and the terminating null make 37.
  char text[37];
  // The literal 4 is the version digit. Setting 0x8000 over 14 hash bits makes the fourth group
  // start with 8, 9, A or B, as the UUID variant requires.
  std::snprintf(text, sizeof text, "%08X-%04X-4%03X-%04X-%012llX", unsigned(hi >> 32), unsigned((hi >> 16) & 0xFFFF),
                unsigned(hi & 0xFFF), unsigned(0x8000 | ((lo >> 48) & 0x3FFF)),
                static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return text;
}

struct Renewer {
  std::unordered_set<UniqueID> taken;  // every id in the scene, old and fresh
  bool collecting = true;              // the first pass only takes the ids in
  std::vector<RenewedId> renewed;

  // Tries old#1, old#2 and so on until the hash is not taken. The insert also reserves the id, so
  // the next repeat of the same old id moves on to another count.
  UniqueID fresh_for(const UniqueID& old) {
    for (unsigned n = 1;; ++n) {
      UniqueID id = uuid_from(old + "#" + std::to_string(n));
      if (taken.insert(id).second) return id;
    }
  }

  // `id(record)` gives a pointer to the record's id text (null when it has
  // none), `name(record)` its name.
  template <typename T, typename Id, typename Name>
  void operator()(std::vector<T>& records, const char* what, const char* list, Id id, Name name) {
    // Local to one call, so an id shared by records of two different lists is not a repeat.
    std::unordered_set<UniqueID> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
      std::string* text = id(records[i]);
      if (!text) continue;
      if (collecting) {
        taken.insert(*text);
        continue;
      }
      // The first holder keeps its id. For A, A, A the second record gets the id made from A#1 and
      // the third the one from A#2, unless those are taken.
      if (seen.insert(*text).second) continue;
      // Copied first, because text points into the record and is about to be overwritten.
      const UniqueID old = *text;
      *text = fresh_for(old);
      seen.insert(*text);
      renewed.push_back({what, list, i, name(records[i]), old, *text});
    }
  }
};

template <typename T>
std::string* id_member(T& record) {
  return &record.id;
}

template <typename T>
std::string name_member(const T& record) {
  return record.name;
}

template <typename T>
std::string label_member(const T& record) {
  return record.label.value_or("");
}

// Every list of records with an id, in document order.
template <typename Visit>
void each_list(SceneModel& s, Visit& visit) {
  // The two strings are carried into the report: a readable noun and the list's key in the
  // document.
  visit(s.bodies, "Body", "bodies", id_member<BodyModel>, name_member<BodyModel>);
  visit(s.joints, "Joint", "joints", id_member<JointModel>, name_member<JointModel>);
  visit(s.annotations, "Label", "annotations", id_member<AnnotationModel>,
        [](const AnnotationModel& a) { return a.text; });
  visit(s.fieldRegions, "Field", "fieldRegions", id_member<FieldRegion>, name_member<FieldRegion>);
  visit(s.meters, "Meter", "meters", id_member<MeterModel>, label_member<MeterModel>);
  visit(s.controls, "Control", "controls", id_member<ControlModel>, label_member<ControlModel>);
  visit(s.forces, "Force", "forces", id_member<ForceModel>, name_member<ForceModel>);
  visit(s.optics, "Optical element", "optics", id_member<OpticalElement>, name_member<OpticalElement>);
  visit(s.waves, "Wave object", "waves", id_member<WaveObject>, name_member<WaveObject>);
  visit(s.gases, "Gas", "gases", id_member<GasContainer>, name_member<GasContainer>);
  visit(s.liquids, "Liquid", "liquids", id_member<LiquidModel>, name_member<LiquidModel>);
  visit(s.circuit, "Circuit part", "circuit", id_member<CircuitComponent>, name_member<CircuitComponent>);
  visit(s.variables, "Variable", "variables", id_member<SceneVariable>, name_member<SceneVariable>);
  visit(s.points, "Point", "points", id_member<BodyPoint>, name_member<BodyPoint>);
  visit(s.rulers, "Ruler", "rulers", id_member<RulerMeasurement>, [](const RulerMeasurement& m) { return m.label; });
  visit(s.protractors, "Protractor", "protractors", id_member<ProtractorMeasurement>,
        [](const ProtractorMeasurement& m) { return m.label; });
  if (s.lesson) {
    visit(s.lesson->steps, "Lesson step", "lesson.steps", id_member<LessonStep>,
          [](const LessonStep&) { return std::string(); });
  }
}

}  // namespace

std::vector<RenewedId> renew_repeated_ids(SceneModel& scene) {
  Renewer r;
  each_list(scene, r);
  // The switch must come after a full pass, or a fresh id could equal one in a list not yet
  // visited.
  r.collecting = false;
  each_list(scene, r);
  // A member of a local is not moved implicitly on return, so without std::move the vector would
  // be copied.
  return std::move(r.renewed);
}

}  // namespace lab
