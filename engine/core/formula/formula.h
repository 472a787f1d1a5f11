#pragma once
// The formula language of forces, motors, conditions, meters and checks.
//
// A place of use compiles a text once, binds its names to the scene, and
// evaluates it as often as it likes; evaluation neither parses nor allocates.
//
//   SceneFormulaNames names(scene);  // scene_names.h; outlives the scope
//   FormulaScope scope = names.scope(ownBody, joint);
//   // The simulation: syntax errors make the formula absent; names the
//   // scene does not have read NaN.
//   FormulaResult r = compile_formula(text);
//   if (!r.ok()) { report describe_formula_error(r.error()); treat as absent; }
//   bind_formula(r.formula(), scope);
//   // Editing and checks: compile_formula_checked(text, scope) also refuses
//   // unknown bodies and names; compile_formula_with_help for the assistant.
//   double v = evaluate_formula(r.formula(), world);  // world: a FormulaWorld
//   if (formula_holds(v)) { ...the condition holds... }
//
// Values are SI 64-bit floats; NaN is "no value" and propagates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formula/instruction.h"
#include "core/support/result.h"

namespace lab {

// The quantities "Body.q" (or a bare "q" for the place's own body) reads.
enum class BodyQuantity : std::uint8_t { x, y, vx, vy, v, angle, omega, m, ax, ay, a, an, at };

// One name a formula reads: "Σώμα.vx" has body "Σώμα" and name "vx"; a bare
// "x" has no body. `quantity` is the body quantity the name means, with the
// aliases "θ"/"theta" (angle) and "ω" (omega) applied; a body-qualified name
// always has one.
struct FormulaVariable {
  std::optional<std::string> body;
  std::string name;
  std::optional<BodyQuantity> quantity;
  std::size_t position = 0;  // character position of its first use
};

struct FormulaError {
  enum class Kind {
    unexpected,        // text: the token ("" at the end of the text), position: where
    unknownName,       // text: the name
    unknownFunction,   // text: the function
    argumentCount,     // text: the function, count: arguments it takes
    notABodyQuantity,  // text: the quantity name
    unknownBody,       // text: the body name
    empty,
    tooLong,  // count: the cap in characters
    tooDeep,  // count: the cap in nesting levels
  };
  Kind kind = Kind::empty;
  std::string text;
  std::size_t position = 0;
  int count = 0;
};

// What the names of a formula mean at one place of use. Names are looked up
// in this order: "t", "g", scene variables, then (bare) the own body's
// quantities and the breaking joint's "F" and "L". Duplicate names resolve to
// the first in scene order. The scope is only read during the call it is
// passed to; bound formulas keep indices, not the names.
struct FormulaScope {
  std::span<const std::string_view> bodies;     // body names, scene order
  std::span<const std::string_view> variables;  // scene variable names, scene order
  std::optional<std::size_t> ownBody;           // index into bodies
  std::optional<std::size_t> joint;             // joint whose break condition this is
};

// The raw state of one body; v, a, an and at are derived from it.
struct BodyState {
  double x = 0, y = 0;    // origin position (m)
  double vx = 0, vy = 0;  // velocity (m/s)
  double angle = 0;       // rad
  double omega = 0;       // rad/s
  double m = 0;           // kg
  double ax = 0, ay = 0;  // acceleration (m/s²)
};

// Implemented by whatever a formula is evaluated against (the running world,
// a recorded frame). Indices are those of the FormulaScope the formula was
// bound with. Calls must be cheap and must not allocate. All values SI.
class FormulaWorld {
 public:
  virtual double time() const = 0;                            // s
  virtual double gravity() const = 0;                         // |g|, m/s²
  virtual double variable(std::size_t index) const = 0;       // current value
  virtual bool body(std::size_t index, BodyState& state) const = 0;  // false: removed
  virtual double joint_force(std::size_t joint) const = 0;    // N
  virtual double joint_length(std::size_t joint) const = 0;   // m

 protected:
  ~FormulaWorld() = default;
};

class Formula {
 public:
  const std::string& source() const { return source_; }
  const std::vector<FormulaVariable>& variables() const { return variables_; }

 private:
  friend class FormulaBuilder;
  friend void bind_formula(Formula&, const FormulaScope&);
  friend double evaluate_formula(const Formula&, const FormulaWorld&);
  friend std::optional<double> formula_margin(const Formula&, const FormulaWorld&);
  friend std::string formula_tree_text(const Formula&);

  std::string source_;
  std::vector<FormulaVariable> variables_;
  std::vector<formula::Instruction> code_;
};

class FormulaResult {
 public:
  FormulaResult(Formula formula) : formula_(std::move(formula)) {}
  FormulaResult(FormulaError error) : error_(std::move(error)) {}
  bool ok() const { return formula_.has_value(); }
  Formula& formula() { return *formula_; }
  const Formula& formula() const { return *formula_; }
  const FormulaError& error() const { return error_; }

 private:
  std::optional<Formula> formula_;
  FormulaError error_;
};

// Parses the text. Every name is bound as for an empty scope ("t" and "g"
// read values, everything else NaN) until bind_formula is called.
FormulaResult compile_formula(std::string_view text);

// Resolves the formula's names against a scope; names the scope does not
// know (an unknown body or bare name) read NaN.
void bind_formula(Formula& formula, const FormulaScope& scope);

// The first name the scope does not know (unknownBody or unknownName).
std::optional<FormulaError> check_formula_names(const Formula& formula, const FormulaScope& scope);

// Parses, checks the names against the scope and binds them.
FormulaResult compile_formula_checked(std::string_view text, const FormulaScope& scope);

// As compile_formula_checked, but a failure is the message with its help
// appended (the bodies and variables of the scene), for the assistant.
Result<Formula> compile_formula_with_help(std::string_view text, const FormulaScope& scope);

double evaluate_formula(const Formula& formula, const FormulaWorld& world);

// How far a condition is from changing: left − right of its outermost
// comparison ("y < 0" gives y), so that the moment it began to hold lies
// where this crosses zero. None when the formula is not a comparison.
std::optional<double> formula_margin(const Formula& formula, const FormulaWorld& world);

// The one truth test of conditions everywhere (and, or, not, if, and every
// place of use): a value holds when it is finite and non-zero. NaN and the
// infinities of a division by zero never make a condition hold.
inline bool formula_holds(double value) { return std::isfinite(value) && value != 0; }

// The body names the formula refers to, sorted and without repeats.
std::vector<std::string> formula_body_names(const Formula& formula);

// "Write a formula", "Unknown name “x”", … (translated).
std::string describe_formula_error(const FormulaError& error);

// A stored formula that does not compile, for readouts and checks:
// The formula "<text>" does not read: <description>
std::string formula_does_not_read(std::string_view text, const FormulaError& error);
// The same for the assistant: The formula '<text>' cannot be read: <description>
std::string formula_cannot_be_read(std::string_view text, const FormulaError& error);

// The expression as nested prefix text, "(and (> t 1) (< x 2))", to compare
// parses in tests and diagnostics.
std::string formula_tree_text(const Formula& formula);

}  // namespace lab
