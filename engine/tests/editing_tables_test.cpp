// The editing tables (data/editing/edits.json and refusals.json), called
// through lab_edit, lab_view_edit and lab_copy as the page calls them. The
// same tables run on the wasm build (tests/wasm/editing_tables.test.mjs).
//
// A case opens its "scene" (data/editing/scenes.json; "workshop" when none),
// applies the "before" edits, runs "steps" ticks (12 for a refusal), then
// calls "call" ("lab_edit" when none) with "request" (JSON; a string is
// passed as the text itself) and checks the "status" it answers (0 when none) and:
//   "message"      the whole result text;
//   "document"     {JSON pointer: value} into lab_scene_json afterwards;
//   "result"       {JSON pointer: value} into the JSON result;
//   "made"         what lab_made lists afterwards;
//   "unchanged"    the scene's JSON, the state vector and the recorded
//                  history stay as they were;
//   "keepsTime"    the clock stays where it was.
// Values match as in table_scenes.h; {"$absent": true} matches a pointer
// that leads nowhere. Every refusal of refusals.json is also "unchanged".
#include <gtest/gtest.h>

#include "lab/exports/drawing_exports.h"
#include "lab/lab_clock.h"
#include "table_scenes.h"
#include "test_files.h"

extern "C" {
std::int32_t lab_edit(lab_addr text, std::int32_t length);
std::int32_t lab_view_edit(lab_addr text, std::int32_t length);
std::int32_t lab_copy(lab_addr text, std::int32_t length);
std::int32_t lab_step(std::int32_t ticks);
}

namespace lab {
namespace {

Json read_table(const std::string& name) {
  Result<Json> j = parse_json(test::read_data("editing/" + name + ".json"));
  EXPECT_TRUE(j.ok()) << name << ": " << j.error();
  return j.ok() ? *j : Json::object();
}

std::int32_t call_text(const std::string& name, const std::string& text) {
  const auto address = reinterpret_cast<lab_addr>(text.data());
  const auto length = std::int32_t(text.size());
  if (name == "lab_view_edit") return lab_view_edit(address, length);
  if (name == "lab_copy") return lab_copy(address, length);
  return lab_edit(address, length);
}

std::string scene_json() {
  lab_scene_json();
  return test::result_text();
}

// Where `got` differs from each {pointer: value} of `want`.
std::string pointer_mismatch(const Json& want, const Json& got) {
  for (const auto& [pointer, value] : want.items()) {
    const Json::json_pointer p(pointer);
    const bool absent = value.is_object() && value.contains("$absent");
    if (!got.contains(p)) {
      if (absent) continue;
      return pointer + ": missing";
    }
    if (absent) return pointer + ": expected nothing, got " + got[p].dump().substr(0, 200);
    if (std::string m = test::json_mismatch(value, got[p], 1e-5, pointer); !m.empty()) return m;
  }
  return "";
}

void run_case(const Json& scenes, const Json& c, bool refusal) {
  const std::string doc = test::table_scene_document(scenes, c.value("scene", "workshop"));
  ASSERT_EQ(lab_open_scene(reinterpret_cast<lab_addr>(doc.data()), std::int32_t(doc.size())), 0) << test::result_text();
  for (const Json& before : c.value("before", Json::array()))
    ASSERT_EQ(call_text("lab_edit", before.dump()), 0) << before.dump() << ": " << test::result_text();
  // A refusal is tried on a run under way, so that a reinstall would show.
  lab_step(c.value("steps", refusal ? 12 : 0));
  const std::string sceneBefore = scene_json();
  const std::vector<double> stateBefore = fill_state(the_lab());
  const Recording& recording = the_lab().recording;
  const std::size_t historyBefore = recording.history.size();
  const std::int64_t framesBefore = recording.recordedFrames;
  const Json& request = c["request"];
  const std::int32_t status =
      call_text(c.value("call", "lab_edit"), request.is_string() ? request.get<std::string>() : request.dump());
  const std::string result = test::result_text();
  EXPECT_EQ(status, c.value("status", refusal ? 1 : 0)) << result.substr(0, 300);
  if (c.contains("message")) EXPECT_EQ(result, c["message"].get<std::string>());
  if (c.contains("result")) {
    Result<Json> got = parse_json(result);
    ASSERT_TRUE(got.ok()) << result.substr(0, 300);
    EXPECT_EQ(pointer_mismatch(c["result"], *got), "");
  }
  if (c.contains("made")) {
    lab_made();
    EXPECT_EQ(test::json_mismatch(c["made"], *parse_json(test::result_text()), 0), "");
  }
  const std::vector<double> stateAfter = fill_state(the_lab());
  if (refusal || c.value("unchanged", false)) {
    EXPECT_EQ(scene_json(), sceneBefore) << "the scene changed";
    EXPECT_EQ(recording.history.size(), historyBefore) << "the history changed";
    EXPECT_EQ(recording.recordedFrames, framesBefore) << "the recording changed";
    ASSERT_EQ(stateAfter.size(), stateBefore.size());
    for (std::size_t i = 0; i < stateAfter.size(); ++i) {
      if (std::isnan(stateBefore[i])) {
        EXPECT_TRUE(std::isnan(stateAfter[i])) << "state[" << i << "]";
      } else {
        EXPECT_EQ(stateAfter[i], stateBefore[i]) << "state[" << i << "]";
      }
    }
  }
  if (c.value("keepsTime", false)) EXPECT_EQ(stateAfter[0], stateBefore[0]);
  if (c.contains("document")) EXPECT_EQ(pointer_mismatch(c["document"], *parse_json(scene_json())), "");
}

class EditingTable : public ::testing::TestWithParam<const char*> {};

TEST_P(EditingTable, EveryCaseHolds) {
  const Json scenes = read_table("scenes");
  const Json table = read_table(GetParam());
  ASSERT_TRUE(table.contains("cases"));
  const bool refusals = std::string(GetParam()) == "refusals";
  for (const Json& c : table["cases"]) {
    SCOPED_TRACE(c.value("name", "?"));
    run_case(scenes, c, refusals);
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, EditingTable, ::testing::Values("edits", "views", "copies", "refusals"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace lab
