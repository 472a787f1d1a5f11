// The drawing and snapping tables (data/drawing/<export>.json), one per
// export, called through the exports as the page calls them. The same
// tables run on the wasm build (tests/wasm/drawing_tables.test.mjs).
//
// A case opens its "scene" (from data/drawing/scenes.json; empty when none),
// makes the "before" calls, then the "call" ([export, arguments…]; "nan",
// "inf" and "-inf" stand for those numbers) and checks what it "returns",
// its JSON "result" (null: the text "null"; numbers within "close",
// default 1e-5 of their size; {"$count": n}: an array of n elements), its
// "numbers" result, or that the result was left "untouched".
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lab/exports/drawing_exports.h"
#include "lab/exports/export.h"
#include "core/json/parse.h"
#include "lab/lab.h"
#include "test_files.h"

// The scene exports these need (scene_exports.cpp).
extern "C" {
// Declared by hand, so the types here must be kept equal to the definitions: names with C linkage
// carry no parameter types, and the linker would not notice a difference.
std::int32_t lab_new_scene();
void lab_scene_json();
std::int32_t lab_open_scene(lab_addr text, std::int32_t length);
}

namespace lab {
namespace {

using Args = std::vector<double>;
using Call = std::function<std::int32_t(const Args&)>;

// A table may give "nan" or "inf" only for arguments that go through f: converting such a value to
// an integer is undefined in C++.
std::int32_t i(double v) { return static_cast<std::int32_t>(v); }
float f(double v) { return static_cast<float>(v); }

// Void exports answer 0; their tables give no "returns".
const std::map<std::string, Call>& exports() {
  // Built once, on the first call. Each entry turns the table's doubles into the export's own
  // argument types by position, so a table's call has to list every argument that its entry reads.
  static const std::map<std::string, Call> all = {
      {"lab_shape_options", [](const Args& a) { return lab_shape_options(i(a[0]), f(a[1])), 0; }},
      {"lab_drawn_shape", [](const Args& a) { return lab_drawn_shape(i(a[0]), f(a[1]), f(a[2]), f(a[3]), f(a[4])), 0; }},
      {"lab_wedge_corner", [](const Args& a) { return lab_wedge_corner(i(a[0]), i(a[1]), f(a[2]), f(a[3])); }},
      {"lab_snapped_velocity", [](const Args& a) { return lab_snapped_velocity(f(a[0]), f(a[1])); }},
      {"lab_made", [](const Args&) { return lab_made(); }},
      {"lab_drawing_snap", [](const Args& a) { return lab_drawing_snap(f(a[0]), f(a[1]), f(a[2])); }},
      {"lab_grid_snap",
       [](const Args& a) { return lab_grid_snap(i(a[0]), f(a[1]), f(a[2]), f(a[3]), f(a[4]), f(a[5])); }},
      {"lab_snap_body", [](const Args& a) { return lab_snap_body(i(a[0]), f(a[1]), f(a[2]), f(a[3]), f(a[4])); }},
      {"lab_snapped_anchor", [](const Args& a) { return lab_snapped_anchor(i(a[0]), f(a[1]), f(a[2]), f(a[3])); }},
      {"lab_end_target", [](const Args& a) { return lab_end_target(i(a[0]), i(a[1]), f(a[2]), f(a[3]), f(a[4])); }},
      {"lab_loose_ends", [](const Args& a) { return lab_loose_ends(f(a[0]), f(a[1]), f(a[2]), f(a[3]), f(a[4])); }},
      {"lab_carried_links", [](const Args& a) { return lab_carried_links(i(a[0]), f(a[1]), f(a[2]), f(a[3])); }},
  };
  return all;
}

// A table that cannot be parsed is reported and becomes an empty object, which then fails the
// check for "cases".
Json read_table(const std::string& name) {
  Result<Json> j = parse_json(test::read_data("drawing/" + name + ".json"));
  EXPECT_TRUE(j.ok()) << name << ": " << j.error();
  return j.ok() ? *j : Json::object();
}

std::string result_text() {
  const std::vector<std::uint8_t>& r = the_lab().result;
  return std::string(r.begin(), r.end());
}

double number(const Json& v) {
  // JSON has no notation for non-finite numbers, hence the three words below.
  if (v.is_number()) return v.get<double>();
  if (v == "nan") return std::nan("");
  if (v == "inf") return INFINITY;
  if (v == "-inf") return -INFINITY;
  ADD_FAILURE() << "not an argument: " << v.dump();
  return 0;
}

std::int32_t call(const Json& c) {
  // The first element names the export and the rest are its arguments. An unknown name is recorded
  // as a failure and answers 0, and the case goes on.
  const auto it = exports().find(c[0].get<std::string>());
  if (it == exports().end()) {
    ADD_FAILURE() << "no such export: " << c[0].dump();
    return 0;
  }
  Args args;
  for (std::size_t k = 1; k < c.size(); ++k) args.push_back(number(c[k]));
  return it->second(args);
}

Json body(const Json& b) {
  // Fixtures give only what matters to them. These defaults fill in the other members of a body,
  // and the name doubles as the id so that joints can refer to bodies by name.
  const Json grey = {{"red", 0.5}, {"green", 0.5}, {"blue", 0.5}, {"alpha", 1}};
  Json out = {{"id", b["name"]},
              {"type", 2},
              {"transform", {{"position", {{"x", b.value("x", 0.0)}, {"y", b.value("y", 0.0)}}}, {"angle", b.value("angle", 0.0)}}},
              {"material", {{"density", 1}, {"friction", 0.3}, {"restitution", 0}}},
              {"style", {{"fillColor", grey}, {"strokeColor", grey}, {"strokeWidth", 1}}},
              {"isSensor", false}, {"fixedRotation", false}, {"gravityScale", 1}, {"linearDamping", 0},
              {"angularDamping", 0}, {"isAwake", true}, {"allowSleep", true}, {"velocity", {{"x", 0}, {"y", 0}}},
              {"angularVelocity", 0}};
  // Position and angle are already folded into the transform. Any other member replaces the
  // default whole: a fixture with a "material" has to give all of its values, not just the changed
  // one.
  for (const auto& [key, value] : b.items()) {
    if (key != "x" && key != "y" && key != "angle") out[key] = value;
  }
  return out;
}

Json joint(const Json& j) {
  // The short form writes an anchor as a pair, [3, 0], where the document has an object with x and
  // y.
  Json out = j;
  out["id"] = j["name"];
  for (const char* key : {"anchorA", "anchorB"}) out[key] = {{"x", j[key][0]}, {"y", j[key][1]}};
  return out;
}

// The scene document of a fixture: a new scene with its bodies, joints and view settings.
std::string scene_document(const Json& scenes, const std::string& name) {
  // Starting from the document of a new scene supplies every member that the fixtures do not
  // mention.
  lab_new_scene();
  lab_scene_json();
  Json doc = *parse_json(result_text());
  const Json* fixture = &scenes[name];
  // A fixture with "from" borrows the bodies and joints of another one and changes only view
  // settings. They must be merged before the pointer moves on to the borrowed fixture, whose own
  // view settings are not read.
  if (fixture->contains("from")) {
    doc["viewSettings"].merge_patch((*fixture)["viewSettings"]);
    fixture = &scenes[(*fixture)["from"].get<std::string>()];
  }
  doc["bodies"] = Json::array();
  for (const Json& b : fixture->value("bodies", Json::array())) doc["bodies"].push_back(body(b));
  doc["joints"] = Json::array();
  for (const Json& j : fixture->value("joints", Json::array())) doc["joints"].push_back(joint(j));
  return doc.dump();
}

// Empty when `got` matches `want`; otherwise where it differs.
std::string mismatch(const Json& want, const Json& got, double close, const std::string& path = "") {
  // Has to come before the general object comparison, which would look for a member called
  // "$count" in the answer.
  if (want.is_object() && want.contains("$count")) {
    if (got.is_array() && got.size() == want["$count"].get<std::size_t>()) return "";
    return path + ": expected an array of " + want["$count"].dump() + ", got " + got.dump().substr(0, 200);
  }
  if (want.is_number() && got.is_number()) {
    const double w = want.get<double>(), g = got.get<double>();
    // The tolerance is relative for large values and absolute below 1: with 1e-5, a wanted 200 may
    // be off by 0.002 and a wanted 0.01 by 0.00001. A NaN answer fails, since its comparison is
    // false.
    if (std::fabs(w - g) <= close * std::max(1.0, std::fabs(w))) return "";
    return path + ": expected " + want.dump() + ", got " + got.dump();
  }
  if (want.is_array() && got.is_array() && want.size() == got.size()) {
    for (std::size_t k = 0; k < want.size(); ++k) {
      if (std::string m = mismatch(want[k], got[k], close, path + "[" + std::to_string(k) + "]"); !m.empty()) return m;
    }
    return "";
  }
  // Equal sizes together with every wanted key being present mean that an extra member in the
  // answer is caught too.
  if (want.is_object() && got.is_object() && want.size() == got.size()) {
    for (const auto& [key, value] : want.items()) {
      if (!got.contains(key)) return path + "." + key + ": missing";
      if (std::string m = mismatch(value, got[key], close, path + "." + key); !m.empty()) return m;
    }
    return "";
  }
  // Reached by strings, booleans and nulls, and also by differing types or sizes, which cannot be
  // equal and so end in the message below.
  if (want == got) return "";
  return path + ": expected " + want.dump() + ", got " + got.dump().substr(0, 200);
}

// An ASSERT in here returns from this function only, so the table's remaining cases still run.
void run_case(const Json& scenes, const Json& c) {
  const std::string doc = scene_document(scenes, c.value("scene", "empty"));
  ASSERT_EQ(lab_open_scene(reinterpret_cast<lab_addr>(doc.data()), std::int32_t(doc.size())), 0) << result_text();
  for (const Json& before : c.value("before", Json::array())) call(before);
  // Copied after the "before" calls, so "untouched" judges the case's own call alone.
  const std::vector<std::uint8_t> earlier = the_lab().result;
  const std::int32_t returned = call(c["call"]);
  if (c.contains("returns")) EXPECT_EQ(returned, c["returns"].get<int>());
  if (c.value("untouched", false)) EXPECT_EQ(the_lab().result, earlier) << "the result was replaced";
  if (c.contains("result")) {
    if (c["result"].is_null()) {
      EXPECT_EQ(result_text(), "null");
    } else {
      Result<Json> got = parse_json(result_text());
      ASSERT_TRUE(got.ok()) << result_text();
      EXPECT_EQ(mismatch(c["result"], *got, c.value("close", 1e-5)), "");
    }
  }
  if (c.contains("numbers")) {
    const std::vector<std::uint8_t>& r = the_lab().result;
    std::vector<double> values(r.size() / sizeof(double));
    // The result holds the doubles as raw bytes with no promised alignment, so they are copied
    // out; an empty result is skipped.
    if (!values.empty()) std::memcpy(values.data(), r.data(), values.size() * sizeof(double));
    EXPECT_EQ(mismatch(c["numbers"], Json(values), c.value("close", 1e-5)), "");
  }
}

// The parameter is an export's name, which is also the name of its table file.
class DrawingTable : public ::testing::TestWithParam<const char*> {};

TEST_P(DrawingTable, EveryCaseHolds) {
  const Json scenes = read_table("scenes");
  const Json table = read_table(GetParam());
  ASSERT_TRUE(table.contains("cases"));
  for (const Json& c : table["cases"]) {
    SCOPED_TRACE(c.value("name", "?"));
    run_case(scenes, c);
  }
}

// A table runs only if it is listed here. The name doubles as the test's suffix, which GoogleTest
// limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Exports, DrawingTable,
                         ::testing::Values("lab_drawn_shape", "lab_shape_options", "lab_wedge_corner",
                                           "lab_snapped_velocity", "lab_made", "lab_drawing_snap", "lab_grid_snap",
                                           "lab_snap_body", "lab_snapped_anchor", "lab_end_target", "lab_loose_ends",
                                           "lab_carried_links"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace lab
