#pragma once
// The lab's side of the assistant's tools: off-screen runs of copies of the
// scene, the scene's checks and the meters' readings.
#include "authoring/assistant/assistant.h"
#include "lab/lab.h"

namespace lab {

class AssistantServices final : public assistant::LabServices {
 public:
  explicit AssistantServices(const Lab& lab) : lab_(lab) {}

  Result<assistant::CopyRun> run_copy(const SceneModel& scene, double seconds,
                                      const assistant::CopyFrame& onFrame) const override;
  Result<std::vector<assistant::CheckReading>> run_checks(const SceneModel& scene) const override;
  assistant::MeterReading meter_reading(std::size_t index) const override;

 private:
  const Lab& lab_;
};

}  // namespace lab
