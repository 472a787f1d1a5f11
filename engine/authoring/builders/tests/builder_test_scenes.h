#pragma once
// Small helpers for the builders' tests: specifications and the scene's
// document text, to show that a refused call changes nothing.
#include <string>

#include "authoring/builders/body_plan.h"
#include "authoring/builders/world_settings.h"
#include "core/scene/document.h"
#include "core/scene/new_id.h"

namespace lab::test {

inline SceneModel empty_builder_scene() {
  seed_unique_ids(7);
  SceneModel s = *new_scene_from({});
  s.metadata.createdAt = s.metadata.modifiedAt = Date{0};
  return s;
}

inline BodyPlan body_plan(const std::string& name, const std::string& shape = "circle") {
  BodyPlan s;
  s.name = name;
  s.shape = shape;
  return s;
}

}  // namespace lab::test
