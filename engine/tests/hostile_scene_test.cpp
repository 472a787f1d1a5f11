// Hostile scene documents the scene fuzz target found, each run through the
// same workout as the fuzzer: it must open with the status and message
// below, and then step and read out without breaking a promise.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/scene_workout.h"
#include "core/json/parse.h"
#include "test_files.h"

namespace lab {
namespace {

// One static ground and one dynamic ball "B"; a case merges its patch into
// this (objects merge, arrays replace).
constexpr const char* kBase = R"({"scene":{"schemaVersion":1,
"metadata":{"title":"","author":"","description":"","learningObjective":"","createdAt":"2026-01-01T00:00:00Z",
  "modifiedAt":"2026-01-01T00:00:00Z","version":"1","tags":[]},
"units":"metric",
"worldSettings":{"gravity":{"x":0,"y":-9.81},"linearDamping":0,"angularDamping":0,"allowSleep":true,"warmStarting":true,
  "continuousPhysics":true,"subStepping":false,"velocityIterations":8,"positionIterations":3},
"viewSettings":{"showGrid":true,"gridSize":1,"showAxes":true,"showVelocityVectors":true,"velocityVectorScale":1,
  "showForceVectors":true,"forceVectorScale":1,"backgroundColor":{"red":1,"green":1,"blue":1,"alpha":1},
  "gridColor":{"red":1,"green":1,"blue":1,"alpha":1},"axisColor":{"red":0,"green":0,"blue":0,"alpha":1}},
"bodies":[BODY_G,BODY_B],
"joints":[]}})";

// A body of the given type and shape with `patch` (members) merged in.
std::string body(const std::string& id, int type, const std::string& shape, const std::string& patch = "") {
  Json b = *parse_json(
      R"({"id":")" + id + R"(","name":")" + id + R"(","type":)" + std::to_string(type) + R"(,"shape":)" + shape +
      R"(,"transform":{"position":{"x":0,"y":1},"angle":0},"material":{"density":1,"friction":0.3,"restitution":0.2},)"
      R"("style":{"fillColor":{"red":1,"green":0,"blue":0,"alpha":1},"strokeColor":{"red":0,"green":0,"blue":0,"alpha":1},)"
      R"("strokeWidth":1},"isSensor":false,"fixedRotation":false,"gravityScale":1,"linearDamping":0,"angularDamping":0,)"
      R"("isAwake":true,"allowSleep":true,"velocity":{"x":0,"y":0},"angularVelocity":0})");
  if (!patch.empty()) b.merge_patch(*parse_json("{" + patch + "}"));
  return b.dump();
}

std::string ground() { return body("G", 0, R"({"type":"rectangle","width":10,"height":0.5})"); }

std::string ball(const std::string& patch = "") { return body("B", 2, R"({"type":"circle","radius":0.2})", patch); }

// The base document with `bodies` (comma-separated body texts; empty: the
// ground and the ball) and `patch` merged into "scene".
std::string document(const std::string& patch, const std::string& bodies = "") {
  std::string text = kBase;
  text.replace(text.find("BODY_G,BODY_B"), 13, bodies.empty() ? ground() + "," + ball() : bodies);
  Json doc = *parse_json(text);
  if (!patch.empty()) doc["scene"].merge_patch(*parse_json(patch));
  return doc.dump();
}

// A patch with one fluid region around the ball holding `liquid` (members).
std::string liquid(const std::string& members) {
  return R"({"fieldRegions":[{"id":"F","name":"Water","kind":"fluid","center":{"x":0,"y":1},"angle":0,"width":4,)"
         R"("height":4,"isCircle":false,"voltage":0,"magneticField":0,"liquid":{)" +
         members + "}}]}";
}

struct Hostile {
  const char* what;
  std::string text;
  Status status;
  const char* message;  // a status 2 or 3 result contains this
};

