// The scene-building tools' answers, exactly, from the case table that the
// wasm build runs too; a refused call leaves the scene's document as it was.
// Then the textbook scenes, built only through the tools, run and read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/json/parse.h"
#include "core/scene/document.h"
#include "lab/apply_scene.h"
#include "lab/assistant_call.h"
#include "lab/lab_clock.h"

namespace lab {
namespace {

// An unopenable path yields an empty string rather than an error, so a missing table first shows
// up when its text fails to parse.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string data(const std::string& name) {
  return read_file(std::string(LAB_ENGINE_DIR) + "/authoring/assistant/tests/data/" + name);
}

std::string result_text(const Lab& lab) { return std::string(lab.result.begin(), lab.result.end()); }

// A call given as a JSON string goes through unchanged, which lets the table hold text that is not
// valid JSON; anything else is sent as its dump.
std::string call_text(const Json& call) { return call.is_string() ? call.get<std::string>() : call.dump(); }

TEST(BuildingCases, AnswerAsTheTableSays) {
  auto cases = parse_json(data("building_cases.json"));
  ASSERT_TRUE(cases.ok()) << cases.error();
  ASSERT_FALSE(cases->empty());
  for (const Json& c : *cases) {
    SCOPED_TRACE(c["name"].get<std::string>());
    Lab lab;
    lab.scene = untitled_scene();
    const std::string scene = c["scene"].get<std::string>();
    if (scene == "new") {
      ASSERT_EQ(apply_new_scene(lab), kApplied);
    } else {
      ASSERT_EQ(open_scene(lab, data(scene)), kApplied) << result_text(lab);
    }
    // Set-up calls must succeed, or the case would test something else; a failure here ends the
    // whole test, not just this case.
    for (const Json& setup : c["setup"]) ASSERT_EQ(run_assistant_call(lab, call_text(setup)), 0) << result_text(lab);
    // Stepping after the set-up lets a case make its call in the middle of a run.
    step(lab, c["ticks"].get<int>());
    // Taken after the set-up and the ticks, so a difference later can only come from the call
    // itself.
    const std::string before = encode_scene(lab.scene);
    const int status = run_assistant_call(lab, call_text(c["call"]));
    ASSERT_EQ(status, c["status"].get<int>()) << result_text(lab);
    std::string text = result_text(lab);
    if (status == 0) {
      auto answer = parse_json(text);
      ASSERT_TRUE(answer.ok() && answer->is_object()) << text;
      EXPECT_TRUE(answer->contains("scene"));
      // Checks both directions: a "kept" that the case does not list fails just as a missing one
      // does.
      EXPECT_EQ(answer->contains("kept"), c.contains("kept"));
      text = (*answer)["text"].get<std::string>();
    } else {
      EXPECT_EQ(encode_scene(lab.scene), before);
    }
    EXPECT_EQ(text, c["text"].get<std::string>());
  }
}

// Picks one figure from the state vector: 6 leading numbers, then 6 per body, with x, y, vx and vy
// at offsets 0, 1, 3 and 4. For the third body (index 2) the block starts at 18 and vy is at 22.
double read(Lab& lab, const std::string& body, const std::string& what) {
  std::size_t index = 0;
  while (index < lab.scene.bodies.size() && lab.scene.bodies[index].name != body) ++index;
  const std::vector<double>& state = fill_state(lab);
  const std::size_t at = 6 + 6 * index;
  if (what == "x") return state[at];
  if (what == "y") return state[at + 1];
  if (what == "vx") return state[at + 3];
  return state[at + 4];
}

TEST(TextbookToolScenes, RunToTheirTextbookFiguresAndReadBackUnchanged) {
  auto scenes = parse_json(data("textbook_tool_scenes.json"));
  ASSERT_TRUE(scenes.ok()) << scenes.error();
  for (const Json& s : *scenes) {
    SCOPED_TRACE(s["name"].get<std::string>());
    Lab lab;
    lab.scene = untitled_scene();
    for (const Json& call : s["calls"]) ASSERT_EQ(run_assistant_call(lab, call.dump()), 0) << result_text(lab);
    const std::string built = encode_scene(lab.scene);
    Lab reopened;
    reopened.scene = untitled_scene();
    ASSERT_EQ(open_scene(reopened, built), kApplied);
    EXPECT_EQ(encode_scene(reopened.scene), built);
    for (const Json& check : s["checks"]) {
      // The ticks add up, because the lab is not reset between checks: ticks of 60 and then 30
      // read the scene at 60 and at 90.
      step(lab, check["ticks"].get<int>());
      EXPECT_NEAR(read(lab, check["body"].get<std::string>(), check["read"].get<std::string>()),
                  check["expected"].get<double>(), check["tolerance"].get<double>())
          << check["read"].get<std::string>() << " of " << check["body"].get<std::string>();
    }
  }
}

}  // namespace
}  // namespace lab
