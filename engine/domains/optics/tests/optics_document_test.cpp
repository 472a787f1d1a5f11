// Optical elements and photocells in the scene document: the standard kinds,
// the written form, and what a document may not hold.
#include <gtest/gtest.h>

#include "core/scene/document.h"
#include "core/support/limits.h"
#include "domains/optics/photocell.h"
#include "optics_test_helpers.h"

namespace lab {
namespace {

using namespace test;

// Starts from an encoded new scene and swaps in the two given arrays, so a refusal comes from the
// part under test. Both arguments must be valid JSON, because the parse results are dereferenced
// at once.
std::string scene_with(const std::string& optics, const std::string& waves = "[]") {
  Json scene = *parse_json(encode_scene(new_scene()));
  scene["optics"] = *parse_json(optics);
  scene["waves"] = *parse_json(waves);
  return scene.dump();
}

// Pastes its arguments in as raw JSON: the kind is a whole object such as {"ray":{}}, extra must
// begin with its own comma, and the wavelength is text so that a case can write 0 or −500.
std::string element_text(std::string kind, std::string extra = "", std::string wavelength = "589") {
  return R"({"id":"O","name":"n","kind":)" + kind + R"(,"center":{"x":0,"y":0},"angle":0,"white":false,"wavelength":)" +
         wavelength + extra + "}";
}

// Yields a whole array, not one object like element_text. The payload sits under "_0", which is
// why the expected paths read scene.waves[0].kind.photocell._0.
std::string photocell_text(std::string payload) {
  return R"([{"id":"W","name":"Cell","kind":{"photocell":{"_0":)" + payload + R"(}},"center":{"x":0,"y":0},"angle":0}])";
}

TEST(OpticsDocument, StandardElementsHaveTheirTableValues) {
  struct Case {
    const char* title;
    OpticsKind kind;
    const char* name;
    double wavelength;
    bool white;
    double size;  // length, width for a beam, count for a lamp, index for glass
  };
  // The diverging lens, convex mirror and prism are checked after the loop, because this table's
  // single size would not show a sign or a corner.
  const Case cases[] = {
      {"Laser", OpticsKind::ray, "Laser", 650, false, 0},
      {"Beam", OpticsKind::beam, "Beam", 589, true, 1.2},
      {"Lamp", OpticsKind::lamp, "Lamp", 589, true, 13},
      {"Mirror", OpticsKind::planeMirror, "Mirror", 589, false, 2},
      {"Concave Mirror", OpticsKind::curvedMirror, "Concave Mirror", 589, false, 2},
      {"Converging Lens", OpticsKind::lens, "Converging Lens", 589, false, 2},
      {"Glass Block", OpticsKind::glass, "Glass Block", 589, false, 1.5},
      {"Screen", OpticsKind::screen, "Screen", 589, false, 3},
      {"Light Detector", OpticsKind::detector, "Detector", 589, false, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    auto e = standard_element(c.title, {1, 2}, "ID");
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(e->kind, c.kind);
    EXPECT_EQ(e->name, c.name);
    EXPECT_EQ(e->wavelength, c.wavelength);
    EXPECT_EQ(e->white, c.white);
    EXPECT_EQ(e->angle, 0);
    EXPECT_EQ(e->center.y, 2);
    // Both are unset on a new element; the test is for presence, not for a value.
    EXPECT_FALSE(e->spectrum || e->dispersion);
    // The glass index of 1.5 and the laser's length of 0 are not written by standard_element. They
    // are the defaults of OpticalElement, so a change there fails this test too.
    double size = c.kind == OpticsKind::beam ? e->width
                  : c.kind == OpticsKind::lamp ? e->count
                  : c.kind == OpticsKind::glass ? e->index
                  : e->length;
    EXPECT_EQ(size, c.size);
  }
  EXPECT_EQ(standard_element("Diverging Lens", {}, "")->focalLength, -2);
  EXPECT_EQ(standard_element("Convex Mirror", {}, "")->radius, 4);
  auto prism = standard_element("Prism", {}, "");
  ASSERT_EQ(prism->vertices.size(), 3u);
  // The apex is 2h/3 above the centre, and with h = 1.6·√3/2 that is 1.6·√3/3 ≈ 0.924. Corners are
  // stored as floats, hence the tolerance.
  EXPECT_NEAR(prism->vertices[2].y, 1.6 * std::sqrt(3.0) / 3, 1e-6);
  auto unknown = standard_element("Periscope", {}, "");
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "Unknown optics piece Periscope.");
}

TEST(OpticsDocument, EveryStandardElementReadsBackAsWritten) {
  for (std::string_view title : kStandardOpticsTitles) {
    SCOPED_TRACE(title);
    // The values 0.25, −1 and 0.5 have exact binary forms, so storing the centre as floats cannot
    // change the written text.
    OpticalElement e = element(title, 0.25, -1, 0.5);
    // Spectrum and dispersion are set on every kind, not just on lamps and glass, so the optional
    // members take part in each round trip.
    e.spectrum = Spectrum::mercury;
    e.dispersion = 13000;
    EXPECT_FALSE(element_problem(e).has_value());
    std::string text = encode_value(e);
    auto back = decode_optical_elements(*parse_json("[" + text + "]"));
    ASSERT_TRUE(back.ok()) << back.error();
    // Compares the second encoding with the first text, which needs no equality operator on the
    // element.
    EXPECT_EQ(encode_value(back->at(0)), text);
  }
  OpticalElement lamp = *standard_element("Lamp", {0.25f, -1}, "L");
  lamp.angle = 0.5;
  lamp.spectrum = Spectrum::hydrogen;
  // Pins the exact written form: keys in alphabetical order, the lamp's count and spread inside
  // its kind, and no dispersion member because it was left unset.
  EXPECT_EQ(encode_value(lamp),
            R"({"angle":0.5,"center":{"x":0.25,"y":-1},"id":"L","kind":{"lamp":{"count":13,"spread":0.6}},)"
            R"("name":"Lamp","spectrum":"Hydrogen","wavelength":589,"white":true})");
}

TEST(OpticsDocument, UnusableValuesAreRefusedWithTheirPath) {
  std::string many = "[";
  // The bound is inclusive, so the array holds one element more than the cap: 513 against 512. The
  // comma is written before all but the first.
  for (std::size_t i = 0; i <= limits::kMaxOpticalElements; ++i) many += (i ? "," : "") + element_text(R"({"ray":{}})");
  many += "]";
  std::string huge = R"({"glass":{"index":1.5,"vertices":[)";
  // Again one past the cap, 1025 vertices against 1024. The points coincide, so the count is what
  // the expected message reports.
  for (std::size_t i = 0; i <= limits::kMaxPolygonVertices; ++i) huge += (i ? "," : "") + std::string(R"({"x":0,"y":0})");
  huge += "]}}";
  // A valid photocell, used after the loop to show that the helpers' wrapping is accepted and the
  // refusals come from the bad values.
  const std::string cell = R"({"metal":"Sodium","wavelength":400,"intensity":0.6,"voltage":1})";
  struct Case {
    const char* what;
    std::string optics;
    std::string waves;
    const char* message;
  };
  // Each message is a fragment to be found in the error. Some rows spell the path out from scene,
  // others give just its tail, so both the location and the reason are pinned.
  const Case cases[] = {
      {"zero wavelength", "[" + element_text(R"({"ray":{}})", "", "0") + "]", "[]",
       "scene.optics[0].wavelength: must be greater than 0"},
      {"negative wavelength", "[" + element_text(R"({"ray":{}})", "", "-500") + "]", "[]", "wavelength: must be greater than 0"},
      {"zero mirror length", "[" + element_text(R"({"planeMirror":{"length":0}})") + "]", "[]",
       "scene.optics[0].kind.planeMirror.length: must be greater than 0"},
      {"negative screen length", "[" + element_text(R"({"screen":{"length":-3}})") + "]", "[]", "screen.length: must be greater than 0"},
      {"zero beam width", "[" + element_text(R"({"beam":{"width":0,"count":3}})") + "]", "[]", "beam.width: must be greater than 0"},
      {"lamp rays past the cap", "[" + element_text(R"({"lamp":{"count":100000,"spread":1}})") + "]", "[]",
       "lamp.count: more than 720 rays"},
      {"lens of zero focal length", "[" + element_text(R"({"lens":{"length":2,"focalLength":0}})") + "]", "[]",
       "lens.focalLength: must not be 0"},
      {"glass of index 0", "[" + element_text(R"({"glass":{"index":0,"vertices":[]}})") + "]", "[]", "glass.index: must be greater than 0"},
      {"glass past the vertex cap", "[" + element_text(huge) + "]", "[]", "glass.vertices: more than 1024 vertices"},
      {"too many elements", many, "[]", "scene.optics: more than 512 optical elements"},
      {"unknown kind", "[" + element_text(R"({"thinLens":{"focalLength":0.5}})") + "]", "[]", "unknown value \"thinLens\""},
      {"two-key kind", "[" + element_text(R"({"ray":{},"beam":{}})") + "]", "[]", "Invalid number of keys found, expected one."},
      {"unknown spectrum", "[" + element_text(R"({"ray":{}})", R"(,"spectrum":"Argon")") + "]", "[]", "spectrum: unknown value"},
      {"missing wavelength", R"([{"id":"O","name":"n","kind":{"ray":{}},"center":{"x":0,"y":0},"angle":0,"white":false}])", "[]",
       "scene.optics[0].wavelength: missing required member"},
      {"photocell of zero wavelength", "[]", photocell_text(R"({"metal":"Sodium","wavelength":0,"intensity":1,"voltage":1})"),
       "scene.waves[0].kind.photocell._0.wavelength: must be greater than 0"},
      {"photocell intensity past the cap", "[]", photocell_text(R"({"metal":"Sodium","wavelength":400,"intensity":1e6,"voltage":1})"),
       "kind.photocell._0.intensity: must be from 0 to 100"},
      {"negative photocell intensity", "[]", photocell_text(R"({"metal":"Sodium","wavelength":400,"intensity":-1,"voltage":1})"),
       "intensity: must be from 0 to 100"},
      {"unknown metal", "[]", photocell_text(R"({"metal":"Gold","wavelength":400,"intensity":1,"voltage":1})"),
       "kind.photocell._0.metal: unknown value \"Gold\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is wrapped under a "scene" key here, while the accepted document after the loop is
    // passed bare; the decoder has to take both shapes.
    auto scene = decode_scene_document(R"({"scene":)" + scene_with(c.optics, c.waves) + "}");
    ASSERT_FALSE(scene.ok());
    EXPECT_NE(scene.error().find(c.message), std::string::npos) << scene.error();
  }
  auto fine = decode_scene_document(scene_with("[]", photocell_text(cell)));
  EXPECT_TRUE(fine.ok()) << fine.error();
}

}  // namespace
}  // namespace lab
