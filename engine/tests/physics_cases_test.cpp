// The textbook cases of data/physics_cases.json, each opened as a document
// and run tick by tick. The same table runs on the wasm build
// (tests/wasm/physics_cases.test.mjs).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/json/parse.h"
#include "core/scene/document.h"
#include "lab/apply_scene.h"
#include "lab/lab_clock.h"
#include "lab/readouts/arrows.h"
#include "lab/readouts/series.h"
#include "test_files.h"

namespace lab {
namespace {

// A new scene with the case's world settings merged in and its records,
// bodies merged over the table's default body.
std::string scene_text(const Json& table, const Json& c) {
  Json scene = *parse_json(encode_scene(new_scene()));
  if (c.contains("world")) scene["worldSettings"].merge_patch(c["world"]);
  for (const char* list : {"bodies", "joints", "contactPairs", "fieldRegions", "forces"}) {
    if (!c.contains(list)) continue;
    Json records = Json::array();
    for (const Json& r : c[list]) {
      Json record = std::string(list) == "bodies" ? table["body"] : Json::object();
      record.merge_patch(r);
      records.push_back(record);
    }
    scene[list] = records;
  }
  return scene.dump();
}

double body_value(const std::vector<double>& state, int body, const std::string& what) {
  const double* b = &state[std::size_t(6 + 6 * body)];
  if (what == "x") return b[0];
  if (what == "y") return b[1];
  if (what == "angle") return b[2];
  if (what == "vx") return b[3];
  if (what == "vy") return b[4];
  if (what == "omega") return b[5];
  if (what == "speed") return std::hypot(b[3], b[4]);
  ADD_FAILURE() << "no body value " << what;
  return NAN;
}

// The quantity of the body's last sample at or before t.
double quantity_at(const Lab& lab, int body, int quantity, double t) {
  const std::vector<double> series = body_series(lab, body, 0, quantity, 0);
  double value = NAN;
  for (std::size_t i = 1; i + 1 < series.size(); i += 2) {
    if (series[i] <= t + 1e-9) value = series[i + 1];
  }
  return value;
}

// The size of the body's forces of one kind in the arrows, 0 without one.
double arrow(const Lab& lab, int body, const std::string& kind) {
  double size = 0;
  const Json arrows = *parse_json(arrows_json(lab, true));
  for (const Json& a : arrows) {
    if (a["body"] != body) continue;
    for (const Json& f : a["forces"]) {
      if (f["kind"] == kind) size += std::hypot(f["x"].get<double>(), f["y"].get<double>());
    }
  }
  return size;
}

double issues(const Lab& lab, const std::string& kind) {
  double count = 0;
  const Json all = *parse_json(setup_issues(lab));
  for (const Json& issue : all) count += issue["kind"] == kind;
  return count;
}

double read(Lab& lab, const Json& check) {
  const std::string what = check["read"];
  const std::vector<double>& state = fill_state(lab);
  if (what == "issues") return issues(lab, check["kind"]);
  if (what == "broken") {
    const std::size_t at = std::size_t(6 + 6 * state[4] + 4 * check["joint"].get<int>());
    return std::isnan(state[at]) ? 1 : 0;
  }
  const int body = check["body"];
  if (what == "quantity") return quantity_at(lab, body, check["quantity"], state[0]);
  if (what == "arrow") return arrow(lab, body, check["kind"]);
  return body_value(state, body, what);
}

TEST(PhysicsCases, EveryCaseGivesTheTextbookResult) {
  const Json table = *parse_json(test::read_data("physics_cases.json"));
  ASSERT_GT(table["cases"].size(), 1u);
  for (const Json& c : table["cases"]) {
    SCOPED_TRACE(c["name"].get<std::string>());
    Lab lab;
    ASSERT_EQ(open_scene(lab, scene_text(table, c)), kApplied) << std::string(lab.result.begin(), lab.result.end());
    for (const Json& check : c["checks"]) {
      const double t = check["t"];
      while (fill_state(lab)[0] + 1e-9 < t) step(lab, 1);
      EXPECT_NEAR(read(lab, check), check["expected"].get<double>(), check["tolerance"].get<double>())
          << "at t = " << t << ": " << check.dump();
    }
  }
}

}  // namespace
}  // namespace lab
