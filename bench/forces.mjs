// Runs the forces benchmark natively and as a WASI program and prints the
// cost per simulated second side by side, with the wasm/native ratio.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const native = execFileSync(path.join(root, 'build/native/bench/forces_bench'), ['--benchmark_min_time=0.5'],
  { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
const wasm = execFileSync('node', ['--no-warnings', path.join(root, 'bench/run_wasi.mjs'),
  path.join(root, 'build/wasm/bench/forces_bench.wasm')]).toString();

// name -> { ms_per_sim_s, us_per_frame_1x } from either output format.
function figures(text) {
  const out = {};
  for (const line of text.split('\n')) {
    const name = line.match(/^(BM_\w+)/);
    if (!name) continue;
    const f = {};
    for (const [, key, value, k] of line.matchAll(/(\w+)=([\d.e+-]+)(k?)/g)) f[key] = Number(value) * (k ? 1e3 : 1);
    out[name[1]] = f;
  }
  return out;
}

const n = figures(native);
const w = figures(wasm);
console.log('forces, per simulated second (120 ticks at 1x):');
console.log('scene'.padEnd(22), 'native ms'.padStart(10), 'wasm ms'.padStart(10), 'wasm/native'.padStart(12),
  'wasm us/frame'.padStart(14));
for (const name of Object.keys(n)) {
  const a = n[name].ms_per_sim_s, b = w[name]?.ms_per_sim_s;
  console.log(name.replace('BM_', '').padEnd(22), a.toFixed(2).padStart(10), (b ?? NaN).toFixed(2).padStart(10),
    (b / a).toFixed(2).padStart(12), (w[name]?.us_per_frame_1x ?? NaN).toFixed(1).padStart(14));
}
