#pragma once
// The scene fixtures and the matching of results shared by the case tables
// that call the exports as the page does (the drawing and editing tables;
// tests/wasm/table_scenes.mjs is the same for the wasm build).
//
// A fixture is written as a new scene's members: a body as its name (also
// its id), shape, x, y, angle (radians), type (2 moving unless given) and
// any other document member; a joint as its name (also its id), type, the
// names of its bodies and its anchors as [x, y]; any other member of the
// scene as the document has it. A fixture with "from" is that scene with
// its "viewSettings" merged in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/json/parse.h"
#include "lab/exports/export.h"
#include "lab/lab.h"

// The scene exports (scene_exports.cpp).
extern "C" {
std::int32_t lab_new_scene();
void lab_scene_json();
std::int32_t lab_open_scene(lab_addr text, std::int32_t length);
}

namespace lab::test {

inline std::string result_text() {
  const std::vector<std::uint8_t>& r = the_lab().result;
  return std::string(r.begin(), r.end());
}

inline Json table_body(const Json& b) {
  const Json grey = {{"red", 0.5}, {"green", 0.5}, {"blue", 0.5}, {"alpha", 1}};
  Json out = {{"id", b["name"]},
              {"type", 2},
              {"transform", {{"position", {{"x", b.value("x", 0.0)}, {"y", b.value("y", 0.0)}}}, {"angle", b.value("angle", 0.0)}}},
              {"material", {{"density", 1}, {"friction", 0.3}, {"restitution", 0}}},
              {"style", {{"fillColor", grey}, {"strokeColor", grey}, {"strokeWidth", 1}}},
              {"isSensor", false}, {"fixedRotation", false}, {"gravityScale", 1}, {"linearDamping", 0},
              {"angularDamping", 0}, {"isAwake", true}, {"allowSleep", true}, {"velocity", {{"x", 0}, {"y", 0}}},
              {"angularVelocity", 0}};
  for (const auto& [key, value] : b.items()) {
    if (key != "x" && key != "y" && key != "angle") out[key] = value;
  }
  return out;
}

inline Json table_joint(const Json& j) {
  Json out = j;
  out["id"] = j["name"];
  for (const char* key : {"anchorA", "anchorB"}) out[key] = {{"x", j[key][0]}, {"y", j[key][1]}};
  return out;
}

// The scene document of fixture `name`.
inline std::string table_scene_document(const Json& scenes, const std::string& name) {
  lab_new_scene();
  lab_scene_json();
  Json doc = *parse_json(result_text());
  const Json* fixture = &scenes[name];
  if (fixture->contains("from")) {
    doc["viewSettings"].merge_patch((*fixture)["viewSettings"]);
    fixture = &scenes[(*fixture)["from"].get<std::string>()];
  }
  for (const auto& [key, value] : fixture->items()) {
    if (key == "bodies" || key == "joints") continue;
    if (key == "viewSettings" || key == "worldSettings") {
      doc[key].merge_patch(value);
    } else {
      doc[key] = value;
    }
  }
  doc["bodies"] = Json::array();
  for (const Json& b : fixture->value("bodies", Json::array())) doc["bodies"].push_back(table_body(b));
  doc["joints"] = Json::array();
  for (const Json& j : fixture->value("joints", Json::array())) doc["joints"].push_back(table_joint(j));
  return doc.dump();
}

// Empty when `got` matches `want`; otherwise where it differs. Numbers
// match within `close` of their size; {"$count": n} matches an array of n
// elements.
inline std::string json_mismatch(const Json& want, const Json& got, double close, const std::string& path = "") {
  if (want.is_object() && want.contains("$count")) {
    if (got.is_array() && got.size() == want["$count"].get<std::size_t>()) return "";
    return path + ": expected an array of " + want["$count"].dump() + ", got " + got.dump().substr(0, 200);
  }
  if (want.is_number() && got.is_number()) {
    const double w = want.get<double>(), g = got.get<double>();
    if (std::fabs(w - g) <= close * std::max(1.0, std::fabs(w))) return "";
    return path + ": expected " + want.dump() + ", got " + got.dump();
  }
  if (want.is_array() && got.is_array() && want.size() == got.size()) {
    for (std::size_t k = 0; k < want.size(); ++k) {
      if (std::string m = json_mismatch(want[k], got[k], close, path + "[" + std::to_string(k) + "]"); !m.empty())
        return m;
    }
    return "";
  }
  if (want.is_object() && got.is_object() && want.size() == got.size()) {
    for (const auto& [key, value] : want.items()) {
      if (!got.contains(key)) return path + "." + key + ": missing";
      if (std::string m = json_mismatch(value, got[key], close, path + "." + key); !m.empty()) return m;
    }
    return "";
  }
  if (want == got) return "";
  return path + ": expected " + want.dump() + ", got " + got.dump().substr(0, 200);
}

}  // namespace lab::test
