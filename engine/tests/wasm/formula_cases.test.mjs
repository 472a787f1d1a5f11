// The formula case table on the wasm build: build/wasm/tests/formula_cases.wasm is
// the same case runner as the native suite, compiled with the engine for
// wasm32-wasi. Each case becomes one subtest.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { wasmPath, dataPath } from './engine.mjs';
import { runWasiProgram } from '../../../scripts/node_wasi.mjs';

function runTable() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'formula-cases-'));
  const outPath = path.join(dir, 'out.jsonl');
  const out = fs.openSync(outPath, 'w');
  try {
    const module = new WebAssembly.Module(fs.readFileSync(path.join(path.dirname(wasmPath), 'tests/formula_cases.wasm')));
    const code = runWasiProgram(module, {
      args: ['formula_cases', '/data/formula_cases.json'],
      preopens: { '/data': path.dirname(dataPath('formula_cases.json')) },
      stdout: out,
    });
    assert.equal(code, 0);
  } finally {
    fs.closeSync(out);
  }
  const lines = fs.readFileSync(outPath, 'utf8').split('\n').filter((l) => l.length > 0);
  fs.rmSync(dir, { recursive: true });
  return lines.map((l) => JSON.parse(l));
}

const outcomes = runTable();

test('the table was read', () => {
  assert.ok(outcomes.length > 1, outcomes.map((o) => o.failure).join('\n'));
});

for (const [i, o] of outcomes.entries()) {
  test(`case ${i}: ${o.name}`, () => assert.equal(o.failure, ''));
}
