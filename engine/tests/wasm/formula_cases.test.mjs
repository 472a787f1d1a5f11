// The formula case table on the wasm build: build/wasm/tests/formula_cases.wasm is
// the same case runner as the native suite, compiled with the engine for
// wasm32-wasi. Each case becomes one subtest.
import path from 'node:path';
import { dataPath } from './engine.mjs';
import { runCaseTable, testCases } from './case_table.mjs';

const outcomes = runCaseTable('formula_cases', {
  args: ['/data/formula_cases.json'],
  preopens: { '/data': path.dirname(dataPath('formula_cases.json')) },
});
testCases(outcomes, { moreThan: 1, title: (o, i) => `case ${i}: ${o.name}` });
