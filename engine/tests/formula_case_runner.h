/*
 * Turns formula test data into pass or fail outcomes. run_formula_cases parses the table text and
 * hands each case, with the table's shared world, to check_case. That builds a TableWorld from the
 * JSON, assembles the source text and lets compile_case choose the compiler entry point. The same
 * TableWorld serves twice: its scope resolves names while compiling, and its overrides supply
 * numbers while evaluating, so both must agree on the index of each body and variable. Mismatches
 * come back as text, with an empty string meaning the case holds.
 */
#pragma once
// Runs the formula case table (data/formula_cases.json) and says, per case,
// what went wrong. Shared by the native suite and the WASI program that the
// wasm suite runs, so both builds are held to the same table.
//
// A case: "source" (a text, or [[piece, times], ...] joined), optionally
// "own" (the own body's name), "joint" (true: "F" and "L" are in scope),
// "checked" (names are checked against the scene), "help" (compile with
// help), "world" (replaces the table's world), and the expectations:
// "value" (a number or "nan", "inf", "-inf"; "close" allows 1e-12 relative),
// "error" and "position", "tree", "same" (a source with the same tree),
// "bodies" (the body names used).
#include <cmath>
#include <string>
#include <vector>

#include "core/formula/formula.h"
#include "core/json/parse.h"

namespace lab::test {

struct FormulaCaseOutcome {
  std::string name;
  std::string failure;  // empty when the case holds
};

// A FormulaWorld with fixed readings taken from JSON. An index into body_names_ is also the index
// into states_ and removed_, and variable_names_ pairs with values_ in the same way, so every
// entry must push to all of its vectors.
class TableWorld final : public FormulaWorld {
 public:
  explicit TableWorld(const Json& w) {
    time_ = number(w, "t");
    gravity_ = number(w, "g");
    joint_force_ = number(w, "F");
    joint_length_ = number(w, "L");
    if (const Json* bodies = member(w, "bodies"); bodies && bodies->is_array()) {
      for (const Json& b : *bodies) {
        const std::string* name = b.is_object() && b.contains("name") ? b["name"].get_ptr<const std::string*>() : nullptr;
        // A nameless entry still gets an empty name, which keeps the later bodies at their table
        // positions.
        body_names_.push_back(name ? *name : std::string());
        // The presence of the key counts, not its value: "removed": false also marks the body as
        // removed.
        removed_.push_back(b.contains("removed"));
        BodyState s;
        s.x = number(b, "x"), s.y = number(b, "y"), s.vx = number(b, "vx"), s.vy = number(b, "vy");
        s.angle = number(b, "angle"), s.omega = number(b, "omega"), s.m = number(b, "m");
        s.ax = number(b, "ax"), s.ay = number(b, "ay");
        states_.push_back(s);
      }
    }
    if (const Json* vars = member(w, "variables"); vars && vars->is_array()) {
      for (const Json& v : *vars) {
        const std::string* name = v.is_object() && v.contains("name") ? v["name"].get_ptr<const std::string*>() : nullptr;
        variable_names_.push_back(name ? *name : std::string());
        values_.push_back(number(v, "value"));
      }
    }
    // The views are taken only after the name vectors are complete, because a growing vector moves
    // its strings and would leave earlier views dangling. They point into this object's own
    // strings, so a copied TableWorld would still refer to the original's names.
    for (const std::string& n : body_names_) bodies_.push_back(n);
    for (const std::string& n : variable_names_) variables_.push_back(n);
  }

  // Builds the name scope for one case. An "own" name that matches no body leaves ownBody unset,
  // and with duplicate names the last match wins because the loop runs on.
  FormulaScope scope(const Json& c) const {
    FormulaScope s{bodies_, variables_, std::nullopt, std::nullopt};
    if (const Json* own = member(c, "own"); own && own->is_string())
      for (std::size_t i = 0; i < body_names_.size(); ++i)
        if (body_names_[i] == own->get_ref<const std::string&>()) s.ownBody = i;
    // Index 0 is enough for the joint, since joint_force and joint_length ignore their index and
    // return the table's single "F" and "L".
    if (const Json* joint = member(c, "joint"); joint && joint->is_boolean() && joint->get<bool>()) s.joint = 0;
    return s;
  }

