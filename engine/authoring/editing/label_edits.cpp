// Text labels of the scene.
#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "core/scene/new_id.h"

namespace lab {

namespace {

// Used until the request gives a size above zero.
constexpr float kLabelFontSize = 14;

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The members the edit gives, checked before any is stored.
Refusal set_label(AnnotationModel& label, const std::optional<PointArg>& at, const std::optional<float>& fontSize,
                  const std::optional<std::string>& color) {
  // The colour is parsed into a local and stored after the point has been checked too, so a bad
  // point cannot leave a new colour behind.
  std::optional<Color> c;
  if (color) {
    c = hex_color_value(*color);
    if (!c) return refuse(edit_message::kColorForm);
  }
  if (at && !at->valid) return refuse(edit_message::kPointForm);
  if (at) label.position = Vector2{float(at->x), float(at->y)};
  // A size of zero or less, or NaN, is passed over rather than refused: a new label keeps 14 and
  // an existing one keeps the size it had.
  if (fontSize && *fontSize > 0) label.fontSize = *fontSize;
  if (c) label.color = *c;
  return std::nullopt;
}

}  // namespace

Refusal edit_add_label(SceneModel& scene, const AddLabelEdit& e) {
  if (blank(e.text)) return refuse(edit_message::kWriteLabelText);
  AnnotationModel label;
  label.id = new_unique_id();
  label.text = e.text;
  label.fontSize = kLabelFontSize;
  // The default size must be set before this call, which overwrites it when the request has its
  // own.
  if (Refusal r = set_label(label, e.at, e.fontSize, e.color)) return r;
  scene.annotations.push_back(std::move(label));
  return std::nullopt;
}

Refusal edit_update_label(SceneModel& scene, const UpdateLabelEdit& e) {
  AnnotationModel* label = element_at(scene.annotations, e.index);
  if (!label) return refuse(edit_message::kNoSuchLabel);
  // Text may be left out, which keeps the old one, but it cannot be changed to blank.
  if (e.text && blank(*e.text)) return refuse(edit_message::kWriteLabelText);
  // The edit works on a copy, because the text is set before set_label can still refuse. The
  // scene's label is replaced once everything has passed.
  AnnotationModel changed = *label;
  if (e.text) changed.text = *e.text;
  if (Refusal r = set_label(changed, e.at, e.fontSize, e.color)) return r;
  *label = std::move(changed);
  return std::nullopt;
}

Refusal edit_remove_label(SceneModel& scene, int index) {
  // Rejects negative and too large indices before the iterator is formed.
  if (!element_at(scene.annotations, index)) return refuse(edit_message::kNoSuchLabel);
  scene.annotations.erase(scene.annotations.begin() + index);
  return std::nullopt;
}

}  // namespace lab
