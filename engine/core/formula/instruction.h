#pragma once
// The flattened form of a compiled formula: its expression tree in
// post-order (children before their node), run on a small value stack.
// "and"/"or" carry a jump past their second operand, which is how the
// second operand is skipped when the first decides the result.
#include <cstdint>

namespace lab::formula {

enum class Code : std::uint8_t {
  number,       // push `number`
  unbound,      // a name the place of use does not know: push NaN
  time,         // "t"
  gravity,      // "g"
  variable,     // scene variable `index`
  body,         // quantity `detail` of body `index`
  jointForce,   // "F" of joint `index`
  jointLength,  // "L" of joint `index`
  negate,
  add,
  subtract,
  multiply,
  divide,
  power,
  square,  // "^2": x*x, correctly rounded on both builds and far cheaper than pow
  less,
  greater,
  lessEqual,
  greaterEqual,
  approxEqual,
  logicNot,
  andJump,  // first operand decides: leave the result and jump to `index`
  orJump,
  truth,    // second operand of and/or: 1, 0 or NaN
  function1,
  function2,
  choose,   // if(c, a, b)
};

inline bool is_name_code(Code c) { return c >= Code::unbound && c <= Code::jointLength; }

struct Instruction {
  Code code = Code::number;
  std::uint8_t detail = 0;     // BodyQuantity for body, Function for calls
  std::uint16_t variable = 0;  // name codes: index into Formula::variables()
  std::uint32_t index = 0;     // scope index for names, target for jumps
  double number = 0;
};

}  // namespace lab::formula
