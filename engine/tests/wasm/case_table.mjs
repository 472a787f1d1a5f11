// Runs a case table of the native suite compiled with the engine for
// wasm32-wasi (build/wasm/tests/NAME.wasm) and turns each of its cases into
// one subtest. The program writes one JSON line per case, {name, failure},
// with an empty failure for a case that passed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { runWasiProgram } from '../../../scripts/node_wasi.mjs';
import { wasmPath } from './engine.mjs';

// The outcomes of build/wasm/tests/`name`.wasm run with `args` after its
// name and the WASI `preopens` it reads its data through.
export function runCaseTable(name, { args = [], preopens } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `${name}-`));
  const outPath = path.join(dir, 'out.jsonl');
  const out = fs.openSync(outPath, 'w');
  try {
    const module = new WebAssembly.Module(fs.readFileSync(path.join(path.dirname(wasmPath), `tests/${name}.wasm`)));
    const options = { args: [name, ...args], stdout: out, ...(preopens ? { preopens } : {}) };
    assert.equal(runWasiProgram(module, options), 0);
  } finally {
    fs.closeSync(out);
  }
  const lines = fs.readFileSync(outPath, 'utf8').split('\n').filter((l) => l.length > 0);
  fs.rmSync(dir, { recursive: true });
  return lines.map((l) => JSON.parse(l));
}

// A subtest that the table was read (more than `moreThan` cases), then one
// subtest per case named by `title`.
export function testCases(outcomes, { moreThan, title = (o) => o.name }) {
  test('the table was read', () => {
    assert.ok(outcomes.length > moreThan, outcomes.map((o) => o.failure).join('\n'));
  });
  for (const [i, o] of outcomes.entries()) {
    test(title(o, i), () => assert.equal(o.failure, ''));
  }
}
