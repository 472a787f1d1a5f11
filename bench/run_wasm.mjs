// Runs a bench built as a WASI command program (build/wasm/bench/NAME.wasm)
// under node, the same engine that runs the page's module in tests.
import { WASI } from 'node:wasi';
import fs from 'node:fs';

const file = process.argv[2];
if (!file) {
  console.error('usage: node bench/run_wasm.mjs build/wasm/bench/optics_bench.wasm');
  process.exit(64);
}
const wasi = new WASI({ version: 'preview1', args: [file], returnOnExit: true });
const instance = new WebAssembly.Instance(new WebAssembly.Module(fs.readFileSync(file)), wasi.getImportObject());
process.exitCode = wasi.start(instance);
