// WASI command of the wasm build: runs the formula case table with the
// engine compiled for wasm and prints one JSON line per case, {"name",
// "failure"}. formula_cases.test.mjs runs it under node:wasi.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "../formula_case_runner.h"
#include "core/json/writer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: formula_cases TABLE.json\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  for (const lab::test::FormulaCaseOutcome& o : lab::test::run_formula_cases(text.str())) {
    std::string line = "{\"failure\":" + lab::json_string(o.failure) + ",\"name\":" + lab::json_string(o.name) + "}\n";
    std::fputs(line.c_str(), stdout);
  }
  return 0;
}
