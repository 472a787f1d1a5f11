// The tracer's rules beyond the textbook figures: sources, limits, bodies as
// obstacles, screens and detectors.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <set>

#include "core/scene/document.h"
#include "core/support/limits.h"
#include "domains/optics/light_json.h"
#include "optics_test_helpers.h"

namespace lab {
namespace {

using namespace test;
using optics::V2;

// The id is fixed, so a scene should hold one body made here at a time. The shape is taken by
// value and moved in.
BodyModel light_body(LightKind light, Shape shape, float x, float y, float angle = 0) {
  BodyModel b;
  b.id = "B";
  b.shape = std::move(shape);
  b.transform = {{x, y}, angle};
  b.light = light;
  return b;
}

Shape box(float w, float h) {
  Shape s;
  s.type = ShapeType::rectangle;
  s.width = w;
  s.height = h;
  return s;
}

Shape circle(float r) {
  Shape s;
  s.type = ShapeType::circle;
  s.radius = r;
  return s;
}

// Checks the default limit of 400 m, then that the limit follows the scene's unit scale.
TEST(OpticsTracer, ARayThatMeetsNothingEscapesAfterTheLongestSegment) {
  TraceResult r = trace({laser(1, 2, kPi / 2)});
  ASSERT_EQ(r.segments.size(), 1u);
  EXPECT_TRUE(r.segments[0].escapes);
  EXPECT_NEAR(norm(r.segments[0].to - r.segments[0].from), 400, 1e-9);

  SceneModel scene = new_scene();
  EXPECT_EQ(max_segment_length(scene), 400);
  // A length scale of 0.01 shortens the limit to 400 · 0.01 = 4 m.
  scene.worldSettings.unitScale = UnitScale{0.01, 1, 1};
  EXPECT_NEAR(max_segment_length(scene), 4, 1e-12);
  scene.optics = {laser(0, 0, 0), element("Mirror", 10, 0, kPi)};  // beyond 4 m: not reached
  TraceResult scaled = trace_scene(scene, {});
  ASSERT_EQ(scaled.segments.size(), 1u);
  EXPECT_TRUE(scaled.segments[0].escapes);
}

// Rays are grouped by direction, with one ray for each colour line inside a group. A case
// therefore lists directions, and its line count is the stride between them.
TEST(OpticsTracer, SourcesEmitTheirRaysAndColourLines) {
  struct Case {
    const char* what;
    OpticalElement source;
    std::vector<double> angles;  // degrees, in emission order (first colour line)
    std::size_t lines;
    double intensity;  // of the first line
  };
  // A lamp whose fan closes on itself: its first and last rays must not coincide, so the step is
  // 360/13 ≈ 27.7° and not 360/12.
  OpticalElement full = element("Lamp", 0, 0);
  full.spread = 2 * kPi;
  full.white = false;
  std::vector<double> thirteen;
  // The remainder folds angles into ±180°: k = 7 gives 193.8°, which becomes −166.2°.
  for (int k = 0; k < 13; ++k) thirteen.push_back(std::remainder(360.0 * k / 13, 360));
  OpticalElement single = full;
  single.count = 1;
  OpticalElement fan = element("Lamp", 0, 0);
  fan.count = 3;
  OpticalElement gas = element("Lamp", 0, 0);
  gas.count = 1;
  gas.spectrum = Spectrum::hydrogen;
  // White light shares an intensity of 2.5 among seven colours, about 0.357 for each. The first
  // hydrogen line has intensity 1 and so gives 0.6 · 1 + 0.3 = 0.9.
  const Case cases[] = {
      {"full-circle lamp: 13 even rays, none twice", full, thirteen, 1, 1},
      {"full-circle lamp of one ray points backwards", single, {180}, 1, 1},
      {"white fan of three rays over 0.6 rad", fan, {degrees(-0.3), 0, degrees(0.3)}, 7, 2.5 / 7},
      {"hydrogen lamp: four lines at 0.6·I + 0.3", gas, {0}, 4, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<optics::Ray> rays;
    optics::append_source_rays(c.source, rays, 100000);
    // For the white fan this is 3 directions times 7 lines, 21 rays; the cap passed above is far
    // larger, so it cuts nothing off.
    ASSERT_EQ(rays.size(), c.angles.size() * c.lines);
    for (std::size_t k = 0; k < c.angles.size(); ++k) {
      const optics::Ray& ray = rays[k * c.lines];
      // Takes the remainder of the difference, so that 180° and −180° count as the same direction.
      EXPECT_NEAR(std::remainder(degrees(std::atan2(ray.direction.y, ray.direction.x)) - c.angles[k], 360), 0, 1e-9);
    }
    EXPECT_NEAR(rays[0].intensity, c.intensity, 1e-12);
  }
}

TEST(OpticsTracer, BeamRaysSpreadAcrossTheAxis) {
  OpticalElement beam = element("Beam", 1, 1, kPi / 2);
  beam.white = false;
  std::vector<optics::Ray> rays;
  optics::append_source_rays(beam, rays, 100);
  // Seven rays over a width of 1.2 lie 0.2 apart, with one on each edge of the beam.
  ASSERT_EQ(rays.size(), 7u);
  EXPECT_NEAR(rays.front().origin.x, 1.6, 1e-6);  // across a +y axis is −x, starting at −width/2
  EXPECT_NEAR(rays.back().origin.x, 0.4, 1e-6);
  beam.count = 0;  // read as one ray, on the axis
  rays.clear();
  optics::append_source_rays(beam, rays, 100);
  ASSERT_EQ(rays.size(), 1u);
  EXPECT_NEAR(rays[0].origin.x, 1, 1e-6);
}

TEST(OpticsTracer, DenserGlassSpreadsWhiteLightMoreAndVioletBendsMost) {
  // Sends one white ray through a prism and returns the angle in degrees between its outermost
  // colours. The directions of violet and red go out through the reference parameters.
  auto spread = [](std::optional<double> dispersion, double& violet, double& red) {
    OpticalElement prism = element("Prism", 0, 0);
    prism.dispersion = dispersion;
    OpticalElement lamp = element("Lamp", -2, 0.1, radians(10));
    // One direction leaves a single ray for each wavelength, so the wavelength can serve as the
    // map key below.
    lamp.count = 1;
    TraceResult r = trace({lamp, prism});
    std::map<double, double> leaving;  // wavelength → direction of its last segment
    for (const TraceSegment& s : r.segments) {
      if (s.escapes) leaving[s.wavelength] = direction_degrees(s);
    }
    // Has to come before the lookups below, since indexing a map inserts a missing key and would
    // hide a lost colour.
    EXPECT_EQ(leaving.size(), 7u);
    violet = leaving[430];
    red = leaving[650];
    double low = 1e9, high = -1e9;
    for (auto& [w, a] : leaving) low = std::min(low, a), high = std::max(high, a);
    EXPECT_EQ(low, violet);  // bent furthest down, away from the apex
    return high - low;
  };
  double v1, r1, v2, r2;
  // With no dispersion set the prism uses the default crown value of 4200 nm². Flint's 13000 is
  // about 3.1 times that, which leaves room above the factor of 2.5 asked for below.
  double crown = spread(std::nullopt, v1, r1);
  double flint = spread(13000.0, v2, r2);
  EXPECT_GT(crown, 0.5);
  EXPECT_GT(flint, 2.5 * crown);
}

TEST(OpticsTracer, LightStopsAfterSixtyInteractions) {
  // Between two facing mirrors a ray along their normal bounces for ever.
  TraceResult r = trace({laser(0, 0, 0), element("Mirror", 1, 0, kPi), element("Mirror", -1, 0, 0)});
  // Each interaction ends one segment, so the limit shows as 60 segments. None is marked as
  // escaping, because the last one also ends on a mirror.
  EXPECT_EQ(r.segments.size(), 60u);
  for (const TraceSegment& s : r.segments) EXPECT_FALSE(s.escapes);
}

// The standard concave mirror has a radius of −4, so parallel light must cross the axis 2 m in
// front of it, at x = −2.
TEST(OpticsTracer, ConcaveMirrorFocusesAtHalfItsRadius) {
  OpticalElement beam = element("Beam", -3, 0);
  beam.white = false;
  beam.width = 0.02;  // paraxial: spherical aberration under 1e-5 m
  beam.count = 2;
  TraceResult r = trace({beam, element("Concave Mirror", 0, 0, kPi)});
  // Two rays with two segments each, listed ray by ray, so index 1 is the first ray after its
  // reflection.
  ASSERT_EQ(r.segments.size(), 4u);
  const TraceSegment& back = r.segments[1];
  V2 d = direction(back);
  // Follows the reflected line back to y = 0. The two rays run 0.01 m off the axis, so the slope
  // d.y is not zero.
  EXPECT_NEAR(back.from.x - back.from.y * d.x / d.y, -2, 1e-4);
}

TEST(OpticsTracer, ScreensRecordHitsAndDetectorsLight) {
  // The order matters, because detectors are looked up by index below. The second laser passes 0.1
  // m from the centre of the detector at index 2, within its half length of 0.15 m; the detector
  // at index 4 stays dark.
  std::vector<OpticalElement> elements = {laser(-2, 0, 0), element("Screen", 1, 0, kPi),
                                          element("Light Detector", 0, 5), laser(-2, 4.9, 0),
                                          element("Light Detector", 0, -5)};
  TraceResult r = trace(elements);
  ASSERT_EQ(r.hits.size(), 1u);
  EXPECT_NEAR(r.hits[0].point.x, 1, 1e-6);
  EXPECT_EQ(r.hits[0].wavelength, 589);
  // The trace names lit detectors by id, whereas the JSON below gives their positions in the
  // element list.
  EXPECT_EQ(r.litDetectors, std::set<UniqueID>{elements[2].id});
  std::string light = light_json(r, elements);
  // A segment is written as start x, y, end x, y, wavelength, intensity and an escape flag; here
  // the ray ends on the screen, so the flag is 0.
  EXPECT_NE(light.find(R"("hits":[[1,0,589]],"lit":[2],"segments":[[-2,0,1,0,589,1,0],)"), std::string::npos) << light;
}

TEST(OpticsTracer, BodiesTakePartByTheirLightSurface) {
  SceneModel scene = new_scene();
  scene.optics = {laser(-3, 0, 0)};
  // An opaque box stops light and leaves no spot.
  scene.bodies = {light_body(LightKind::opaque, box(1, 1), 0, 0)};
  TraceResult opaque = trace_scene(scene, light_bodies_as_stored(scene));
  ASSERT_EQ(opaque.segments.size(), 1u);
  // The box is 1 wide and centred on the origin, so the ray meets its left face at x = −0.5.
  EXPECT_NEAR(opaque.segments[0].to.x, -0.5, 1e-6);
  EXPECT_TRUE(opaque.hits.empty());
  // A mirror circle sends a ray along a diameter straight back.
  scene.bodies = {light_body(LightKind::mirror, circle(1), 0, 0)};
  TraceResult round = trace_scene(scene, light_bodies_as_stored(scene));
  ASSERT_EQ(round.segments.size(), 2u);
  EXPECT_NEAR(round.segments[0].to.x, -1, 1e-6);
  EXPECT_NEAR(direction_degrees(round.segments[1]), 180, 1e-6);
  // A glass box turned by its pose: the ray crosses and leaves parallel.
  scene.bodies = {light_body(LightKind::glass, box(1, 1), 0, 0.2f, 0.3f)};
  TraceResult glass = trace_scene(scene, light_bodies_as_stored(scene));
  // Three segments: up to the glass, inside it, and beyond. The middle one must be bent by over
  // 1°, which shows that the box's turn was applied.
  ASSERT_EQ(glass.segments.size(), 3u);
  EXPECT_GT(std::fabs(direction_degrees(glass.segments[1])), 1);
  EXPECT_NEAR(direction_degrees(glass.segments[2]), 0, 1e-4);
  // A welded part is placed by its offset, then by the body's pose.
  BodyModel carrier = light_body(LightKind::opaque, circle(0.1f), 0, 3, kPi / 2);
  // The offset (3, 0) turned by 90° becomes (0, 3); adding the body's position (0, 3) gives (0,
  // 6).
  carrier.parts = std::vector<BodyPart>{{box(0.5, 0.5), {3, 0}, 0}};  // lands at (0, 6)
  scene.bodies = {carrier};
  scene.optics = {laser(0, 0, kPi / 2)};
  TraceResult part = trace_scene(scene, light_bodies_as_stored(scene));
  ASSERT_EQ(part.segments.size(), 1u);
  EXPECT_NEAR(part.segments[0].to.y, 2.9, 1e-5);  // the circle, first
  // Starts beyond the circle, so the ray can reach the welded box, whose near side lies at 6 −
  // 0.25 = 5.75.
  scene.optics = {laser(0, 4, kPi / 2)};
  part = trace_scene(scene, light_bodies_as_stored(scene));
  EXPECT_NEAR(part.segments.at(0).to.y, 5.75, 1e-5);
}

TEST(OpticsTracer, ATraceStopsAtItsRayCap) {
  std::vector<OpticalElement> lamps;
  for (int i = 0; i < 4; ++i) {
    OpticalElement lamp = element("Lamp", 0, i);
    lamp.count = limits::kMaxSourceRays;
    lamps.push_back(lamp);  // 4 × 720 rays × 7 colours
  }
  // The lamps offer 20160 rays. Nothing stands in their way, so a ray makes exactly one segment
  // and the segment count equals the number of rays traced.
  EXPECT_EQ(trace(lamps).segments.size(), limits::kMaxTracedRays);
}

TEST(OpticsLight, MovesOnlyWithASourceAndALightBody) {
  SceneModel scene = new_scene();
  scene.optics = {laser(0, 0, 0)};
  // A source with no light body has nothing that can change its light, so no frame is written at
  // all.
  EXPECT_FALSE(optics_moving(scene));
  EXPECT_FALSE(optics_frame_json(scene, {}).has_value());
  scene.bodies = {light_body(LightKind::opaque, box(1, 1), 3, 0)};
  EXPECT_TRUE(optics_moving(scene));
  auto frame = optics_frame_json(scene, light_bodies_as_stored(scene));
  ASSERT_TRUE(frame.has_value());
  // The box at x = 3 is 1 wide, so the ray stops at 2.5.
  EXPECT_EQ(*frame, R"({"hits":[],"lit":[],"segments":[[0,0,2.5,0,589,1,0]]})");
  // The body is still in the scene; taking away the source alone is enough to end the movement.
  scene.optics = {element("Mirror", 0, 0)};
  EXPECT_FALSE(optics_moving(scene));
}

TEST(OpticsLight, TheDescriptionCarriesElementsTraceSpectraAndLevels) {
  SceneModel scene = new_scene();
  scene.optics = {laser(0, 0, 0)};
  Json d = *parse_json(optics_description_json(scene, {}));
  EXPECT_EQ(d["elements"].size(), 1u);
  EXPECT_EQ(d["segments"].size(), 1u);
  EXPECT_EQ(d["moving"], false);
  EXPECT_EQ(d["flint"], 13000);
  EXPECT_EQ(d["crown"], 4200);
  ASSERT_EQ(d["bohr"].size(), 6u);
  // Index 1 holds level n = 2, because the list starts at n = 1: −13.6057/4 ≈ −3.401 eV.
  EXPECT_NEAR(d["bohr"][1].get<double>(), -13.6057 / 4, 1e-12);
  std::vector<std::string> names;
  for (auto& [name, spectrum] : d["spectra"].items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Helium", "Hydrogen", "Mercury", "Neon", "Sodium"}));
  EXPECT_EQ(d["spectra"]["Hydrogen"]["lines"][0]["upper"], 3);
  // Sodium's two yellow lines glow (1, 0.857, 0).
  Json glow = d["spectra"]["Sodium"]["glow"];
  EXPECT_EQ(glow[0], 1);
  // Green falls off as (645 − λ)/65, weighted by the line intensities 1 and 0.9. Dividing by the
  // red sum of 1.9 scales red to 1 and leaves green at about 0.857.
  EXPECT_NEAR(glow[1].get<double>(), (0.9 * (645 - 589.6) / 65 + (645 - 589.0) / 65) / 1.9, 1e-12);
  EXPECT_EQ(glow[2], 0);
}

TEST(OpticsLight, TracingGivenElementsAndUndecodableText) {
  SceneModel scene = new_scene();
  // Valid JSON that is no element and text that is no JSON give the same empty result, so a caller
  // receives a well-formed trace in both cases.
  EXPECT_EQ(trace_optics_text(scene, "[{\"id\":1}]", {}), R"({"hits":[],"lit":[],"segments":[]})");
  EXPECT_EQ(trace_optics_text(scene, "not json", {}), R"({"hits":[],"lit":[],"segments":[]})");
  std::string text = "[" + encode_value(laser(0, 0, 0)) + "]";
  // The scene has no optics of its own, so this segment can come just from the text passed in.
  EXPECT_EQ(trace_optics_text(scene, text, {}), R"({"hits":[],"lit":[],"segments":[[0,0,400,0,589,1,1]]})");
}

}  // namespace
}  // namespace lab

namespace lab {
namespace {

TEST(OpticsScenes, ThePrismSceneSpreadsWhiteLightOverItsScreen) {
  // The path starts from the engine directory given by a macro, so the test does not depend on the
  // directory it is run from.
  std::ifstream in(std::string(LAB_ENGINE_DIR) + "/../content/scenes/prism-white-light.psim", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto scene = decode_scene_document(text.str());
  ASSERT_TRUE(scene.ok()) << scene.error();
  // True just when the scene holds both a source and a body that takes part in the light.
  EXPECT_TRUE(optics_moving(*scene));
  TraceResult r = trace_scene(*scene, light_bodies_as_stored(*scene));
  std::map<double, double> height;  // wavelength → lowest spot
  for (const ScreenHit& h : r.hits) {
    // An existing wavelength is left alone by emplace, and the returned iterator then lets the
    // lower of the two heights be kept.
    auto [it, fresh] = height.emplace(h.wavelength, h.point.y);
    if (!fresh) it->second = std::min(it->second, h.point.y);
  }
  // Checked before the lookups, which would otherwise insert 0 for a colour that missed the
  // screen.
  ASSERT_EQ(height.size(), 7u);
  EXPECT_LT(height[430], height[650]);  // violet is bent furthest, away from the apex
}

}  // namespace
}  // namespace lab