  double time() const override { return time_; }
  double gravity() const override { return gravity_; }
  double variable(std::size_t i) const override { return i < values_.size() ? values_[i] : NAN; }
  // A removed body keeps its slot and its name in the scope but has no state: the call returns
  // false and leaves s untouched, as for an index past the end.
  bool body(std::size_t i, BodyState& s) const override {
    if (i >= states_.size() || removed_[i]) return false;
    s = states_[i];
    return true;
  }
  double joint_force(std::size_t) const override { return joint_force_; }
  double joint_length(std::size_t) const override { return joint_length_; }

  static const Json* member(const Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
  }

  // A missing key reads as 0, so a world lists only what matters to it. JSON has no literals for
  // non-finite numbers, so they come as texts: "inf" and "-inf" are matched here, and "nan", like
  // any other non-number, falls through to NAN.
  static double number(const Json& o, const char* key) {
    const Json* v = member(o, key);
    if (!v) return 0;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) {
      const std::string& s = v->get_ref<const std::string&>();
      if (s == "inf") return INFINITY;
      if (s == "-inf") return -INFINITY;
    }
    return NAN;
  }

 private:
  double time_ = 0, gravity_ = 0, joint_force_ = 0, joint_length_ = 0;
  std::vector<std::string> body_names_, variable_names_;
  std::vector<std::string_view> bodies_, variables_;
  std::vector<BodyState> states_;
  std::vector<bool> removed_;
  std::vector<double> values_;
};

// Repetition keeps long sources short in the table: [["(", 3], ["1", 1], [")", 3]] gives
// "(((1)))". A malformed piece is skipped, and a count of zero or less adds nothing.
inline std::string case_source(const Json& s) {
  if (s.is_string()) return s.get<std::string>();
  std::string out;
  if (!s.is_array()) return out;
  for (const Json& piece : s) {
    if (!piece.is_array() || piece.size() != 2 || !piece[0].is_string() || !piece[1].is_number_integer()) continue;
    for (int k = 0; k < piece[1].get<int>(); ++k) out += piece[0].get<std::string>();
  }
  return out;
}

