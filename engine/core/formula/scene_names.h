#pragma once
// A scene's body and variable names, held so that each place of use can
// have its FormulaScope: the world, editing and the assistant build one of
// these per scene and pass scope(own body, joint) to compile and bind.
// It views the scene's strings, so it lives no longer than the scene does
// unchanged.
#include <optional>
#include <string_view>
#include <vector>

#include "core/formula/formula.h"
#include "core/scene/model.h"

namespace lab {

class SceneFormulaNames {
 public:
  explicit SceneFormulaNames(const SceneModel& scene);

  // Indices are positions in the scene's "bodies" and "joints".
  FormulaScope scope(std::optional<std::size_t> ownBody = std::nullopt,
                     std::optional<std::size_t> joint = std::nullopt) const {
    return FormulaScope{bodies_, variables_, ownBody, joint};
  }

 private:
  std::vector<std::string_view> bodies_;
  std::vector<std::string_view> variables_;
};

}  // namespace lab
