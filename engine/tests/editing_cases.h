/*
 * Runs edits as JSON requests against the one shared lab and reports each case as a name with a
 * failure text, so any runner can print the outcomes without a test framework. Each group opens
 * the fixture afresh, sends its requests through edit, and reads back both the installed scene and
 * the lab's result, which the next call may replace. Within a case the checks are chained on an
 * empty failure, so the first thing that goes wrong is what gets reported. Two general checks, for
 * dangling ids and for wrong indices in the description, back up the specific ones.
 */
#pragma once
// Editing cases run by the native suite (editing_cases_test.cpp) and, for
// the wasm build, by tests/wasm/editing_cases.cpp under node: removals
// checked against every reference of the document and of its description,
// copy and paste, connection ends moved onto bodies and off them, the start
// state taken from a run, the set-up problems after an edit, and a
// fixed-seed sequence of random edits after each of which the document
// reads back unchanged and either runs or was refused without a change.
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "authoring/editing/unique_names.h"
#include "core/json/number_format.h"
#include "core/json/writer.h"
#include "core/scene/document.h"
#include "core/scene/new_id.h"
#include "lab/edit_scene.h"
#include "lab/lab_clock.h"
#include "table_scenes.h"

extern "C" {
std::int32_t lab_made();
}

namespace lab::test {

struct EditingOutcome {
  std::string name;
  std::string failure;  // empty when the case passed
};

// Bodies 0 Ground, 1 Crate, 2 Ball, 3 Wheel, 4 Pivot (a marker), 5 Bob,
// 6 Cog, 7 Slider, 8 Zone (a fixed sensor circle too large for a marker);
// connections 0 Spring (Crate–Ball), 1 Rod (Pivot–Bob), 2 Axle (Cog on
// Ground), 3 Rail (Slider on Ground), 4 Gear (Axle with Rail), 5 Rope
// (Wheel–Ground). Something of every kind refers to a body.
inline const char* kReferencesScene = R"({"references": {
  "bodies": [
    {"name": "Ground", "shape": {"type": "rectangle", "width": 20, "height": 1}, "y": -0.5, "type": 0},
    {"name": "Crate", "shape": {"type": "rectangle", "width": 1, "height": 1}, "y": 0.5},
    {"name": "Ball", "shape": {"type": "circle", "radius": 0.5}, "x": 3, "y": 0.5},
    {"name": "Wheel", "shape": {"type": "circle", "radius": 0.4}, "x": -5, "y": 3},
    {"name": "Pivot", "shape": {"type": "circle", "radius": 0.08}, "x": -3, "y": 4, "type": 0, "isSensor": true},
    {"name": "Bob", "shape": {"type": "circle", "radius": 0.25}, "x": -3, "y": 2},
    {"name": "Cog", "shape": {"type": "circle", "radius": 0.5}, "x": 3, "y": 3},
    {"name": "Slider", "shape": {"type": "rectangle", "width": 1, "height": 0.5}, "x": 6, "y": 1},
    {"name": "Zone", "shape": {"type": "circle", "radius": 0.3}, "x": -8, "y": 6, "type": 0, "isSensor": true}
  ],
  "joints": [
    {"name": "Spring", "type": "spring", "bodyA": "Crate", "bodyB": "Ball", "anchorA": [0.5, 0.5], "anchorB": [2.5, 0.5]},
    {"name": "Rod", "type": "distance", "bodyA": "Pivot", "bodyB": "Bob", "anchorA": [-3, 4], "anchorB": [-3, 2.25]},
    {"name": "Axle", "type": "revolute", "bodyA": "Cog", "bodyB": "Ground", "anchorA": [3, 3], "anchorB": [3, 3]},
    {"name": "Rail", "type": "prismatic", "bodyA": "Slider", "bodyB": "Ground", "anchorA": [6, 1], "anchorB": [6, 1]},
    {"name": "Gear", "type": "gear", "bodyA": "Cog", "bodyB": "Slider", "anchorA": [3, 3], "anchorB": [6, 1],
     "gearJointA": "Axle", "gearJointB": "Rail"},
    {"name": "Rope", "type": "rope", "bodyA": "Wheel", "bodyB": "Ground", "anchorA": [-5, 2.6], "anchorB": [-5, 0]}
  ],
  "forces": [{"id": "F", "name": "F", "body": "Crate", "point": {"x": 0, "y": 0.5}, "x": "1", "y": "0", "torque": "",
              "turnsWithBody": false}],
  "points": [{"id": "P", "name": "P", "body": "Ball", "local": {"x": 0.5, "y": 0}, "showPath": true}],
  "variables": [{"id": "v", "name": "v", "value": 1, "unit": ""}],
  "meters": [
    {"id": "M1", "target": "Crate", "quantity": "Vel X", "style": "digital", "position": {"x": 0.8, "y": 0.1}},
    {"id": "M2", "target": "Spring", "quantity": "Force", "style": "digital", "position": {"x": 0.8, "y": 0.2}},
    {"id": "M3", "target": "Rail", "quantity": "Position on Slot", "style": "bar", "position": {"x": 0.8, "y": 0.3}}
  ],
  "controls": [
    {"id": "C1", "target": "Ball", "property": "Mass", "minimum": 0.1, "maximum": 5, "position": {"x": 0.1, "y": 0.1}},
    {"id": "C2", "target": "Spring", "property": "Stiffness", "minimum": 1, "maximum": 100, "position": {"x": 0.1, "y": 0.2}},
    {"id": "C3", "target": "v", "property": "Variable", "minimum": 0, "maximum": 2, "position": {"x": 0.1, "y": 0.3}}
  ],
  "contactPairs": [{"bodyA": "Crate", "bodyB": "Ground", "friction": 0.5}, {"bodyA": "Ball", "bodyB": "Wheel", "collides": false}],
  "viewSettings": {"referenceBodyID": "Wheel"},
  "worldSettings": {"maxDuration": 3},
  "exercise": {"question": "How far?", "quantity": "Pos X", "statistic": "final", "unit": "m", "tolerance": 0.1, "bodyID": "Crate"},
  "lesson": {"title": "L", "steps": [{"id": "S", "text": "Look.", "question": {"measured": {"_0":
    {"question": "How fast?", "quantity": "Vel X", "statistic": "maximum", "unit": "m/s", "tolerance": 0.1, "bodyID": "Ball"}}}}]},
  "rulers": [{"id": "R", "startPoint": {"x": 0, "y": 0}, "endPoint": {"x": 3, "y": 0}, "label": "", "startBody": "Crate", "endBody": "Ball"}],
  "protractors": [{"id": "Q", "vertex": {"x": -5, "y": 3}, "pointA": {"x": 0, "y": 0.5}, "pointB": {"x": -3, "y": 2}, "label": "",
                   "vertexBody": "Wheel", "aBody": "Crate", "bBody": "Bob"}]
}})";

