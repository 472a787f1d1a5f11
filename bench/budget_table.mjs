// What the benchmarks with a wasm budget share: the best native time of a
// Google Benchmark program, and the line that sets wasm beside native and
// beside the budget.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// Milliseconds of the fastest iteration run of build/native/bench/<program>.
export function nativeBestMs(program, env) {
  const json = execFileSync(path.join(root, 'build/native/bench', program),
    ['--benchmark_format=json', '--benchmark_repetitions=3'],
    { env: { ...process.env, ...env }, maxBuffer: 1 << 24 });
  let best = Infinity;
  for (const b of JSON.parse(json).benchmarks) {
    if (b.run_type === 'iteration') best = Math.min(best, b.real_time / 1e6);
  }
  return best;
}

export function printBudgetTable(title, wasm, native, budgetMs) {
  console.log(title);
  console.log('wasm ms'.padStart(9), 'native ms'.padStart(10), 'wasm/native'.padStart(12), 'wasm/budget'.padStart(12));
  console.log(wasm.toFixed(2).padStart(9), native.toFixed(2).padStart(10), (wasm / native).toFixed(2).padStart(12),
    (wasm / budgetMs).toFixed(3).padStart(12));
}
