/*
 * Builds test scenes from parts: an empty scene at a chosen resolution, static walls and floor,
 * and liquids filled in as blocks or taps. Handing the finished scene to the world struct builds
 * its bodies and then hooks the liquid into the adapter, so ticks run afterwards advance both. The
 * scene must be complete before that step, since the constructor builds from it once.
 */
#pragma once
// Scenes of liquids in vessels for the liquid tests, and a world built from
// one with its liquid, stepped tick by tick as the lab steps it.
#include <cmath>
#include <memory>
#include <string>

#include "core/world/build_world.h"
#include "core/world/stepping.h"
#include "domains/liquid/coupling.h"
#include "world_test_scenes.h"

namespace lab::test {

inline LiquidModel liquid_block(LiquidModel::Material material, float cx, float cy, float width, float height,
                                const std::string& id = "L") {
  LiquidModel l;
  l.id = id;
  l.name = id;
  l.material = material;
  l.form = LiquidModel::Form::block;
  l.center = {cx, cy};
  l.width = width;
  l.height = height;
  return l;
}

inline LiquidModel liquid_tap(LiquidModel::Material material, float x, float y, float angle, float speed, float width,
                              const std::string& id = "T") {
  // Starts as a block 0.1 high, then switches the form and sets the fields a tap needs.
  LiquidModel l = liquid_block(material, x, y, width, 0.1f, id);
  l.form = LiquidModel::Form::tap;
  l.angle = angle;
  l.speed = speed;
  l.isOn = true;
  return l;
}

// An open tank of inner width `width` standing on y = 0, walls `depth` high.
inline void add_tank(SceneModel& s, float width, float depth) {
  // With width 1 the side walls are centred at ±0.6, so their inner faces lie at ±0.5, and the
  // floor is 1.4 wide to reach under both.
  const float t = 0.2f;
  s.bodies.push_back(body("Floor", box(width + 2 * t, t), 0, -t / 2, BodyType::staticBody));
  s.bodies.push_back(body("Left", box(t, depth), -(width + t) / 2, depth / 2, BodyType::staticBody));
  s.bodies.push_back(body("Right", box(t, depth), (width + t) / 2, depth / 2, BodyType::staticBody));
}

inline SceneModel liquid_scene(LiquidResolution resolution) {
  SceneModel s = empty_scene();
  s.liquidResolution = resolution;
  return s;
}

struct LiquidWorld {
  BuiltWorld built;
  liquid::LiquidCoupling* coupling = nullptr;

  explicit LiquidWorld(const SceneModel& scene) : built(build_world(scene)) {
    std::unique_ptr<liquid::LiquidCoupling> made = liquid::make_liquid(*built.adapter);
    // The raw pointer is taken before the move empties `made`; the hook then owns the coupling, so
    // the pointer holds only while that hook stays in place.
    coupling = made.get();
    built.adapter->subStepHook = std::move(made);
  }
  Box2DAdapter& adapter() { return *built.adapter; }
  const liquid::ParticleLiquid& liquid() const { return coupling->liquid; }
  b2Body& body(std::size_t i) { return *built.adapter->bodies[i]; }
  void run(double seconds) {
    // Rounds to the nearest tick at 120 per second: 0.29 s is 34.8 and runs 35.
    const long ticks = std::lround(seconds * 120);
    for (long t = 0; t < ticks; ++t) run_tick(*built.adapter, 1);
  }
};

}  // namespace lab::test