// The whole scene as text; comparing two of these shows whether an edit changed anything in the
// document.
inline std::string document_text() { return encode_scene(the_lab().scene); }

// Replaces whatever the shared lab held, so a case does not inherit the edits of the one before.
// The fixture text must be valid JSON, since the parse result is used unchecked. True means that
// the scene was installed.
inline bool open_fixture(const char* fixtures, const std::string& name) {
  const std::string doc = table_scene_document(*parse_json(fixtures), name);
  return lab_open_scene(reinterpret_cast<lab_addr>(doc.data()), std::int32_t(doc.size())) == 0;
}

// Answers 0 for an installed edit and 1 for a refusal. After a 0 the lab's result holds the new
// scene's description; otherwise the cases use it as the failure message.
inline int edit(const std::string& request) { return edit_scene(the_lab(), request); }

// The first reference of the document to an identity it does not have.
inline std::string dangling_reference(const SceneModel& s) {
  // Collects the ids first, then walks everything that refers to one. Meters and controls can aim
  // at a body, a connection or a variable, so they are checked against the joint set, targets.
  std::set<std::string> bodies, joints, targets;
  for (const BodyModel& b : s.bodies) bodies.insert(b.id), targets.insert(b.id);
  for (const JointModel& j : s.joints) joints.insert(j.id), targets.insert(j.id);
  for (const SceneVariable& v : s.variables) targets.insert(v.id);
  std::string where;
  // Keeps the first finding only, for example "Gear.gearJointB → Rail"; the later calls then do
  // nothing.
  auto need = [&](const std::set<std::string>& ids, const std::string& id, const std::string& at) {
    if (where.empty() && !ids.count(id)) where = at + " → " + id;
  };
  // For references that may be absent: letting go of a body is fine, naming one that is gone is
  // not.
  auto may = [&](const std::set<std::string>& ids, const std::optional<std::string>& id, const std::string& at) {
    if (id) need(ids, *id, at);
  };
  for (const JointModel& j : s.joints) {
    need(bodies, j.bodyA, j.name + ".bodyA");
    need(bodies, j.bodyB, j.name + ".bodyB");
    may(joints, j.gearJointA, j.name + ".gearJointA");
    may(joints, j.gearJointB, j.name + ".gearJointB");
  }
  for (const ContactPair& p : s.contactPairs) {
    need(bodies, p.bodyA, "contactPair.bodyA");
    need(bodies, p.bodyB, "contactPair.bodyB");
  }
  for (const ForceModel& f : s.forces) need(bodies, f.body, "force " + f.name);
  for (const BodyPoint& p : s.points) need(bodies, p.body, "point " + p.name);
  for (const MeterModel& m : s.meters) may(targets, m.target, "meter " + m.id);
  for (const ControlModel& c : s.controls) may(targets, c.target, "control " + c.id);
  may(bodies, s.viewSettings.referenceBodyID, "referenceBodyID");
  if (s.exercise) may(bodies, s.exercise->bodyID, "exercise");
  if (s.lesson) {
    for (const LessonStep& step : s.lesson->steps) {
      if (step.question) may(bodies, step.question->exercise.bodyID, "lesson step " + step.id);
    }
  }
  for (const RulerMeasurement& r : s.rulers) {
    may(bodies, r.startBody, "ruler.startBody");
    may(bodies, r.endBody, "ruler.endBody");
  }
  for (const ProtractorMeasurement& p : s.protractors) {
    may(bodies, p.vertexBody, "protractor.vertexBody");
    may(bodies, p.aBody, "protractor.aBody");
    may(bodies, p.bBody, "protractor.bBody");
  }
  return where;
}

