/*
 * Copies a label's text from left to right in one pass, and for each closed brace pair compiles
 * the formula inside, binds it to names gathered once for the whole label, and appends its value
 * at the given moment.
 */
#include "domains/instruments/live_labels.h"

#include "core/formula/scene_names.h"
#include "core/readouts/number_display.h"
#include "core/readouts/recorded_formula_world.h"

namespace lab {

namespace {

std::string value_of(std::string_view source, const SceneFormulaNames& names, const InstrumentMoment& at,
                     const std::optional<NumberFormat>& format) {
  FormulaResult r = compile_formula(source);
  if (!r.ok()) return describe_formula_error(r.error());
  // Tested after compiling, so a formula that does not read shows its error even while there is no
  // snapshot.
  if (!at.snapshot) return "?";
  bind_formula(r.formula(), names.scope());
  return display_number(evaluate_formula(r.formula(), RecordedFormulaWorld(at.scene, at.scale, *at.snapshot)), format);
}

}  // namespace

std::string live_label(const std::string& text, const InstrumentMoment& at, const std::optional<NumberFormat>& format) {
  if (text.find('{') == std::string::npos) return text;
  const SceneFormulaNames names(at.scene);
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find('{', from);
    // For "v = {a} m", open is 4 and close is 6: "v = " is copied, "a" is evaluated, and the scan
    // resumes at 7.
    const std::size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    if (close == std::string::npos) break;  // no closing brace: the rest is plain text
    out.append(text, from, open - from);
    out += value_of(std::string_view(text).substr(open + 1, close - open - 1), names, at, format);
    from = close + 1;
  }
  out.append(text, std::min(from, text.size()), std::string::npos);
  return out;
}

}  // namespace lab
