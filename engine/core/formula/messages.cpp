// The texts of formula errors and the help the assistant gets with them.
#include <algorithm>
#include <string>
#include <vector>

#include "core/formula/formula.h"
#include "core/support/translate.h"

namespace lab {
namespace {

std::string quoted(const std::string& s) { return "\u201C" + s + "\u201D"; }

// Has no final full stop; compile_formula_with_help adds it. Each Kind has a case, so the return
// after the switch serves only values outside the enum.
std::string english(const FormulaError& e) {
  switch (e.kind) {
    case FormulaError::Kind::empty: return "Write a formula";
    case FormulaError::Kind::unexpected:
      // Empty text means more was expected. The parser also sends it for an unclosed bracket, so
      // "[Box" reads as ending too soon.
      return e.text.empty() ? "The formula ends too soon" : "Unexpected " + quoted(e.text);
    case FormulaError::Kind::unknownName: return "Unknown name " + quoted(e.text);
    case FormulaError::Kind::unknownFunction: return "Unknown function " + quoted(e.text);
    case FormulaError::Kind::argumentCount:
      // "sin(1, 2)" gives "sin takes 1 value", "atan2(1)" gives "atan2 takes 2 values".
      return e.text + " takes " + std::to_string(e.count) + (e.count == 1 ? " value" : " values");
    case FormulaError::Kind::notABodyQuantity: return quoted(e.text) + " is not a quantity of a body";
    case FormulaError::Kind::unknownBody: return "No body is called " + quoted(e.text);
    case FormulaError::Kind::tooLong:
      return "The formula is too long (more than " + std::to_string(e.count) + " characters)";
    case FormulaError::Kind::tooDeep:
      return "The formula nests too deeply (more than " + std::to_string(e.count) + " levels)";
  }
  return {};
}

// Sorts a copy, because positions in the scope's own spans are the indices that bound formulas
// keep.
std::vector<std::string> sorted(std::span<const std::string_view> names) {
  std::vector<std::string> out(names.begin(), names.end());
  std::sort(out.begin(), out.end());
  return out;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Names help where the error is about what the formula refers to.
std::string help(const FormulaError& e, const FormulaScope& scope) {
  using K = FormulaError::Kind;
  std::string out;
  bool about_names = e.kind == K::unexpected || e.kind == K::unknownName || e.kind == K::notABodyQuantity ||
                     e.kind == K::unknownBody;
  // The list is whole or absent: 30 bodies are all named, 31 give no list.
  if (about_names && !scope.bodies.empty() && scope.bodies.size() <= 30) {
    std::vector<std::string> bodies = sorted(scope.bodies);
    out += " The bodies are: " + joined(bodies) + ".";
    // The first sorted name with a space becomes the example: "Red Box" gives "[Red Box].x (or Red
    // Box.x)".
    auto spaced = std::find_if(bodies.begin(), bodies.end(),
                               [](const std::string& n) { return n.find(' ') != std::string::npos; });
    if (spaced != bodies.end())
      out += " A name with spaces is written [" + *spaced + "].x (or " + *spaced + ".x).";
  }
  // Variables are listed only for an unknown bare name, since after "Body." only a body quantity
  // can stand.
  if (e.kind == K::unknownName && !scope.variables.empty())
    out += " Variables: " + joined(sorted(scope.variables)) + ".";
  return out;
}

}  // namespace

// tr receives the finished sentence, with names and counts already filled in.
std::string describe_formula_error(const FormulaError& error) { return tr(english(error)); }

std::string formula_does_not_read(std::string_view text, const FormulaError& error) {
  return "The formula \"" + std::string(text) + "\" does not read: " + describe_formula_error(error);
}

std::string formula_cannot_be_read(std::string_view text, const FormulaError& error) {
  return "The formula '" + std::string(text) + "' cannot be read: " + describe_formula_error(error);
}

Result<Formula> compile_formula_with_help(std::string_view text, const FormulaScope& scope) {
  FormulaResult result = compile_formula_checked(text, scope);
  // formula() returns an lvalue reference, so without the move the source, names and code would be
  // copied.
  if (result.ok()) return std::move(result.formula());
  // Each sentence of the help starts with a space, so it follows the full stop directly, and empty
  // help leaves nothing behind.
  return Error{describe_formula_error(result.error()) + "." + help(result.error(), scope)};
}

}  // namespace lab