// Where an index of the description does not name the body or connection
// that the document's identity names.
inline std::string description_mismatch(const SceneModel& s, const Json& d) {
  // Compares by id, not by position alone. After the crate (1) is removed the wheel moves from
  // index 3 to 2, so a referenceBody still saying 3 would name the pivot and be reported. An
  // absent id must have no index.
  auto body_is = [&](const Json& index, const std::optional<std::string>& id, const std::string& at) -> std::string {
    if (!id) return index.is_null() ? "" : at + ": an index for nothing";
    if (!index.is_number_integer()) return at + ": no index for " + *id;
    const std::int64_t i = index.get<std::int64_t>();
    if (i < 0 || std::size_t(i) >= s.bodies.size() || s.bodies[std::size_t(i)].id != *id)
      return at + ": index " + std::to_string(i) + " is not " + *id;
    return "";
  };
  // Turns a missing member into null, which body_is then judges; indexing a constant Json with a
  // key it lacks is not allowed.
  auto member = [](const Json& o, const char* key) { return o.contains(key) ? o[key] : Json(); };
  std::string m;
  // Checked first, because the indices below mean something only if the description lists the same
  // number of bodies as the document.
  if (!d.contains("bodies") || d["bodies"].size() != s.bodies.size()) return "bodies: not one per body";
  // Each loop stops at the first mismatch, since m is part of its condition.
  for (std::size_t j = 0; j < s.joints.size() && m.empty(); ++j) {
    m = body_is(member(d["joints"][j], "bodyA"), s.joints[j].bodyA, "joints[" + std::to_string(j) + "].bodyA");
    if (m.empty()) m = body_is(member(d["joints"][j], "bodyB"), s.joints[j].bodyB, "joints[" + std::to_string(j) + "].bodyB");
  }
  for (std::size_t f = 0; f < s.forces.size() && m.empty(); ++f)
    m = body_is(member(d["forces"][f], "body"), s.forces[f].body, "forces[" + std::to_string(f) + "]");
  for (std::size_t p = 0; p < s.points.size() && m.empty(); ++p)
    m = body_is(member(d["points"][p], "body"), s.points[p].body, "points[" + std::to_string(p) + "]");
  for (std::size_t c = 0; c < s.contactPairs.size() && m.empty(); ++c) {
    m = body_is(member(d["contacts"][c], "a"), s.contactPairs[c].bodyA, "contacts[" + std::to_string(c) + "].a");
    if (m.empty()) m = body_is(member(d["contacts"][c], "b"), s.contactPairs[c].bodyB, "contacts[" + std::to_string(c) + "].b");
  }
  if (m.empty()) m = body_is(member(d, "referenceBody"), s.viewSettings.referenceBodyID, "referenceBody");
  if (m.empty() && s.exercise) m = body_is(member(d, "exerciseBody"), s.exercise->bodyID, "exerciseBody");
  return m;
}

// A removal: the body that goes and what must then hold of the scene.
struct RemovalCase {
  std::string name;
  // An index into the fixture's bodies as they are numbered above it; reordering them there
  // changes what each case removes.
  int body;
  std::function<std::string(const SceneModel&)> check;  // empty when it holds
};

// Both arguments are evaluated before the call, so a condition that protects an access has to sit
// inside the first one, as in "s.lesson && !s.lesson->steps[0]…".
inline std::string expect(bool holds, const std::string& what) { return holds ? "" : what; }

template <typename T>
bool has_id(const std::vector<T>& items, const std::string& id) {
  // The fixture's connections have their names as ids, which is why the cases can ask for "Spring"
  // or "Axle" here.
  return std::any_of(items.begin(), items.end(), [&](const T& item) { return item.id == id; });
}

inline bool has_body(const SceneModel& s, const std::string& name) {
  return std::any_of(s.bodies.begin(), s.bodies.end(), [&](const BodyModel& b) { return b.name == name; });
}

inline std::vector<RemovalCase> removal_cases() {
  return {
      {"a connection goes with its body, and the meter and control on it", 1,
       [](const SceneModel& s) {
         // Without the crate the spring has lost one end. M2 and C2 aim at the spring, not at the
         // crate, so they go only if the removal is carried on from the connection to what refers
         // to it.
         return expect(!has_id(s.joints, "Spring") && !has_id(s.meters, "M2") && !has_id(s.controls, "C2"),
                       "the spring or its meter or control stayed");
       }},
      {"a gear goes with a connection it couples", 7,
       [](const SceneModel& s) {
         // The slider carries the rail, and the gear couples the rail with the axle. The axle
         // joins the cog and the ground, which both stay, so it must survive; M3 measured the
         // rail.
         return expect(!has_id(s.joints, "Rail") && !has_id(s.joints, "Gear") && has_id(s.joints, "Axle") &&
                           !has_id(s.meters, "M3"),
                       "the rail, its gear or its meter stayed, or the axle went");
       }},
      {"a force goes with its body", 1, [](const SceneModel& s) { return expect(s.forces.empty(), "the force stayed"); }},
      {"a point goes with its body", 2, [](const SceneModel& s) { return expect(s.points.empty(), "the point stayed"); }},
      {"a meter goes with its body", 1, [](const SceneModel& s) { return expect(!has_id(s.meters, "M1"), "M1 stayed"); }},
      {"a control goes with its body; the variable's stays", 2,
       [](const SceneModel& s) { return expect(!has_id(s.controls, "C1") && has_id(s.controls, "C3"), "C1 or C3"); }},
      {"a contact pair goes with either body", 3,
       [](const SceneModel& s) {
         // The wheel is the second body of its pair with the ball, so this one goes, while the
         // pair of crate and ground remains.
         return expect(s.contactPairs.size() == 1 && s.contactPairs[0].bodyA == "Crate", "the pairs");
       }},
      {"the reference body is let go", 3,
       [](const SceneModel& s) { return expect(!s.viewSettings.referenceBodyID, "the reference body stayed"); }},
      {"the exercise stays without its body", 1,
       [](const SceneModel& s) { return expect(s.exercise && !s.exercise->bodyID, "the exercise"); }},
      {"a lesson's measured question stays without its body", 2,
       [](const SceneModel& s) {
         return expect(s.lesson && !s.lesson->steps[0].question->exercise.bodyID, "the lesson's question");
       }},
      {"a ruler stays, loose at the end that was on the body", 1,
       [](const SceneModel& s) {
         // Only the end on the removed crate lets go; the other one still follows the ball.
         return expect(s.rulers.size() == 1 && !s.rulers[0].startBody && s.rulers[0].endBody == "Ball", "the ruler");
       }},
      {"a protractor stays, loose at its vertex", 3,
       [](const SceneModel& s) {
         // The wheel held the vertex alone, so the arm on the crate keeps its body.
         return expect(s.protractors.size() == 1 && !s.protractors[0].vertexBody && s.protractors[0].aBody == "Crate",
                       "the protractor");
       }},
      {"a pivot marker goes with its last connection", 5,
       [](const SceneModel& s) {
         // Removing Bob takes the rod, and the rod was the only connection of the pivot, so the
         // marker goes as well. Zone is a fixed sensor without connections too, but with radius
         // 0.3 against the pivot's 0.08 it counts as the user's own body.
         return expect(!has_body(s, "Pivot") && !has_id(s.joints, "Rod") && has_body(s, "Zone"), "the marker");
       }},
      {"a pivot marker removed takes its connection, not the body on it", 4,
       [](const SceneModel& s) { return expect(has_body(s, "Bob") && !has_id(s.joints, "Rod"), "Bob or the rod"); }},
  };
}

