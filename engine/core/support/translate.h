#pragma once
// The module-wide translation table: English source text to the page's
// language, looked up by exact whole-text match when a text is produced.
#include <string>
#include <string_view>

namespace lab {

// Replaces the table from a JSON object of strings; anything else removes it.
void set_translations(std::string_view json_text);

// The translated text, or the source text when there is no entry.
std::string tr(std::string_view source);

}  // namespace lab
