// The editing cases on the wasm build: build/wasm/tests/editing_cases.wasm
// is the same table as the native suite, compiled with the engine for
// wasm32-wasi. Each case becomes one subtest.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { runWasiProgram } from '../../../scripts/node_wasi.mjs';
import { wasmPath } from './engine.mjs';

function runTable() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'editing-cases-'));
  const outPath = path.join(dir, 'out.jsonl');
  const out = fs.openSync(outPath, 'w');
  try {
    const module = new WebAssembly.Module(fs.readFileSync(path.join(path.dirname(wasmPath), 'tests/editing_cases.wasm')));
    assert.equal(runWasiProgram(module, { args: ['editing_cases'], stdout: out }), 0);
  } finally {
    fs.closeSync(out);
  }
  const lines = fs.readFileSync(outPath, 'utf8').split('\n').filter((l) => l.length > 0);
  fs.rmSync(dir, { recursive: true });
  return lines.map((l) => JSON.parse(l));
}

const outcomes = runTable();

test('the table was read', () => assert.ok(outcomes.length > 20));

for (const o of outcomes) {
  test(o.name, () => assert.equal(o.failure, ''));
}