inline void add_removal_outcomes(std::vector<EditingOutcome>& out) {
  for (const RemovalCase& c : removal_cases()) {
    // The fixture is opened again for each case, because a removal changes the indices that the
    // next case relies on.
    std::string failure;
    if (!open_fixture(kReferencesScene, "references")) failure = "the fixture did not open: " + result_text();
    if (failure.empty() && edit("{\"remove\":" + std::to_string(c.body) + "}") != 0) failure = result_text();
    if (failure.empty()) failure = c.check(the_lab().scene);
    if (failure.empty()) failure = dangling_reference(the_lab().scene);
    // The result still holds the description that the edit answered with, as the checks before
    // this read only the scene. A further call on the lab in between could replace it.
    if (failure.empty()) failure = description_mismatch(the_lab().scene, *parse_json(result_text()));
    out.push_back({"removal: " + c.name, failure});
  }
  // Every body of the scene, and several at once: nothing left pointing at
  // nothing, and the description's indices renumbered.
  for (int i = 0; i < 9; ++i) {
    // The loop's bound of 9 is the fixture's number of bodies and has to follow it.
    std::string failure;
    open_fixture(kReferencesScene, "references");
    if (edit("{\"remove\":" + std::to_string(i) + "}") != 0) failure = result_text();
    if (failure.empty()) failure = dangling_reference(the_lab().scene);
    if (failure.empty()) failure = description_mismatch(the_lab().scene, *parse_json(result_text()));
    out.push_back({"removal: body " + std::to_string(i) + " leaves no dangling reference", failure});
  }
  std::string failure;
  open_fixture(kReferencesScene, "references");
  if (edit(R"({"removeBodies":[1,3,5,7]})") != 0) failure = result_text();
  if (failure.empty()) failure = dangling_reference(the_lab().scene);
  if (failure.empty()) failure = description_mismatch(the_lab().scene, *parse_json(result_text()));
  // Crate, Wheel, Bob and Slider leave five of the nine; the rod goes with Bob, so the unconnected
  // pivot marker follows and four remain: Ground, Ball, Cog and Zone.
  if (failure.empty()) failure = expect(the_lab().scene.bodies.size() == 4, "four bodies should stay (the marker goes)");
  out.push_back({"removal: several bodies at once", failure});
}

inline void add_clipboard_outcomes(std::vector<EditingOutcome>& out) {
  std::string failure;
  open_fixture(kReferencesScene, "references");
  // The crate and the ball bring along the spring between them, the force on the crate and the
  // point on the ball.
  if (copy_selection(the_lab(), "[1,2]") != 0) failure = "copy: " + result_text();
  // Copied out of the lab at once, since the next edit replaces the result.
  const std::string clipboard = result_text();
  // The clipboard is itself JSON text carried inside a JSON string, so it goes through text, which
  // escapes it, and not through raw. The request is kept because it is sent again to another scene
  // below.
  const std::string paste = JsonObject().raw("paste", JsonObject().text("clipboard", clipboard).str()).str();
  if (failure.empty() && edit(paste) != 0) failure = "paste: " + result_text();
  if (failure.empty() && edit(JsonObject().raw("paste", JsonObject().text("clipboard", clipboard).raw("at", "[10,10]").str()).str()) != 0)
    failure = "second paste: " + result_text();
  const SceneModel& s = the_lab().scene;
  if (failure.empty()) {
    std::vector<std::string> names;
    for (const BodyModel& b : s.bodies) names.push_back(b.name);
    // The nine bodies of the fixture come first, so the first paste is at 9 and 10 and the second
    // at 11 and 12.
    const std::vector<std::string> tail(names.end() - 4, names.end());
    failure = expect(tail == std::vector<std::string>{"Crate2", "Ball2", "Crate3", "Ball3"}, "pasted body names");
  }
  if (failure.empty()) {
    // Second from the end is the spring of the first paste. It must join the new bodies 9 and 10
    // and not the originals that it was copied from.
    const JointModel& spring = s.joints[s.joints.size() - 2];
    failure = expect(spring.name == "Spring2" && spring.bodyA == s.bodies[9].id && spring.bodyB == s.bodies[10].id &&
                         s.joints.back().name == "Spring3",
                     "the pasted springs join the pasted bodies");
  }
  if (failure.empty()) {
    // Index 1 is the first pasted force, after the fixture's own, and index 2 the point of the
    // second paste, whose ball is body 12.
    failure = expect(s.forces.size() == 3 && s.forces[1].name == "F2" && s.forces[1].body == s.bodies[9].id &&
                         s.points.size() == 3 && s.points[2].name == "P3" && s.points[2].body == s.bodies[12].id,
                     "the pasted forces and points follow their bodies");
  }
  if (failure.empty()) {
    // The crate starts at (0, 0.5), so the default shift puts its copy at (1, −0.5). With "at" the
    // pair is centred instead: crate and ball are 3 apart, so they land at x = 8.5 and 11.5, whose
    // mean is 10.
    const Vector2 a = s.bodies[9].transform.position, b = s.bodies[11].transform.position, c = s.bodies[12].transform.position;
    failure = expect(a.x == 1 && a.y == -0.5, "the first paste is shifted by (1, −1)");
    if (failure.empty()) failure = expect(std::fabs((b.x + c.x) / 2 - 10) < 1e-5 && std::fabs((b.y + c.y) / 2 - 10) < 1e-5,
                                          "the second paste is centred on (10, 10)");
  }
  if (failure.empty()) {
    std::set<std::string> ids;
    for (const BodyModel& b : s.bodies) ids.insert(b.id);
    for (const JointModel& j : s.joints) ids.insert(j.id);
    // A set drops duplicates, so its size reaches the sum only if no id is used twice, not even by
    // a body and a connection.
    failure = expect(ids.size() == s.bodies.size() + s.joints.size(), "every identity is fresh");
  }
  if (failure.empty()) {
    // Replaces the lab's result with the indices of the bodies that the last edit made.
    lab_made();
    failure = expect(result_text() == "[11,12]", "lab_made lists the last pasted bodies: " + result_text());
  }
  if (failure.empty()) failure = dangling_reference(s);
  out.push_back({"copy and paste: names made unique, references follow", failure});

  failure.clear();
  // The pasted text has to work without the scene it was copied from, and with no names taken
  // there is nothing to number.
  lab_new_scene();
  if (edit(paste) != 0) failure = result_text();
  if (failure.empty()) {
    const SceneModel& fresh = the_lab().scene;
    failure = expect(fresh.bodies.size() == 2 && fresh.bodies[0].name == "Crate" && fresh.joints.size() == 1 &&
                         fresh.joints[0].name == "Spring",
                     "pasted into another scene, the names stay");
  }
  out.push_back({"paste into another scene", failure});

  // A free name is kept as it is. A taken one loses its trailing digits and the spaces around
  // them, then gets the first free number from 2: "Box 7" becomes "Box2". A name of digits alone
  // has no stem left, so it is kept whole and "12" gives "122".
  struct Named {
    const char* name;
    std::vector<std::string> taken;
    const char* pasted;
  };
  for (const Named& n : std::vector<Named>{{"Ball", {"Ball"}, "Ball2"},
                                           {"Ball", {"Ball", "Ball2"}, "Ball3"},
                                           {"Box 7", {"Box 7"}, "Box2"},
                                           {" Cart 3 ", {" Cart 3 "}, "Cart2"},
                                           {"12", {"12"}, "122"},
                                           {"Free", {"Ball"}, "Free"}}) {
    // Tells pasted_name whether a name is taken, by looking in this case's list.
    const std::string got = pasted_name(n.name, [&](std::string_view s) {
      return std::find(n.taken.begin(), n.taken.end(), s) != n.taken.end();
    });
    out.push_back({std::string("pasted name of \"") + n.name + "\"", expect(got == n.pasted, "got \"" + got + "\"")});
  }
}

