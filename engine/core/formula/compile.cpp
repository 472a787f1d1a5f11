/*
 * Takes formula text through the length check, decoding, parsing and name binding.
 */
#include <utility>

#include "core/formula/formula.h"
#include "core/formula/parser.h"
#include "core/formula/source_text.h"
#include "core/support/limits.h"

namespace lab {

FormulaResult compile_formula(std::string_view text) {
  // Bytes first, so that a huge text is refused before it is decoded.
  constexpr std::size_t cap = limits::kMaxFormulaCharacters;
  // A UTF-8 code point has at most four bytes, so more than 4 * cap bytes must exceed the cap.
  if (text.size() > 4 * cap || formula::count_code_points(text) > cap)
    return FormulaError{FormulaError::Kind::tooLong, "", 0, static_cast<int>(cap)};
  formula::SourceText source(text);
  FormulaResult result = FormulaBuilder(text, source).parse();
  // With an empty scope only "t" and "g" get a meaning; other names stay unbound until bound
  // again.
  if (result.ok()) bind_formula(result.formula(), FormulaScope{});
  return result;
}

FormulaResult compile_formula_checked(std::string_view text, const FormulaScope& scope) {
  FormulaResult result = compile_formula(text);
  if (!result.ok()) return result;
  if (std::optional<FormulaError> error = check_formula_names(result.formula(), scope)) return std::move(*error);
  bind_formula(result.formula(), scope);
  return result;
}

}  // namespace lab
