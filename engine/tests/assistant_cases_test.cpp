// The assistant's answers, exactly, from the case table that the wasm build
// runs too: each case opens its scene in a lab of its own, runs it some ticks
// and makes one call.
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

std::string read_file(const std::string& path) {
  // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
  // cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string data(const std::string& name) {
  return read_file(std::string(LAB_ENGINE_DIR) + "/authoring/assistant/tests/data/" + name);
}

std::string result_text(const Lab& lab) { return std::string(lab.result.begin(), lab.result.end()); }

TEST(AssistantCases, AnswersAsTheTableSays) {
  auto cases = parse_json(data("assistant_cases.json"));
  ASSERT_TRUE(cases.ok()) << cases.error();
  // With an empty table the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(cases->empty());
  for (const Json& c : *cases) {
    const std::string name = c["name"].get<std::string>();
    SCOPED_TRACE(name);
    Lab lab;
    // A case whose scene is "none" keeps this untitled scene, which is never applied; "new"
    // applies a new one, and other values name a file in the data folder.
    lab.scene = untitled_scene();
    const std::string scene = c["scene"].get<std::string>();
    if (scene == "new") {
      ASSERT_EQ(apply_new_scene(lab), kApplied);
    } else if (scene != "none") {
      ASSERT_EQ(open_scene(lab, data(scene)), kApplied) << result_text(lab);
    }
    step(lab, c["ticks"].get<int>());
    const int status = run_assistant_call(lab, c["call"].get<std::string>());
    ASSERT_EQ(status, c["status"].get<int>()) << result_text(lab);
    std::string text = result_text(lab);
    // A status of 0 comes with a JSON object whose "text" is the answer. Otherwise the result is
    // the message itself and is compared as it stands.
    if (status == 0) {
      auto answer = parse_json(text);
      ASSERT_TRUE(answer.ok() && answer->is_object()) << text;
      EXPECT_FALSE(answer->contains("scene")) << "a reading tool changed the scene";
      text = (*answer)["text"].get<std::string>();
    }
    // "text" must match the whole answer, while "contains" lists parts that must appear somewhere
    // in it. A case may have either, both or neither.
    if (c.contains("text")) EXPECT_EQ(text, c["text"].get<std::string>());
    if (c.contains("contains")) {
      for (const Json& part : c["contains"]) EXPECT_NE(text.find(part.get<std::string>()), std::string::npos) << text;
    }
  }
}

// A reading tool leaves the run where it was: the clock, and the scene.
TEST(AssistantCases, ReadingAndRunningToolsLeaveTheRunAlone) {
  Lab lab;
  lab.scene = untitled_scene();
  ASSERT_EQ(open_scene(lab, data("drop.psim")), kApplied);
  step(lab, 30);
  // Comparing the encoded text covers whatever encode_scene writes, without naming the fields
  // here.
  const std::string before = encode_scene(lab.scene);
  const double clock = lab.snapshot->physicsTime;
  for (const char* call : {R"({"tool":"simulate","arguments":{"seconds":3}})", R"({"tool":"describe_scene"})",
                           R"({"tool":"read_state"})", R"({"tool":"read_gas"})"}) {
    ASSERT_EQ(run_assistant_call(lab, call), 0) << call;
    EXPECT_EQ(lab.snapshot->physicsTime, clock) << call;
    EXPECT_EQ(encode_scene(lab.scene), before) << call;
  }
  EXPECT_EQ(run_assistant_call(lab, R"({"tool":"read_state"})"), 0);
  // 30 ticks at 120 a second are 0.25 s. The 3 s that "simulate" ran must not show in the clock.
  EXPECT_NE(result_text(lab).find("t = 0.25 s (paused)"), std::string::npos) << result_text(lab);
}

// What the scene-changing tools hand back is stored as the outcome says.
TEST(AssistantCommit, ReloadInstallsKeepGoesOnAndABrokenSceneIsRefusedWhole) {
  Lab lab;
  lab.scene = untitled_scene();
  ASSERT_EQ(open_scene(lab, data("drop.psim")), kApplied);
  step(lab, 30);
  const double clock = lab.snapshot->physicsTime;

  SceneModel broken = lab.scene;
  JointModel joint;
  joint.id = "J";
  joint.name = "Rope";
  joint.type = JointType::rope;
  joint.bodyA = broken.bodies[1].id;
  // bodyA is a real body and bodyB is not, so the message expected below must name the second one.
  joint.bodyB = "Missing";
  broken.joints.push_back(joint);
  const std::string before = encode_scene(lab.scene);
  // A refused reload returns 1 with the reason as plain text, and both the scene and the clock
  // must be what they were before the call.
  EXPECT_EQ(commit_tool_answer(lab, {"Connected.", assistant::Outcome::reload, broken}), 1);
  EXPECT_EQ(result_text(lab), "Body not found: Missing");
  EXPECT_EQ(encode_scene(lab.scene), before);
  EXPECT_EQ(lab.snapshot->physicsTime, clock);

  SceneModel kept = lab.scene;
  // A change to the stop condition shows both sides of "keep": the new scene is stored, yet the
  // clock stays at its 30 ticks.
  kept.worldSettings.stopCondition = "t > 9";
  ASSERT_EQ(commit_tool_answer(lab, {"The run goes on.", assistant::Outcome::keep, kept}), 0);
  auto answer = parse_json(result_text(lab));
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ((*answer)["kept"], true);
  EXPECT_EQ((*answer)["text"], "The run goes on.");
  EXPECT_TRUE((*answer)["scene"].contains("bodies"));
  EXPECT_EQ(lab.scene.worldSettings.stopCondition, "t > 9");
  EXPECT_EQ(lab.snapshot->physicsTime, clock);

  SceneModel moved = lab.scene;
  moved.metadata.title = "Moved";
  ASSERT_EQ(commit_tool_answer(lab, {"Moved.", assistant::Outcome::reload, moved}), 0);
  answer = parse_json(result_text(lab));
  ASSERT_TRUE(answer.ok());
  // The "kept" member appears when the run goes on; after a reload it is absent and the clock is
  // back at 0.
  EXPECT_FALSE(answer->contains("kept"));
  EXPECT_EQ((*answer)["scene"]["title"], "Moved");
  EXPECT_EQ(lab.snapshot->physicsTime, 0);
}

}  // namespace
}  // namespace lab