inline void add_connection_end_outcomes(std::vector<EditingOutcome>& out) {
  std::string failure;
  open_fixture(kReferencesScene, "references");
  // The count with no marker at the rope's end, to which the later steps must return or add
  // exactly one.
  const std::size_t bodies = the_lab().scene.bodies.size();
  // The rope's end on the ground lifted into the air: a new marker holds it.
  if (edit(R"({"moveJointEnd":{"index":5,"end":1,"at":[-5,-3]}})") != 0) failure = result_text();
  // Stays valid through the edits below, because the scene is a member of the shared lab;
  // references to its joints are taken anew after each edit.
  const SceneModel& s = the_lab().scene;
  if (failure.empty()) {
    // The rope hangs from (−5, 2.6) and its end moves to (−5, −3), so the length grows from 2.6 to
    // 5.6.
    const JointModel& rope = s.joints[5];
    failure = expect(s.bodies.size() == bodies + 1 && rope.bodyB == s.bodies.back().id &&
                         s.bodies.back().name == "Pivot" && std::fabs(*rope.restLength - 5.6) < 1e-5,
                     "a marker at the end, the rope as long as its ends are apart");
  }
  // Onto the crate: the marker goes, the end snaps to the crate's corner.
  if (failure.empty() && edit(R"({"moveJointEnd":{"index":5,"end":1,"at":[-0.47,1.02]}})") != 0) failure = result_text();
  if (failure.empty()) {
    // The crate's upper left corner is at (−0.5, 1), close to the requested point. From (−5, 2.6)
    // that is about 4.78, less than 5.6: the rope goes slack and keeps its length, where a taut
    // one would have grown.
    const JointModel& rope = s.joints[5];
    failure = expect(s.bodies.size() == bodies && rope.bodyB == "Crate" && rope.anchorB.x == -0.5f && rope.anchorB.y == 1 &&
                         std::fabs(*rope.restLength - 5.6) < 1e-5,
                     "on the crate's corner, the marker gone, the rope no shorter");
  }
  // Onto the user's own sensor circle, and off it again: it is no marker and stays.
  if (failure.empty() && edit(R"({"moveJointEnd":{"index":5,"end":1,"at":[-8,6.1]}})") != 0) failure = result_text();
  // The point (−8, 6.1) is 0.1 from the zone's centre and so inside its radius of 0.3.
  if (failure.empty()) failure = expect(s.joints[5].bodyB == "Zone", "the zone takes the end");
  if (failure.empty() && edit(R"({"moveJointEnd":{"index":5,"end":1,"at":[-8,9]}})") != 0) failure = result_text();
  // One body more than at the start: the new marker in the air. Had the zone been taken for a
  // marker, it would have gone when the rope left it.
  if (failure.empty()) failure = expect(has_body(s, "Zone") && s.bodies.size() == bodies + 1, "the zone stays");
  if (failure.empty()) failure = dangling_reference(s);
  out.push_back({"a rope's end moved off a body, onto one and off again", failure});
}

