#pragma once
// Greek typed in decomposed form (a vowel, then a combining acute or
// diaeresis) and the polytonic oxia letters are brought to the precomposed
// monotonic letters before lexing, so "και" + U+0301 on the iota is the
// keyword "καί" and a body name matches however it was typed. These are the
// canonical (NFC) compositions of the Greek letters only.
#include <string>

namespace lab::formula {

void compose_greek(std::u32string& text);

}  // namespace lab::formula
