/*
 * Gives message text its numbers through the shared JSON number formatter.
 */
#include "authoring/builders/number_words.h"

#include "core/json/number_format.h"

namespace lab {

std::string shortest_number(double value) { return format_f64(value); }

}  // namespace lab