inline void add_start_state_outcomes(std::vector<EditingOutcome>& out) {
  std::string failure;
  open_fixture(kReferencesScene, "references");
  step(the_lab(), 60);
  // A copy, not a reference: the edit below puts the lab back to a start and the vector with it.
  const std::vector<double> state = fill_state(the_lab());
  if (edit(R"({"newStart":true})") != 0) failure = result_text();
  const SceneModel& s = the_lab().scene;
  if (failure.empty()) {
    // The ball is body 2, so its block starts at 6 + 6 · 2 = 18, with x and y at 18 and 19 and the
    // vertical velocity at 22. The document stores floats, so the doubles of the run are narrowed
    // before the exact comparison.
    const BodyModel& ball = s.bodies[2];
    failure = expect(ball.transform.position.x == float(state[6 + 12]) && ball.transform.position.y == float(state[6 + 13]) &&
                         ball.velocity.y == float(state[6 + 16]),
                     "the ball starts where and as the run had it");
  }
  // The first number of the state vector is the time.
  if (failure.empty()) failure = expect(fill_state(the_lab())[0] == 0, "the clock is back at 0");
  // Three numbers cannot hold the six leading values, let alone the bodies, so the request has to
  // be refused with 1.
  if (failure.empty() && edit(R"({"startState":[1,2,3]})") != 1) failure = "a short vector is refused";
  out.push_back({"the present state becomes the start", failure});
}

// The set-up problems that lab_setup_issues hands out follow each installed
// edit, and a refused edit leaves them as they were.
inline void add_setup_issue_outcomes(std::vector<EditingOutcome>& out) {
  std::string failure;
  open_fixture(kReferencesScene, "references");
  // Asks the lab again on every use, so each check sees the problems as they stand after the
  // latest edit.
  auto issues = [] { return *parse_json(setup_issues(the_lab())); };
  // Needs the same kind and exactly the same list of bodies in the same order: {1, 2} does not
  // match a problem listed as {2, 1}.
  auto has = [&](const char* kind, const std::vector<int>& bodies) {
    for (const Json& i : issues()) {
      if (i.value("kind", "") == kind && i.value("bodies", std::vector<int>{}) == bodies) return true;
    }
    return false;
  };
  failure = expect(!has("overlap", {1, 2}) && !has("rod", {4, 5}), "the fixture starts without these problems");
  // At x = 0.7 the ball of radius 0.5 reaches left to 0.2, while the crate's right side is at 0.5.
  if (failure.empty() && edit(R"({"move":{"body":2,"x":0.7,"y":0.5}})") != 0) failure = result_text();
  if (failure.empty()) failure = expect(has("overlap", {1, 2}), "the ball moved into the crate overlaps it");
  // Kept as text, to show after the refused move that not even the order or wording of the
  // problems has changed.
  const std::string overlapping = setup_issues(the_lab());
  if (failure.empty() && edit(R"({"move":{"body":77,"x":0,"y":0}})") != 1) failure = "a move of no body is refused";
  if (failure.empty()) failure = expect(setup_issues(the_lab()) == overlapping, "a refusal keeps the problems");
  // The rod's ends are at y = 4 and y = 2.25, so 1.75 apart; a length of 3 cannot fit without
  // moving something.
  if (failure.empty() && edit(R"({"updateJoint":{"index":1,"length":3}})") != 0) failure = result_text();
  if (failure.empty()) {
    failure = expect(has("rod", {4, 5}) && has("overlap", {1, 2}), "a rod longer than its ends are apart, beside the overlap");
  }
  // Back at its old place the ball is clear of the crate. The rod's problem must outlast this
  // edit, which has nothing to do with it.
  if (failure.empty() && edit(R"({"move":{"body":2,"x":3,"y":0.5}})") != 0) failure = result_text();
  if (failure.empty()) failure = expect(!has("overlap", {1, 2}) && has("rod", {4, 5}), "moved apart, the overlap is gone");
  out.push_back({"set-up problems after each edit", failure});
}

// Numbers drawn from a fixed seed (splitmix64), the same on both builds.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  // Steps the state by a constant and scrambles a copy of it. The arithmetic relies on unsigned
  // numbers wrapping at 64 bits, which C++ defines.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n − 1; n must be above 0, as the remainder of a division by 0 is undefined.
  int below(int n) { return int(next() % std::uint64_t(n)); }
  // Keeps the upper 53 bits, as many as a double holds exactly, and scales them by 2^−53, so the
  // value is at least 0 and below 1.
  double unit() { return double(next() >> 11) * 0x1.0p-53; }
  // Mostly ordinary numbers, sometimes the edges: 0, negatives, huge, tiny.
  std::string number() {
    // Five of the twenty draws are edge values; the other fifteen lie from −4 up to 4, about where
    // the fixture's bodies are.
    switch (below(20)) {
      case 0: return "0";
      case 1: return "-1";
      case 2: return "1e30";
      case 3: return "1e-30";
      case 4: return "3e12";
      default: return format(unit() * 8 - 4);
    }
  }
  // Goes from −1 to n + 1, so some requests miss on purpose: with 9 bodies, three of the twelve
  // possible values (−1, 9 and 10) name none.
  std::string index(std::size_t n) { return std::to_string(below(int(n) + 3) - 1); }
  std::string point() { return "[" + number() + "," + number() + "]"; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    // The list must not be empty. The answer refers into the list, so with a temporary list it has
    // to be used or copied within the same statement, as the requests below do.
    return items[std::size_t(below(int(items.size())))];
  }

 private:
  static std::string format(double v) {
    std::string s;
    append_f64(s, v);
    return s;
  }
  std::uint64_t state_;
};

