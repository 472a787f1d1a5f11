/*
 * Folds ASCII letters, spaces and hyphens byte by byte; other bytes and the length stay unchanged.
 */
#include "authoring/builders/builder_words.h"

namespace lab {

std::string normalized_word(std::string_view word) {
  std::string out(word);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c == ' ' || c == '-') c = '_';
  }
  return out;
}

}  // namespace lab