TEST(HostileScene, DocumentsOpenOrFailCleanlyAndRunWithoutFaults) {
  const Hostile cases[] = {
      {"plain document", document(""), kApplied, ""},
      // Its proton-sized unit scale gives the block with a part an inertia
      // and a centring term past the float range.
      {"every record", test::read_data("golden/every_record.psim"), kApplied, ""},
      // A body whose inertia does not fit a float does not turn; one whose
      // mass or weight does not fit is refused.
      {"tiny unit scale makes the inertia overflow",
       document(R"({"worldSettings":{"gravity":{"x":0,"y":0},"unitScale":{"length":1e-10,"time":15,"mass":6e-27}}})",
                ball(R"("angularVelocity":1)")),
       kApplied, ""},
      {"weight past the float range",
       document("", body("B", 2, R"({"type":"circle","radius":1e10})",
                         R"("material":{"density":1e17,"friction":0,"restitution":0})")),
       kWorldError, "Invalid parameter: a body is too heavy for the solver"},
      {"huge turning ball", document("", body("B", 2, R"({"type":"circle","radius":1e11})", R"("angularVelocity":1)")),
       kApplied, ""},
      // The scene fuzzer's document that opened and turned the whole world,
      // the fixed ground too, into NaN at once: the ball's weight impulse
      // times the ground's lever arm is past the float range. (Its liquid,
      // a malformed record that no liquid model read then, is left out:
      // the liquid records refuse it on their own.)
      {"heavy ball far out on a wide ground", test::read_data("hostile/heavy_ball_far_out_on_a_wide_ground.psim"),
       kWorldError, "Invalid parameter: a body is too heavy for the size of the scene"},
      // Also the fuzzer's: under an atomic unit scale a fixed block of
      // 1e30 kg/m² weighs 3e56 mass units, past a float, and attracts the
      // others with an infinite potential energy from t = 0.
      {"fixed body too heavy for a float", test::read_data("hostile/fixed_body_too_heavy_for_a_float.psim"),
       kWorldError, "Invalid parameter: a body is too heavy for the solver"},
      {"ball too heavy for a float",
       document("", body("B", 2, R"({"type":"circle","radius":1e11})",
                         R"("material":{"density":1e20,"friction":0,"restitution":0})")),
       kWorldError, "Invalid parameter: a body is too heavy for the solver"},
      {"moving box too thin for its mass",
       document("", ground() + "," + body("B", 2, R"({"type":"rectangle","width":1e-7,"height":0.5})")), kWorldError,
       "Invalid shape configuration"},
      {"moving box far off its body's origin",
       document("", body("B", 2, R"({"type":"circle","radius":0.2})",
                         R"("parts":[{"shape":{"type":"rectangle","width":1,"height":1},"offset":{"x":1e9,"y":0},"angle":0}])")),
       kWorldError, "Invalid shape configuration"},
      {"thin static box", document("", body("G", 0, R"({"type":"rectangle","width":1e-7,"height":0.5})") + "," + ball()),
       kApplied, ""},
      // Its float area, taken from the far vertex, cancels to nothing.
      {"fixed sliver of a triangle reaching far out",
       document("", ground() + "," + ball() + "," +
                        body("T", 0, R"({"type":"polygon","vertices":[{"x":0,"y":0},{"x":1,"y":0},{"x":1073741823.5,"y":1}]})")),
       kWorldError, "Invalid shape configuration"},
      // Box2D mixes √(μ1·μ2) in floats: an infinite friction on a contact without push.
      {"ground with a friction near the float range",
       document("", body("G", 0, R"({"type":"rectangle","width":10,"height":0.5})",
                         R"("material":{"density":1,"friction":3.4e38,"restitution":0})") + "," +
                        ball(R"("material":{"density":1,"friction":8.3,"restitution":0})")),
       kApplied, ""},
      // 1e-45 × 0.75 m² is the least float above 0: 1/m is no float.
      {"box too light for its inverse mass",
       document("", ground() + "," + body("B", 2, R"({"type":"rectangle","width":1.5,"height":0.5})",
                                          R"("material":{"density":1e-45,"friction":0.3,"restitution":0})")),
       kWorldError, "Invalid parameter: a body is too light for the solver"},
      {"force acting near the float range",
       document(R"({"forces":[{"id":"P","name":"Push","body":"B","point":{"x":0,"y":3.4e38},"x":"10","y":"0",)"
                R"("torque":"","turnsWithBody":true}]})"),
       kWorldError, "Invalid parameter: a force acts too far out for the solver"},
      {"start speed near the float range", document("", ground() + "," + ball(R"("velocity":{"x":3.4e38,"y":-3.4e38})")),
       kApplied, ""},
      {"start spin near the float range", document("", ground() + "," + ball(R"("angularVelocity":-3.4e38)")), kApplied,
       ""},
      // Box2D's collision overflows its floats far out.
      {"ground reaching past the coordinate cap",
       document("", body("G", 0, R"({"type":"rectangle","width":30,"height":1e18})") + "," + ball()), kWorldError,
       "Invalid parameter: a body lies or reaches too far for the solver"},
      {"ball placed past the coordinate cap", document("", ground() + "," + ball(R"("transform":{"position":{"x":0,"y":-2e12},"angle":0})")),
       kWorldError, "too far"},
      {"part offset past the coordinate cap",
       document("", ground() + "," + ball(R"("parts":[{"shape":{"type":"circle","radius":1},"offset":{"x":0,"y":5e12},"angle":0}])")),
       kWorldError, "too far"},
      {"planet at its orbit in metres", document("", ground() + "," + ball(R"("transform":{"position":{"x":1.5e11,"y":0},"angle":0})")),
       kApplied, ""},
      {"rope anchored past the coordinate cap",
       document(R"({"joints":[{"id":"J","name":"Rope","type":"rope","bodyA":"G","bodyB":"B",)"
                R"("anchorA":{"x":-3.4e38,"y":3},"anchorB":{"x":0,"y":1}}]})"),
       kWorldError, "Invalid parameter: a joint lies or reaches too far for the solver"},
      {"gravity near the float range", document(R"({"worldSettings":{"gravity":{"x":3.4e38,"y":-9.81}}})"), kWorldError,
       "Invalid parameter: gravity is too strong for the solver"},
      {"gravity made huge by a small length unit",
       document(R"({"worldSettings":{"gravity":{"x":0,"y":9},"unitScale":{"length":1e-10,"time":15,"mass":6e-27}}})",
                ball(R"("angularVelocity":1)")),
       kWorldError, "gravity is too strong"},
      // Box2D centres a hand-set inertia again in floats.
      {"centre of mass far out for its inertia",
       document("", ground() + "," + ball(R"("customCenterOfMass":{"x":-1e5,"y":0},"customInertia":0.75)")), kWorldError,
       "Invalid parameter: a body's centre of mass lies too far out for its inertia"},
      {"small hand-set inertia on a huge part",
       document("", ground() + "," + ball(R"("customCenterOfMass":{"x":0.1,"y":0},"customInertia":0.75,)"
                                          R"("parts":[{"shape":{"type":"circle","radius":250000},"offset":{"x":0.5,"y":0},"angle":0}])")),
       kWorldError, "too far out for its inertia"},
      {"no hand-set inertia about a centre far out",
       document("", ground() + "," + ball(R"("customCenterOfMass":{"x":-1e5,"y":0},"customInertia":0)")), kApplied, ""},
      {"hand-set inertia past the float range", document("", ground() + "," + ball(R"("customInertia":3e38,"angularVelocity":2)")),
       kApplied, ""},
      // The ball starts inside a liquid whose values a file may hold.
      {"liquid of negative viscosity", document(liquid(R"("density":1000,"dragCoefficient":0.47,"viscosity":-3.4e38)")),
       kApplied, ""},
      {"liquid of huge viscosity", document(liquid(R"("density":1000,"dragCoefficient":0.47,"viscosity":3.4e38)")),
       kApplied, ""},
      {"liquid of negative drag", document(liquid(R"("density":-1000,"dragCoefficient":-3e38,"viscosity":0.001)")),
       kApplied, ""},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    Lab lab;
    const Workout w = work_out_scene(lab, c.text);
    EXPECT_EQ(w.status, c.status);
    EXPECT_EQ(w.fault, "");
    if (c.status != kApplied) EXPECT_NE(w.opened.find(c.message), std::string::npos) << w.opened;
  }
}