// One random edit request for the scene as it stands.
inline std::string random_edit(Draw& r, const SceneModel& s) {
  const std::size_t b = s.bodies.size(), j = s.joints.size();
  const std::string body = r.index(b), joint = r.index(j);
  // A mix of sound formulas and ones to refuse or work around: "2*" lacks an operand, one is
  // empty, and "Crate.x + k" uses names that the scene may not have at the moment.
  const std::vector<std::string> formulas = {"t", "2*", "sin(t)", "", "Crate.x + k", "t > 1"};
  const std::string formula = json_string(r.pick(formulas));
  // Removals give way to pastes in a scene with few bodies left; edits
  // that add bodies stay out of a crowded one.
  std::size_t pieces = 0;
  // A rough measure of how much geometry the scene holds: one per vertex, and eight for each part
  // of a body made of several. Cuts and unions can raise it while the number of bodies stays low.
  for (const BodyModel& body : s.bodies) pieces += body.shape.vertices.size() + (body.parts ? body.parts->size() * 8 : 0);
  const bool crowded = b > 30 || s.forces.size() + s.points.size() > 80 || pieces > 200;
  // Kinds 0 to 29 are open to any scene and 30 to 42 only to an uncrowded one. A new kind has to
  // go on the right side of 30, and the 43 has to stay one above the last kind.
  int kind = r.below(crowded ? 30 : 43);
  // Kind 42 is the paste, handled by the default branch. It stands in for both removals while
  // fewer than six bodies are left, so the sequence does not run out of things to edit.
  if ((kind == 2 || kind == 28) && b < 6) kind = 42;
  // Labels and rulers are not counted as crowding above, so past 20 of them the two kinds that add
  // one turn into a move.
  if ((kind == 24 || kind == 27) && s.annotations.size() + s.rulers.size() > 20) kind = 0;
  switch (kind) {
    case 0: return "{\"move\":{\"body\":" + body + ",\"x\":" + r.number() + ",\"y\":" + r.number() + ",\"angle\":" + r.number() + "}}";
    case 1: return "{\"move\":{\"body\":" + body + ",\"x\":" + r.number() + ",\"y\":" + r.number() + "},\"snap\":0.3,\"grid\":" + r.point() + "}";
    case 2: return "{\"remove\":" + body + "}";
    case 3: return "{\"removeJoint\":" + joint + "}";
    case 4: return "{\"moveBodies\":{\"bodies\":[" + body + "," + r.index(b) + "],\"dx\":" + r.number() + "}}";
    case 5: return "{\"order\":{\"body\":" + body + ",\"front\":" + (r.below(2) ? "true" : "false") + "}}";
    case 6: return "{\"bodyColor\":{\"body\":" + body + ",\"color\":\"" + r.pick(std::vector<std::string>{"#12AB9F", "red"}) + "\"}}";
    case 7: return "{\"roundCorners\":{\"body\":" + body + ",\"radius\":" + r.number() + "}}";
    case 8: return "{\"polygon\":{\"body\":" + body + ",\"vertices\":[" + r.point() + "," + r.point() + "," + r.point() + "]}}";
    case 9: return "{\"makePolygon\":" + body + "}";
    case 10: return "{\"wedge\":{\"body\":" + body + ",\"angle\":" + r.number() + ",\"smoothFoot\":" + r.number() + "}}";
    case 11: return "{\"addForce\":{\"body\":" + body + ",\"point\":" + r.point() + "}}";
    case 12: return "{\"updateForce\":{\"index\":" + r.index(s.forces.size()) + ",\"x\":" + formula + "}}";
    case 13: return "{\"addVariable\":{\"name\":\"" + r.pick(std::vector<std::string>{"k", "a1", "2b", "t"}) + "\",\"value\":" + r.number() + ",\"control\":\"Slider\"}}";
    case 14: return "{\"removeVariable\":" + r.index(s.variables.size()) + "}";
    case 15: return "{\"addPoint\":{\"body\":" + body + ",\"at\":" + r.point() + "}}";
    case 16: return "{\"world\":{\"gravity\":" + r.point() + ",\"stopCondition\":" + formula + ",\"maxDuration\":" + r.number() + "}}";
    case 17: return "{\"contactPair\":{\"a\":" + body + ",\"b\":" + r.index(b) + ",\"friction\":" + r.number() + "}}";
    case 18: return "{\"updateJoint\":{\"index\":" + joint + ",\"length\":" + r.number() + ",\"stiffness\":" + r.number() + "}}";
    case 19: return "{\"updateJoint\":{\"index\":" + joint + ",\"slotRadius\":" + r.number() + ",\"motorFormula\":" + formula + "}}";
    // A connection has the ends 0 and 1; the draw can also give 2, an end that does not exist.
    case 20: return "{\"moveJointEnd\":{\"index\":" + joint + ",\"end\":" + std::to_string(r.below(3)) + ",\"at\":" + r.point() + "}}";
    case 21: return "{\"bodyPhysics\":{\"body\":" + body + ",\"impact\":\"" + r.pick(std::vector<std::string>{"pass", "stick", "none", "x"}) + "\",\"switchOn\":\"driving_force\",\"driveAtNaturalFrequency\":true}}";
    case 22: return "{\"bodyExtras\":{\"body\":" + body + ",\"charge\":" + r.number() + ",\"removeCondition\":" + formula + "}}";
    case 23: return "{\"massProperties\":{\"body\":" + body + ",\"inertia\":" + r.number() + ",\"center\":" + r.point() + "}}";
    case 24: return "{\"addLabel\":{\"text\":\"x\",\"at\":" + r.point() + "}}";
    case 25: return "{\"addJointMeter\":" + joint + "}";
    case 26: return "{\"addJointControl\":" + joint + "}";
    case 27: return "{\"measureAlong\":" + body + "}";
    case 28: return "{\"removeBodies\":[" + body + "," + r.index(b) + "]}";
    case 29: return "{\"bodyVectors\":{\"body\":" + body + ",\"vectors\":[\"path\"]}}";
    // Edits that add bodies, left out of a crowded scene.
    case 30: return "{\"join\":" + body + "}";
    case 31: return "{\"split\":" + body + "}";
    case 32: return "{\"moveJointEnd\":{\"index\":" + joint + ",\"end\":" + std::to_string(r.below(2)) + ",\"at\":" + r.point() + ",\"tolerance\":0.5}}";
    case 33: return "{\"loose\":{\"type\":\"" + r.pick(std::vector<std::string>{"spring", "rope", "rod", "damper", "pin"}) + "\",\"from\":" + r.point() + ",\"to\":" + r.point() + ",\"tolerance\":1}}";
    case 34: return "{\"add\":{\"name\":\"B" + std::to_string(r.below(30)) + "\",\"shape\":\"" + r.pick(std::vector<std::string>{"circle", "box", "slope", "capsule", "ball"}) + "\",\"x\":" + r.number() + ",\"y\":" + r.number() + "},\"snap\":0.5}";
    case 35: return "{\"drawn\":{\"from\":" + r.point() + ",\"to\":" + r.point() + ",\"tool\":" + std::to_string(r.below(8)) + "}}";
    case 36: {
      // Names are picked from the bodies present, and an empty scene gets two made-up ones, since
      // pick needs a list with something in it.
      const std::string a = b ? json_string(r.pick(s.bodies).name) : "\"x\"", c = b ? json_string(r.pick(s.bodies).name) : "\"y\"";
      return "{\"connect\":{\"type\":\"" + r.pick(std::vector<std::string>{"spring", "rope", "rod", "pin", "chain", "pulley"}) + "\",\"bodyA\":" + a + ",\"bodyB\":" + c + "},\"connectTolerance\":0.2}";
    }
    case 37: return "{\"cut\":{\"from\":" + r.point() + ",\"to\":" + r.point() + "}}";
    case 38: return "{\"combine\":{\"op\":\"" + r.pick(std::vector<std::string>{"union", "difference", "intersection"}) + "\",\"bodies\":[" + body + "," + r.index(b) + "]}}";
    case 39: return "{\"mirror\":{\"bodies\":[" + body + "],\"a\":" + r.point() + ",\"b\":" + r.point() + "}}";
    case 40: return "{\"gears\":{\"bodyA\":" + body + ",\"bodyB\":" + r.index(b) + "}}";
    case 41: return "{\"mechanism\":{\"type\":\"" + r.pick(std::vector<std::string>{"motor", "slot", "weld", "wheel"}) + "\",\"body\":" + body + ",\"other\":" + r.index(b) + "}}";
    default: {
      // The status is not looked at: whatever text the lab's result then holds is pasted, so a
      // failed copy becomes a trial of paste with a poor clipboard.
      copy_selection(the_lab(), "[" + body + "," + r.index(b) + "]");
      const std::string clipboard = result_text();
      return JsonObject().raw("paste", JsonObject().text("clipboard", clipboard).raw("offset", r.number()).str()).str();
    }
  }
}

