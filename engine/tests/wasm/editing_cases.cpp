// WASI command of the wasm build: runs the editing cases with the engine
// compiled for wasm and prints one JSON line per case, {"failure", "name"}.
// editing_cases.test.mjs runs it under node:wasi.
#include <cstdio>

#include "../editing_cases.h"

int main() {
  for (const lab::test::EditingOutcome& o : lab::test::run_editing_cases()) {
    const std::string line = "{\"failure\":" + lab::json_string(o.failure) + ",\"name\":" + lab::json_string(o.name) + "}\n";
    std::fputs(line.c_str(), stdout);
  }
  return 0;
}
