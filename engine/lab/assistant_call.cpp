/*
 * Runs one assistant tool call against the lab and stores what the tool changed. The text is
 * decoded, the tool runs on a view of the current scene and world, and its answer goes to the
 * commit step, which either passes on text, installs a scene afresh or swaps the model under the
 * running world. Both paths end in the lab's single result buffer, with 0 for JSON and 1 for a
 * plain message.
 */
#include "lab/assistant_call.h"

#include "core/json/writer.h"
#include "core/world/build_world.h"
#include "lab/apply_scene.h"
#include "lab/assistant_services.h"
#include "lab/describe_scene.h"

namespace lab {
namespace {

int refuse(Lab& lab, const std::string& message) {
  set_result_text(lab, message);
  return 1;
}

}  // namespace

int run_assistant_call(Lab& lab, std::string_view text) {
  auto call = assistant::decode_call(text);
  if (!call) return refuse(lab, call.error());
  AssistantServices services(lab);
  // A local because the view holds its address until the tool has run.
  std::vector<LightBody> light = live_light_bodies(lab);
  assistant::LabView view{lab.scene,
                          lab.adapter.get(),
                          lab.snapshot ? &*lab.snapshot : nullptr,
                          &lab.objects.circuit,
                          &optics_scene(lab),
                          &light,
                          services};
  auto answer = assistant::run_tool(*call, view);
  if (!answer) return refuse(lab, answer.error());
  return commit_tool_answer(lab, std::move(*answer));
}

int commit_tool_answer(Lab& lab, assistant::ToolAnswer answer) {
  JsonObject out;
  out.text("text", answer.text);
  switch (answer.outcome) {
    case assistant::Outcome::text:
      break;
    case assistant::Outcome::reload: {
      // A scene whose world cannot be built is refused whole: the previous
      // scene and its run stay as they were.
      BuiltWorld trial = build_world(answer.scene);
      // The trial world only answers whether the scene builds; apply_scene then builds its own.
      if (trial.error) return refuse(lab, *trial.error);
      if (apply_scene(lab, std::move(answer.scene)) != kApplied) {
        return refuse(lab, std::string(lab.result.begin(), lab.result.end()));
      }
      // Copied out before set_result_json below replaces the buffer.
      out.raw("scene", std::string(lab.result.begin(), lab.result.end()));
      break;
    }
    case assistant::Outcome::keep: {
      const Scale scale = lab.adapter ? lab.adapter->scale : Scale{};
      // Converted before the model is stored, so a failure leaves lab.scene as it was.
      auto scaled = to_scene_units(answer.scene, scale);
      if (!scaled) return refuse(lab, scaled.error());
      lab.scene = std::move(answer.scene);
      out.raw("scene", describe_scene(*scaled, scale));
      out.boolean("kept", true);
      break;
    }
  }
  set_result_json(lab, out.str());
  return 0;
}

}  // namespace lab
