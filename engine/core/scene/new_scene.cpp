/*
 * Makes the two kinds of blank scene, which differ only in their title.
 */
#include "core/scene/document.h"

namespace lab {
namespace {

SceneModel empty_scene(const char* title) {
  SceneModel s;
  s.metadata.title = title;
  // One clock reading serves both dates, so they are exactly equal.
  s.metadata.createdAt = s.metadata.modifiedAt = current_date();
  s.viewSettings.fadeTrajectory = true;
  return s;
}

}  // namespace

SceneModel untitled_scene() { return empty_scene("Untitled Scene"); }
SceneModel new_scene() { return empty_scene("New Scene"); }

}  // namespace lab
