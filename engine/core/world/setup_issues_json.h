#pragma once
// The JSON of lab_setup_issues: one object per issue, bodies by index.
#include <string>
#include <vector>

#include "core/scene/model.h"
#include "core/world/setup_issue.h"

namespace lab {

std::string setup_issues_json(const std::vector<SetupIssue>& issues, const SceneModel& scene);

}  // namespace lab