inline void add_random_sequence_outcome(std::vector<EditingOutcome>& out, int edits) {
  std::string failure;
  open_fixture(kReferencesScene, "references");
  // Fresh ids are drawn from a fixed seed too; they are part of the document, so without this its
  // text would differ from run to run.
  seed_unique_ids(20261219);
  Draw r(20261219);
  int applied = 0;
  // Each edit's document is the next one's start. (The run is not stepped:
  // random extreme charges and gravities make ticks slow, and the refusals'
  // table tries its edits on a run under way.)
  std::string after = document_text();
  // Ends at the first failure, whose message carries the edit's number and the start of its
  // request.
  for (int i = 0; i < edits && failure.empty(); ++i) {
    const std::string request = random_edit(r, the_lab().scene);
    // Moving leaves after unspecified, which is fine because it is filled again right behind the
    // edit and before anything reads it.
    const std::string before = std::move(after);
    const std::size_t stateSize = fill_state(the_lab()).size();
    const int status = edit(request);
    after = document_text();
    const std::string at = "edit " + std::to_string(i) + " " + request.substr(0, 160) + ": ";
    if (status == 0) {
      ++applied;
      // Encoding the decoded scene must give the same text again, so nothing is lost, reordered or
      // rounded when a scene is saved and opened.
      Result<SceneModel> again = decode_scene_document(after);
      if (!again) {
        failure = at + "the document does not read back: " + again.error();
      } else if (encode_scene(*again) != after) {
        failure = at + "the document does not round-trip unchanged";
      } else if (!the_lab().adapter || !the_lab().adapter->world) {
        // An edit that was accepted must also have been built into a world that can run, not just
        // written to the document.
        failure = at + "the installed scene has no world";
      } else if (std::string d = dangling_reference(the_lab().scene); !d.empty()) {
        failure = at + "a dangling reference: " + d;
      }
    } else if (status == 1) {
      // After a refusal the document must be the same to the letter, and the state vector as long
      // as before, so the installed world has not been swapped for one with other contents.
      if (after != before || fill_state(the_lab()).size() != stateSize) failure = at + "a refusal changed the scene";
    } else {
      // Just 0 and 1 are answers to a request; any other status counts as a failure, however odd
      // the request was.
      failure = at + "status " + std::to_string(status);
    }
  }
  // Refusals check little, so a sequence made up mostly of them would pass without proving much.
  // Of 2000 edits at least 400 must have been installed.
  if (failure.empty() && applied < edits / 5) failure = "only " + std::to_string(applied) + " edits were applied";
  out.push_back({"a fixed-seed sequence of " + std::to_string(edits) + " random edits", failure});
}

// The groups share the lab but open their own scenes, so a failure in one does not spoil the next.
// Afterwards the lab holds whatever the random edits left in it.
inline std::vector<EditingOutcome> run_editing_cases() {
  std::vector<EditingOutcome> out;
  add_removal_outcomes(out);
  add_clipboard_outcomes(out);
  add_connection_end_outcomes(out);
  add_start_state_outcomes(out);
  add_setup_issue_outcomes(out);
  add_random_sequence_outcome(out, 2000);
  return out;
}

}  // namespace lab::test
