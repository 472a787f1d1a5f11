// The textbook instrument table (instruments_textbook_cases.h) in the wasm
// build, run as the WASI program build/wasm/tests/instruments_textbook.wasm.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { WASI } from 'node:wasi';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const program = path.join(root, 'build/wasm/tests/instruments_textbook.wasm');

test('instrument readings match their textbook formulas in wasm', () => {
  const wasi = new WASI({ version: 'preview1', args: [program], returnOnExit: true });
  const instance = new WebAssembly.Instance(new WebAssembly.Module(fs.readFileSync(program)), wasi.getImportObject());
  assert.equal(wasi.start(instance), 0, 'failing rows are printed above');
});
