/*
 * Hooks a particle liquid into a world's sub-steps, copies its state into a frame after each
 * recorded snapshot and flattens a frame into numbers. The coupling is a bare pointer to an object
 * the adapter owns, so restart_liquid has to follow every rebuild of the adapter.
 */
#include "lab/liquid_run.h"

#include "lab/lab.h"

namespace lab {

liquid::LiquidCoupling* attach_liquid(Box2DAdapter& adapter) {
  std::unique_ptr<liquid::LiquidCoupling> made = liquid::make_liquid(adapter);
  // Taken before the move, which leaves `made` empty; null when make_liquid returned nothing.
  liquid::LiquidCoupling* coupling = made.get();
  adapter.subStepHook = std::move(made);
  return coupling;
}

void restart_liquid(Lab& lab, bool built) {
  lab.liquid.coupling = built && lab.adapter ? attach_liquid(*lab.adapter) : nullptr;
  lab.liquid.hasFrame = false;
  lab.liquid.history.clear();
}

void record_liquid_frame(Lab& lab, std::int64_t recordingsBefore) {
  LiquidRun& run = lab.liquid;
  if (!run.coupling || !lab.snapshot || !lab.adapter) return;
  liquid::fill_frame(run.coupling->liquid, lab.adapter->currentScene.liquids, run.frame);
  run.hasFrame = true;
  // With 8 recordings before this one the frame is kept; with 9, 10 or 11 only run.frame is
  // renewed.
  if (lab.recording.keepsHistory && recordingsBefore % 4 == 0) {
    run.history.append(lab.snapshot->physicsTime, run.frame);
  }
}

std::vector<double> liquid_numbers(const Lab& lab) {
  const LiquidRun& run = lab.liquid;
  if (!run.coupling) return {};
  // Review does not fall back to the live frame: a null from the history gives an empty buffer.
  const liquid::LiquidFrame* frame = lab.recording.reviewTime ? run.history.at(*lab.recording.reviewTime)
                                     : run.hasFrame             ? &run.frame
                                                                : nullptr;
  if (!frame) return {};
  const std::size_t n = frame->kinds.size();
  std::vector<double> out;
  // Two particles and one liquid take 3 + 1 + 6 = 10 numbers.
  out.reserve(3 + frame->taps.size() + 3 * n);
  out.push_back(double(n));
  out.push_back(frame->spacing);
  out.push_back(double(frame->taps.size()));
  for (std::uint8_t t : frame->taps) out.push_back(t);
  for (float p : frame->positions) out.push_back(p);
  for (std::uint8_t k : frame->kinds) out.push_back(k);
  return out;
}

bool switch_liquid_tap(Lab& lab, int index, bool on) {
  if (index < 0 || std::size_t(index) >= lab.scene.liquids.size()) return false;
  const LiquidModel& l = lab.scene.liquids[std::size_t(index)];
  if (l.form != LiquidModel::Form::tap) return false;
  if (lab.liquid.coupling) liquid::switch_taps(lab.liquid.coupling->liquid, l.id, on);
  return true;
}

}  // namespace lab
