// Scene variables: named values that formulas read, with a control that
// sets them when one is asked for.
#include <algorithm>
#include <cmath>

#include "authoring/editing/edit_messages.h"
#include "authoring/editing/edit_steps.h"
#include "core/formula/characters.h"
#include "core/formula/formula.h"
#include "core/formula/source_text.h"
#include "core/scene/enum_texts.h"
#include "core/scene/new_id.h"

namespace lab {

namespace {

// A letter, then letters, digits or "_", that a formula reads as this one
// name: not "t" or "g" (time and gravity come first) nor a constant.
bool valid_variable_name(std::string_view name) {
  const formula::SourceText text(name);
  if (text.size() == 0 || formula::character_class(text.base(0)) != formula::CharacterClass::letter) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!formula::is_name_part(text.base(i))) return false;
  }
  if (name == "t" || name == "g") return false;
  // Compiling the name settles what the character tests cannot: the formula must read exactly one
  // variable, spelled the same and tied to no body. A word the compiler takes as a constant yields
  // no variable and fails here.
  const FormulaResult f = compile_formula(name);
  return f.ok() && f.formula().variables().size() == 1 && f.formula().variables()[0].name == name &&
         !f.formula().variables()[0].body;
}

// The exception is recognised by address, so it must point at the element inside scene.variables,
// not at a copy.
bool variable_named(const SceneModel& scene, std::string_view name, const SceneVariable* except = nullptr) {
  return std::any_of(scene.variables.begin(), scene.variables.end(),
                     [&](const SceneVariable& v) { return &v != except && v.name == name; });
}

}  // namespace

// Every refusal returns before the first push_back, so a refused edit leaves the scene as it was.
Refusal edit_add_variable(SceneModel& scene, const AddVariableEdit& e) {
  if (!valid_variable_name(e.name)) return refuse(edit_message::bad_variable_name(e.name));
  if (variable_named(scene, e.name)) return refuse(edit_message::variable_taken(e.name));
  std::optional<ControlStyle> style;
  if (e.control) {
    style = enum_from_text<ControlStyle>(*e.control);
    if (!style) return unknown_word("addVariable.control", *e.control, {"Slider", "Number Field", "Button"});
  }
  SceneVariable v;
  v.id = new_unique_id();
  v.name = e.name;
  v.value = e.value.value_or(0);
  v.unit = e.unit.value_or("");
  if (style) {
    // The control's range reaches twice the value either side of zero.
    const double span = v.value != 0 ? 2 * std::fabs(v.value) : 10;
    // The value is a double but the control's limits are floats, so the doubled value is checked
    // before it is narrowed.
    if (Refusal r = check_f32(span, "addVariable.value")) return r;
    ControlModel c;
    c.id = new_unique_id();
    c.property = ControlProperty::variable;
    c.target = v.id;
    c.style = style;
    // A value of 3 gives the range 0 to 6, -3 gives -6 to 6, and 0 gives 0 to 10.
    c.minimum = v.value < 0 ? float(-span) : 0;
    c.maximum = float(span);
    // The second coordinate steps from 0.05 to 0.77 over ten controls and then starts again, so an
    // eleventh lands where the first was placed.
    c.position = {0.05f, 0.05f + 0.08f * float(scene.controls.size() % 10)};
    scene.controls.push_back(std::move(c));
  }
  scene.variables.push_back(std::move(v));
  return std::nullopt;
}

// The name is the only field that can be refused and is handled first, so a refusal changes
// nothing. Controls refer to the variable by id and stay attached through a rename.
Refusal edit_update_variable(SceneModel& scene, const UpdateVariableEdit& e) {
  SceneVariable* v = element_at(scene.variables, e.index);
  if (!v) return refuse(edit_message::kNoSuchVariable);
  if (e.name && *e.name != v->name) {
    if (!valid_variable_name(*e.name)) return refuse(edit_message::bad_variable_rename(*e.name));
    if (variable_named(scene, *e.name, v)) return refuse(edit_message::variable_taken(*e.name));
    v->name = *e.name;
  }
  if (e.value) v->value = *e.value;
  if (e.unit) v->unit = *e.unit;
  return std::nullopt;
}

Refusal edit_remove_variable(SceneModel& scene, int index) {
  SceneVariable* v = element_at(scene.variables, index);
  if (!v) return refuse(edit_message::kNoSuchVariable);
  // The id is copied because v points into the vector, and after the erase it no longer refers to
  // the removed variable.
  const UniqueID id = v->id;
  scene.variables.erase(scene.variables.begin() + index);
  scene.controls.erase(std::remove_if(scene.controls.begin(), scene.controls.end(),
                                      [&](const ControlModel& c) { return c.target == id; }),
                       scene.controls.end());
  return std::nullopt;
}

}  // namespace lab
