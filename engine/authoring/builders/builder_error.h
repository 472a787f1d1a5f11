#pragma once
// The scene builder's refusals that name a word or a body, shared by every
// caller that builds from specifications (the assistant's tools, editing,
// templates). Other refusals are plain messages.
#include <cstddef>
#include <string_view>

#include "core/scene/model.h"
#include "core/support/result.h"

namespace lab {

enum class SceneBuilderError { unknownShape, unknownConnection, unknownBody, nameTaken };

// "Unknown shape '<s>': use circle, box, ground or slope.",
// "Unknown connection '<s>': use spring, rope, rod, pin, damper or pulley.",
// "There is no body named '<s>'.", "A body named '<s>' already exists."
Error scene_builder_error(SceneBuilderError error, std::string_view text);

// The index of the body with exactly this name (no case folding, no
// trimming), or the unknownBody refusal.
Result<std::size_t> body_named(const SceneModel& scene, std::string_view name);

}  // namespace lab
