// The fit and statistic case table on the wasm build: build/wasm/tests/analysis_cases.wasm
// is the same table as the native suite, compiled with the engine for
// wasm32-wasi. Each case becomes one subtest.
import { runCaseTable, testCases } from '../../../../tests/wasm/case_table.mjs';

testCases(runCaseTable('analysis_cases'), { moreThan: 20 });
