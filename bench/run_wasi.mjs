// Runs a benchmark built as a WASI command program (build/wasm/bench/*.wasm)
// under node and passes its exit status on.
import { WASI } from 'node:wasi';
import fs from 'node:fs';

const file = process.argv[2];
if (!file) {
  console.error('usage: node bench/run_wasi.mjs build/wasm/bench/NAME.wasm');
  process.exit(64);
}
const wasi = new WASI({ version: 'preview1', args: [file], returnOnExit: true });
const module = new WebAssembly.Module(fs.readFileSync(file));
const instance = new WebAssembly.Instance(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
