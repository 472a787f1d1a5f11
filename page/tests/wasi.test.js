// The page's WASI shim and engine wrapper, under node against the real
// engine module: the imports it links, the clock, random numbers, standard
// error by lines, and the answers of the scene-applying calls.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { webcrypto } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { Wasi, WasiExit } from '../modules/wasi.js';
import { Engine } from '../modules/engine.js';
import { root } from './harness.js';

// Node 18 keeps Web Crypto off the global object; the shim expects the browser's.
globalThis.crypto ??= webcrypto;

const module = new WebAssembly.Module(fs.readFileSync(path.join(root, 'build/wasm/engine.wasm')));

function start() {
  const lines = [];
  const wasi = new Wasi({ log: (fd, line) => lines.push([fd, line]) });
  const instance = new WebAssembly.Instance(module, wasi.imports);
  wasi.bind(instance);
  const engine = new Engine(instance);
  engine.guard(() => instance.exports._initialize());
  return { wasi, engine, lines, memory: instance.exports.memory };
}

test('every WASI function the engine imports is one the shim implements', () => {
  const implemented = Object.keys(new Wasi().functions());
  for (const entry of WebAssembly.Module.imports(module)) {
    assert.equal(entry.module, 'wasi_snapshot_preview1');
    assert.ok(implemented.includes(entry.name), `${entry.name} is implemented`);
  }
});

test('clock, random numbers and unknown calls', () => {
  const { wasi, memory } = start();
  const f = wasi.imports.wasi_snapshot_preview1;
  const view = new DataView(memory.buffer);
  const at = 1024; // scratch bytes below the engine's data, only read back here
  const saved = new Uint8Array(memory.buffer, at, 64).slice();
  try {
    assert.equal(f.clock_time_get(0, 0n, at), 0);
    const ms = Number(view.getBigUint64(at, true) / 1000000n);
    assert.ok(Math.abs(ms - Date.now()) < 5000);
    assert.equal(f.clock_time_get(7, 0n, at), 28, 'an unknown clock is EINVAL');
    new Uint8Array(memory.buffer, at, 64).fill(0);
    assert.equal(f.random_get(at, 64), 0);
    assert.ok(new Uint8Array(memory.buffer, at, 64).some((b) => b !== 0));
    assert.equal(f.path_open(), 52, 'anything else is ENOSYS');
    assert.equal(f.fd_write(5, at, 0, at + 32), 8, 'only standard output and error are open');
    assert.throws(() => f.proc_exit(3), (error) => error instanceof WasiExit && error.code === 3);
  } finally {
    new Uint8Array(memory.buffer, at, 64).set(saved);
  }
});

test('standard error arrives as whole lines', () => {
  const { wasi, memory, lines } = start();
  const f = wasi.imports.wasi_snapshot_preview1;
  const bytes = new TextEncoder().encode('Fatal error: ωμέγα\nsecond ');
  const at = 2048;
  const saved = new Uint8Array(memory.buffer, at, 64).slice();
  try {
    const data = new Uint8Array(memory.buffer);
    data.set(bytes, at + 16);
    const view = new DataView(memory.buffer);
    // two iovecs splitting the text inside the two-byte ω
    view.setUint32(at, at + 16, true);
    view.setUint32(at + 4, 14, true);
    view.setUint32(at + 8, at + 30, true);
    view.setUint32(at + 12, bytes.length - 14, true);
    assert.equal(f.fd_write(2, at, 2, at + 60), 0);
    assert.equal(view.getUint32(at + 60, true), bytes.length);
    assert.deepEqual(lines, [[2, 'Fatal error: ωμέγα']]);
  } finally {
    new Uint8Array(memory.buffer, at, 64).set(saved);
  }
});

test('scene-applying calls answer a description or the engine\'s message', () => {
  const { engine } = start();
  const ball = fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8');
  const opened = engine.openScene(ball);
  assert.equal(opened.status, 0);
  assert.equal(typeof opened.description, 'object');
  const bad = engine.openScene('{"scene":');
  assert.equal(bad.status, 2);
  assert.ok(bad.message.length > 0);
  assert.match(engine.sceneJson(), /"Ball"/, 'a refused text leaves the scene as it was');
  assert.equal(engine.newScene().status, 0);
  assert.equal(engine.reset().status, 0);
});

test('a trap marks the engine as stopped for every later call', () => {
  const { engine } = start();
  assert.throws(() => engine.call('_initialize'), /stopped/);
  assert.throws(() => engine.newScene(), /stopped/);
});
