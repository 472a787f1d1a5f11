// Formula evaluation on both builds, side by side: runs the native Google
// Benchmark program and the wasm timing command (under node:wasi) and prints
// nanoseconds per call with the wasm/native ratio. `make bench`.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { runWasiProgram } from '../scripts/node_wasi.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

const nativeJson = JSON.parse(execFileSync(path.join(root, 'build/native/bench/formula_bench'),
  ['--benchmark_format=json', '--benchmark_min_time=0.5'], { encoding: 'utf8' }));
const native = {};
for (const b of nativeJson.benchmarks) native[b.name] = b.real_time * { ns: 1, us: 1e3, ms: 1e6 }[b.time_unit];

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'formula-timing-'));
const outPath = path.join(dir, 'out.json');
const fd = fs.openSync(outPath, 'w');
const module = new WebAssembly.Module(fs.readFileSync(path.join(root, 'build/wasm/bench/formula_timing.wasm')));
runWasiProgram(module, { args: ['formula_timing'], stdout: fd });
fs.closeSync(fd);
const wasm = JSON.parse(fs.readFileSync(outPath, 'utf8'));
fs.rmSync(dir, { recursive: true });

const pad = (s, n) => String(s).padEnd(n);
console.log(`${pad('formula', 22)}${pad('native ns', 12)}${pad('wasm ns', 12)}wasm/native`);
for (const name of Object.keys(wasm)) {
  const n = native[name];
  const w = wasm[name];
  console.log(`${pad(name, 22)}${pad(n.toFixed(1), 12)}${pad(w.toFixed(1), 12)}${(w / n).toFixed(2)}`);
}
