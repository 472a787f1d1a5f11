#pragma once
// Running a built scene's world for the builders' tests, and reading its
// bodies back in SI.
#include <memory>
#include <string>

#include "core/scene/model.h"
#include "core/world/build_world.h"
#include "core/world/stepping.h"

namespace lab::test {

class WorldRun {
 public:
  explicit WorldRun(const SceneModel& scene) : scene_(scene) {
    BuiltWorld built = build_world(scene);
    error_ = built.error.value_or("");
    adapter_ = std::move(built.adapter);
  }

  const std::string& error() const { return error_; }

  // Runs one tick of 1/120 s.
  void tick() { run_tick(*adapter_, 1); }
  double time() const { return adapter_->physicsTime * adapter_->scale.time; }

  b2Vec2 position(const std::string& name) const { return find(name)->GetPosition(); }
  b2Vec2 velocity(const std::string& name) const { return find(name)->GetLinearVelocity(); }
  double spin(const std::string& name) const { return find(name)->GetAngularVelocity(); }

 private:
  b2Body* find(const std::string& name) const {
    for (const BodyModel& b : scene_.bodies) {
      if (b.name == name) return adapter_->body(b.id);
    }
    return nullptr;
  }

  SceneModel scene_;
  std::string error_;
  std::unique_ptr<Box2DAdapter> adapter_;
};

}  // namespace lab::test
