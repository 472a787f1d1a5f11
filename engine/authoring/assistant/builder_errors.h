#pragma once
// The scene builder's refusals, shared by every tool that names shapes,
// connections and bodies.
#include <string>
#include <string_view>

namespace lab::assistant {

enum class BuilderError { unknownShape, unknownConnection, unknownBody, nameTaken, invalid };

// The message of a builder error; `text` is the word or name it is about
// (for `invalid`, the whole message).
std::string builder_error(BuilderError error, std::string_view text);

}  // namespace lab::assistant