// A world the reading accepts but whose impact overflows the solver: the
// run stops with a world error naming the ball and keeps the last finite
// state everywhere; the next steps do nothing; a reset runs again.
TEST(HostileScene, AWorldThatLeavesTheFloatRangeStopsAtItsLastFiniteState) {
  const std::string text = document(
      "", body("G", 0, R"({"type":"rectangle","width":4e10,"height":0.5})") + "," +
              body("Ball", 2, R"({"type":"circle","radius":0.2})",
                   R"("material":{"density":1e30,"friction":0.3,"restitution":0.2},)"
                   R"("transform":{"position":{"x":2e6,"y":20},"angle":0},"velocity":{"x":0,"y":-1900})"));
  Lab lab;
  ASSERT_EQ(open_scene(lab, text), kApplied);
  int ticks = 0;
  double before = 0;
  for (; ticks < 20; ++ticks) {
    before = lab.snapshot->physicsTime;
    if (step(lab, 1)) break;
  }
  ASSERT_LT(ticks, 20) << "the impact did not overflow";
  ASSERT_GT(ticks, 0) << "the ball should fall for a few ticks first";
  ASSERT_TRUE(run_error(lab).has_value());
  EXPECT_EQ(*run_error(lab), "Simulation failed: the motion of Ball went past the range of numbers the solver can compute");
  const std::vector<double> state = fill_state(lab);
  EXPECT_EQ(state[0], before);
  for (std::size_t i = 0; i < state.size(); ++i) EXPECT_TRUE(std::isfinite(state[i])) << i;
  for (int b = 0; b < 2; ++b) {
    for (double v : body_series(lab, b, kTime, kVelY, 0)) EXPECT_TRUE(std::isfinite(v));
  }
  EXPECT_TRUE(step(lab, 5));
  EXPECT_EQ(fill_state(lab)[0], before);
  ASSERT_EQ(reset_scene(lab), kApplied);
  EXPECT_FALSE(run_error(lab).has_value());
  EXPECT_FALSE(step(lab, 1));
  EXPECT_GT(fill_state(lab)[0], 0);
}

}  // namespace
}  // namespace lab
