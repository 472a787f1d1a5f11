// Runs the liquid benchmark natively and as a WASI program and prints, side
// by side: the 4000-particle tank with two floating bodies per 60 Hz frame at
// 1x against the page's 7 ms wasm budget, and the cost per particle of water
// alone from 1000 to 8000 particles as a ratio to the cost at 1000.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const BUDGET_MS = 7;
const native = execFileSync(path.join(root, 'build/native/bench/liquid_bench'), ['--benchmark_min_time=0.5'],
  { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
const wasm = execFileSync('node', ['--no-warnings', path.join(root, 'bench/run_wasi.mjs'),
  path.join(root, 'build/wasm/bench/liquid_bench.wasm')]).toString();

// name -> counters, from either output format ("k" thousands as Google Benchmark writes them).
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
const tank = 'BM_Tank4000TwoFloating';
console.log('liquid, tank of ~4000 water particles with two floating bodies, per 60 Hz frame at 1x:');
console.log(`  native ${n[tank].ms_per_frame.toFixed(2)} ms, wasm ${w[tank].ms_per_frame.toFixed(2)} ms ` +
  `(wasm/native ${(w[tank].ms_per_frame / n[tank].ms_per_frame).toFixed(2)}), ` +
  `${(w[tank].ms_per_frame / BUDGET_MS).toFixed(2)} of the ${BUDGET_MS} ms wasm budget; ${n[tank].particles} particles`);
console.log('liquid, water alone at the fine resolution, cost per particle per frame:');
console.log('particles'.padStart(10), 'native us'.padStart(10), 'x 1000'.padStart(8), 'wasm us'.padStart(10), 'x 1000'.padStart(8));
const base = { n: n.BM_Water1000.us_per_particle, w: w.BM_Water1000.us_per_particle };
for (const count of [1000, 2000, 4000, 8000]) {
  const name = `BM_Water${count}`;
  console.log(String(count).padStart(10), n[name].us_per_particle.toFixed(3).padStart(10),
    (n[name].us_per_particle / base.n).toFixed(2).padStart(8), w[name].us_per_particle.toFixed(3).padStart(10),
    (w[name].us_per_particle / base.w).toFixed(2).padStart(8));
}
