// Runs a benchmark built as a WASI command program (build/wasm/bench/*.wasm)
// under node and passes its exit status on.
import fs from 'node:fs';
import { runWasiProgram } from '../scripts/node_wasi.mjs';

const file = process.argv[2];
if (!file) {
  console.error('usage: node bench/run_wasi.mjs build/wasm/bench/NAME.wasm');
  process.exit(64);
}
process.exitCode = runWasiProgram(new WebAssembly.Module(fs.readFileSync(file)), { args: [file] });
