// The editing cases on the wasm build: build/wasm/tests/editing_cases.wasm
// is the same table as the native suite, compiled with the engine for
// wasm32-wasi. Each case becomes one subtest.
import { runCaseTable, testCases } from './case_table.mjs';

testCases(runCaseTable('editing_cases'), { moreThan: 20 });