// Seventeen significant digits tell any two different doubles apart, so a mismatch in the last bit
// shows in the message; 0.1 prints as 0.10000000000000001. NaN is handled first because printf may
// add a sign to it.
inline std::string number_text(double v) {
  if (std::isnan(v)) return "nan";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// Either formula is set and message is empty, or formula is empty and message holds the error.
struct Compiled {
  std::optional<Formula> formula;
  std::string message;
  std::optional<std::size_t> position;
};

// "help" takes precedence over "checked". Errors from the help path are plain text without a
// position, so a case should not combine "help" with an expected "position".
inline Compiled compile_case(const std::string& source, const Json& c, const TableWorld& world) {
  FormulaScope scope = world.scope(c);
  const Json* help = TableWorld::member(c, "help");
  if (help && help->is_boolean() && help->get<bool>()) {
    Result<Formula> r = compile_formula_with_help(source, scope);
    if (!r.ok()) return {std::nullopt, r.error(), std::nullopt};
    return {std::move(*r), "", std::nullopt};
  }
  const Json* checked = TableWorld::member(c, "checked");
  FormulaResult r = checked && checked->is_boolean() && checked->get<bool>() ? compile_formula_checked(source, scope)
                                                                              : compile_formula(source);
  if (!r.ok()) return {std::nullopt, describe_formula_error(r.error()), r.error().position};
  // The unchecked compile never received the scope, so this is where its names first meet the
  // case's bodies and variables.
  bind_formula(r.formula(), scope);
  return {std::move(r.formula()), "", std::nullopt};
}

inline std::string check_case(const Json& c, const Json& table_world) {
  const Json* own_world = TableWorld::member(c, "world");
  // A case's own world replaces the shared one whole, without merging: a "t" given only in the
  // table's world reads as 0 here.
  TableWorld world(own_world ? *own_world : table_world);
  const Json* source_json = TableWorld::member(c, "source");
  if (!source_json) return "the case has no source";
  std::string source = case_source(*source_json);
  Compiled got = compile_case(source, c, world);
  std::string failures;
  auto fail = [&](const std::string& what) { failures += (failures.empty() ? "" : "; ") + what; };

  // A case that expects an error ends in this branch, so its "value", "tree", "same" and "bodies"
  // are not looked at.
  if (const Json* error = TableWorld::member(c, "error")) {
    if (got.formula) {
      fail("compiled, expected the error \"" + error->get<std::string>() + "\"");
    } else {
      if (got.message != error->get<std::string>()) fail("error \"" + got.message + "\", expected \"" + error->get<std::string>() + "\"");
      if (const Json* pos = TableWorld::member(c, "position"); pos && pos->is_number_integer() &&
                                                                (!got.position || *got.position != pos->get<std::size_t>()))
        fail("position " + (got.position ? std::to_string(*got.position) : std::string("none")) + ", expected " +
             std::to_string(pos->get<std::size_t>()));
    }
    return failures;
  }
  if (!got.formula) return "error \"" + got.message + "\"";
  const Formula& f = *got.formula;

  if (TableWorld::member(c, "value")) {
    double expected = TableWorld::number(c, "value");
    double value = evaluate_formula(f, world);
    const Json* close = TableWorld::member(c, "close");
    // The tolerance is relative above 1 and absolute below: 1e-9 for an expected 1000, but 1e-12
    // for an expected 0.001.
    bool near = close && close->is_boolean() && close->get<bool>() &&
                std::fabs(value - expected) <= 1e-12 * std::fmax(1.0, std::fabs(expected));
    // NaN needs its own test because it never equals itself; equal infinities match through ==.
    bool same = (std::isnan(value) && std::isnan(expected)) || value == expected;
    if (!same && !near) fail("value " + number_text(value) + ", expected " + number_text(expected));
  }
  if (const Json* tree = TableWorld::member(c, "tree"); tree && tree->is_string() && formula_tree_text(f) != tree->get<std::string>())
    fail("tree " + formula_tree_text(f) + ", expected " + tree->get<std::string>());
  if (const Json* other = TableWorld::member(c, "same"); other && other->is_string()) {
    // The other source is compiled with this case's own flags and world, so only the text differs
    // between the two trees.
    Compiled o = compile_case(other->get<std::string>(), c, world);
    if (!o.formula) {
      fail("the other source gives \"" + o.message + "\"");
    } else if (formula_tree_text(*o.formula) != formula_tree_text(f)) {
      fail("tree " + formula_tree_text(f) + " differs from " + formula_tree_text(*o.formula));
    }
  }
  if (const Json* bodies = TableWorld::member(c, "bodies"); bodies && bodies->is_array()) {
    std::vector<std::string> expected;
    for (const Json& b : *bodies)
      if (b.is_string()) expected.push_back(b.get<std::string>());
    std::vector<std::string> used = formula_body_names(f);
    // Order and repeats count as well as names, and an empty "bodies" list demands that the
    // formula uses none.
    if (used != expected) {
      std::string list;
      for (const std::string& b : used) list += (list.empty() ? "" : ", ") + b;
      fail("bodies used: " + list);
    }
  }
  return failures;
}

// Every case of the table, in order; a table that does not read is one
// failing outcome.
inline std::vector<FormulaCaseOutcome> run_formula_cases(const std::string& table_text) {
  std::vector<FormulaCaseOutcome> out;
  Result<Json> table = parse_json(table_text);
  const Json* cases = table.ok() ? TableWorld::member(*table, "cases") : nullptr;
  const Json* world = table.ok() ? TableWorld::member(*table, "world") : nullptr;
  // A failed parse leaves both pointers null, so it ends here too and its parse error becomes the
  // outcome's text.
  if (!cases || !cases->is_array() || !world) return {{"table", table.ok() ? "no cases or world" : table.error()}};
  for (const Json& c : *cases) {
    const Json* name = TableWorld::member(c, "name");
    const Json* source = TableWorld::member(c, "source");
    std::string label = name && name->is_string() ? name->get<std::string>()
                        : source && source->is_string() ? source->get<std::string>()
                                                        : "(built source)";
    out.push_back({label, check_case(c, *world)});
  }
  return out;
}

}  // namespace lab::test
