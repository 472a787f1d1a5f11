// WASI command of the wasm build: runs the fit and statistic case table with
// the engine compiled for wasm and prints one JSON line per case, {"failure",
// "name"}. analysis_cases.test.mjs runs it under node:wasi.
#include <cstdio>

#include "../analysis_cases.h"
#include "core/json/writer.h"

int main() {
  for (const lab::test::AnalysisOutcome& o : lab::test::run_analysis_cases()) {
    const std::string line = "{\"failure\":" + lab::json_string(o.failure) + ",\"name\":" + lab::json_string(o.name) + "}\n";
    std::fputs(line.c_str(), stdout);
  }
  return 0;
}
