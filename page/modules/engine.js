// Loads the engine module and wraps its flat call interface: text goes in
// through lab_alloc/lab_free, results are copied out of the result buffer
// before the next call, and the state vector is read through its address.
import { Wasi } from './wasi.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8');

// Raised when the engine traps or exits; the instance is unusable afterwards.
export class EngineFailure extends Error {}

export async function loadEngine(url) {
  const wasi = new Wasi();
  const { instance } = await instantiate(url, wasi.imports);
  wasi.bind(instance);
  const engine = new Engine(instance);
  engine.guard(() => instance.exports._initialize());
  return engine;
}

async function instantiate(url, imports) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  const wasmType = (response.headers.get('content-type') || '').startsWith('application/wasm');
  if (wasmType && WebAssembly.instantiateStreaming) {
    return WebAssembly.instantiateStreaming(response, imports);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

export class Engine {
  constructor(instance) {
    this.x = instance.exports;
    this.broken = null;
  }

  has(name) { return typeof this.x[name] === 'function'; }

  // Runs one engine call; a trap or exit marks the instance as broken.
  guard(call) {
    if (this.broken) throw this.broken;
    try {
      return call();
    } catch (error) {
      this.broken = new EngineFailure(`the physics engine stopped: ${error.message}`);
      throw this.broken;
    }
  }

  call(name, ...args) {
    return this.guard(() => this.x[name](...args));
  }

  // Calls `name` with a text argument pair in front of `rest`.
  callText(name, text, ...rest) {
    return this.guard(() => {
      const bytes = encoder.encode(text);
      const ptr = this.x.lab_alloc(bytes.length);
      new Uint8Array(this.x.memory.buffer).set(bytes, ptr);
      try {
        return this.x[name](ptr, bytes.length, ...rest);
      } finally {
        this.x.lab_free(ptr);
      }
    });
  }

  resultBytes() {
    return this.guard(() => {
      const ptr = this.x.lab_result_ptr();
      const len = this.x.lab_result_len();
      return new Uint8Array(this.x.memory.buffer).slice(ptr, ptr + len);
    });
  }

  resultText() { return decoder.decode(this.resultBytes()); }

  resultNumbers() {
    const bytes = this.resultBytes();
    return new Float64Array(bytes.buffer, 0, bytes.byteLength >> 3);
  }

  setTranslations(table) {
    this.callText('lab_set_translations', JSON.stringify(table));
  }

  // A scene-installing call's answer: { status, description } on status 0,
  // { status, message } otherwise (status 1 leaves the result untouched).
  applied(status) {
    if (status === 0) return { status, description: JSON.parse(this.resultText()) };
    if (status === 1) return { status, message: 'index out of range' };
    return { status, message: this.resultText() };
  }

  newScene() { return this.applied(this.call('lab_new_scene')); }
  openScene(text) { return this.applied(this.callText('lab_open_scene', text)); }
  reset() { return this.applied(this.call('lab_reset')); }

  // An assistant's tool call: { status, text } with the answer JSON (status 0)
  // or the refusal (status 1).
  assistant(call) {
    const status = this.callText('lab_assistant', JSON.stringify(call));
    return { status, text: this.resultText() };
  }

  sceneJson() {
    this.call('lab_scene_json');
    return this.resultText();
  }

  // Ticks of 1/(120 · divisor) s; the engine takes 1 or 4.
  setFrameDivisor(divisor) { this.call('lab_set_frame_divisor', divisor); }

  // Advances the world by `ticks`: { stopped, error }, stopped when the
  // scene's stop condition fired or a world error stopped the run, whose
  // text `error` then holds ('' otherwise).
  step(ticks) {
    const stopped = this.call('lab_step', ticks) !== 0;
    return { stopped, error: stopped ? this.resultText() : '' };
  }

  // The lab frame (circuit, gases, optics, waves at the time shown), or null
  // from an engine without it or when its answer is not an object.
  frame() {
    if (!this.has('lab_frame')) return null;
    this.call('lab_frame');
    try {
      const frame = JSON.parse(this.resultText());
      return frame && typeof frame === 'object' ? frame : null;
    } catch {
      return null;
    }
  }

  // The particles of the liquid shown (lab_liquid): { count, spacing, taps,
  // positions, kinds }, taps one state per scene liquid (0 closed, 1 open,
  // 2 closed because the liquid is full); null without a liquid or a frame.
  liquid() {
    if (!this.has('lab_liquid')) return null;
    const count = this.call('lab_liquid');
    const numbers = this.resultNumbers();
    if (numbers.length < 3) return null;
    const m = numbers[2];
    const expected = 3 + m + 3 * count;
    if (!(count >= 0 && m >= 0 && numbers.length === expected && numbers[0] === count)) return null;
    return {
      count,
      spacing: numbers[1],
      taps: numbers.subarray(3, 3 + m),
      positions: numbers.subarray(3 + m, 3 + m + 2 * count),
      kinds: numbers.subarray(3 + m + 2 * count),
    };
  }

  // The field of the ripple tank at wave index `index` (rows × 200 heights,
  // row-major), or null when that object has none.
  tank(index) {
    if (!this.has('lab_tank')) return null;
    return this.call('lab_tank', index) > 0 ? this.resultNumbers() : null;
  }

  // The sound cues since the last call: { clicks: [{ volume, pitch }], tone }
  // (tone in Hz or absent), with the tone of `target` 1 (the source of wave
  // object `wave`) or 2 (what its listener `listener` hears); null without the call.
  sounds(target, wave, listener) {
    if (!this.has('lab_sounds')) return null;
    this.call('lab_sounds', target, wave, listener);
    try {
      const reply = JSON.parse(this.resultText());
      return reply && typeof reply === 'object' ? reply : null;
    } catch {
      return null;
    }
  }

  // A copy of the state vector (time, energies, counts, bodies, joints).
  state() {
    return this.guard(() => {
      const ptr = this.x.lab_state();
      const head = new Float64Array(this.x.memory.buffer, ptr, 6);
      const bodies = head[4] > 0 ? head[4] : 0;
      const joints = head[5] > 0 ? head[5] : 0;
      const length = 6 + 6 * bodies + 4 * joints;
      return new Float64Array(this.x.memory.buffer, ptr, length).slice();
    });
  }
}
