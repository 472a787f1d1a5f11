// The textbook instrument readings in the wasm build: a WASI command
// program that prints each failing row and exits with the number of failures.
#include <cmath>
#include <cstdio>

#include "tests/instruments_textbook_cases.h"

int main() {
  int failures = 0;
  for (const lab::test::instruments::Case& c : lab::test::instruments::cases()) {
    const double got = c.measure();
    if (std::fabs(got - c.expected) <= c.tolerance) continue;
    ++failures;
    std::printf("FAIL %s: got %.17g, expected %.17g within %g (%s)\n", c.name, got, c.expected, c.tolerance, c.why);
  }
  return failures;
}
