/*
 * Turns a builder's error code and the word it concerns into a sentence that says what was refused
 * and, for shapes and connections, which words are accepted.
 */
#include "authoring/assistant/builder_errors.h"

namespace lab::assistant {

std::string builder_error(BuilderError error, std::string_view text) {
  std::string s(text);
  switch (error) {
    case BuilderError::unknownShape:
      return "Unknown shape '" + s + "': use circle, box, ground or slope.";
    case BuilderError::unknownConnection:
      return "Unknown connection '" + s + "': use spring, rope, rod, pin, damper or pulley.";
    case BuilderError::unknownBody:
      return "There is no body named '" + s + "'.";
    case BuilderError::nameTaken:
      return "A body named '" + s + "' already exists.";
    case BuilderError::invalid:
      return s;
  }
  // Reached only by a value outside the enumerators.
  return s;
}

}  // namespace lab::assistant
