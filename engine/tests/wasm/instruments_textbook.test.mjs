// The textbook instrument table (instruments_textbook_cases.h) in the wasm
// build, run as the WASI program build/wasm/tests/instruments_textbook.wasm.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { runWasiProgram } from '../../../scripts/node_wasi.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const program = path.join(root, 'build/wasm/tests/instruments_textbook.wasm');

test('instrument readings match their textbook formulas in wasm', () => {
  const module = new WebAssembly.Module(fs.readFileSync(program));
  assert.equal(runWasiProgram(module, { args: [program] }), 0, 'failing rows are printed above');
});
