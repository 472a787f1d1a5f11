// Loads build/wasm/engine.wasm under node:wasi and calls its exports the way
// the page does: text in through lab_alloc, results copied out of the result
// buffer before the next call.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createWasi } from '../../../scripts/node_wasi.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const wasmPath = path.join(root, 'build/wasm/engine.wasm');
export const dataPath = (name) => path.join(root, 'engine/tests/data', name);
const compiled = new WebAssembly.Module(fs.readFileSync(wasmPath));

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8', { fatal: true });

export class Engine {
  constructor({ initialize = true, stderr } = {}) {
    const { wasi, imports } = createWasi({ returnOnExit: true, ...(stderr === undefined ? {} : { stderr }) });
    this.wasi = wasi;
    this.instance = new WebAssembly.Instance(compiled, imports);
    this.x = this.instance.exports;
    if (initialize) this.wasi.initialize(this.instance);
  }

  get memory() { return new Uint8Array(this.x.memory.buffer); }

  // Calls `name` with a text argument pair in front of `rest`.
  callText(name, text, ...rest) {
    const bytes = encoder.encode(text);
    const ptr = this.x.lab_alloc(bytes.length);
    this.memory.set(bytes, ptr);
    try {
      return this.x[name](ptr, bytes.length, ...rest);
    } finally {
      this.x.lab_free(ptr);
    }
  }

  resultBytes() {
    const ptr = this.x.lab_result_ptr();
    const len = this.x.lab_result_len();
    return this.memory.slice(ptr, ptr + len);
  }

  resultText() { return decoder.decode(this.resultBytes()); }

  resultNumbers() {
    const bytes = this.resultBytes();
    return new Float64Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 8);
  }

  sceneJson() {
    this.x.lab_scene_json();
    return this.resultText();
  }
}
