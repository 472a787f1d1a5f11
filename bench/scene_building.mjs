// The assistant builds a 200-body scene in one add_bodies call (boxes, balls,
// hexagons, capsules on a floor and on a row of slopes, a third of them
// placed with "on") and the lab commits it (the world built, the scene
// installed, its description written): milliseconds per call on the wasm
// build beside the same call natively (bench/scene_building_bench), with
// the ratios wasm / native and wasm / the 20 ms budget.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../engine/tests/wasm/engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const budgetMs = 20;
const rounds = 15;

function bodies() {
  const list = [{ name: 'Floor', shape: 'floor', width: 60 }];
  for (let i = 0; i < 9; i++) list.push({ name: `Slope ${i}`, shape: 'slope', slope_angle: 20 + 2 * i, slope_length: 2, x: -26 + 6 * i, y: 0.4 });
  const shapes = [{ shape: 'box', width: 0.5, height: 0.4 }, { shape: 'ball', radius: 0.25 }, { shape: 'hexagon', radius: 0.3 },
    { shape: 'capsule', width: 0.8, height: 0.3 }];
  for (let i = 0; list.length < 200; i++) {
    const s = { name: `Body ${i}`, ...shapes[i % 4], mass: 1 + (i % 5), friction: 0.3, restitution: 0.2 };
    if (i % 3 === 0 && i < 120) Object.assign(s, { on: i % 2 ? 'Floor' : `Slope ${i % 9}`, along: 0.3 + (i % 7) * 0.1 });
    else Object.assign(s, { x: -28 + (i % 40) * 1.4, y: 3 + Math.floor(i / 40) * 1.2, vx: (i % 3) - 1 });
    list.push(s);
  }
  return list;
}

const call = JSON.stringify({ tool: 'add_bodies', arguments: { bodies: bodies() } });
const dir = path.join(root, 'build/bench/building');
fs.mkdirSync(dir, { recursive: true });
const file = path.join(dir, 'add_200_bodies.json');
fs.writeFileSync(file, call);

function wasmMs() {
  let best = Infinity;
  for (let round = 0; round < rounds; round++) {
    const engine = new Engine();
    if (engine.x.lab_new_scene() !== 0) throw new Error('no new scene');
    const start = process.hrtime.bigint();
    const status = engine.callText('lab_assistant', call);
    engine.resultBytes();
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    if (status !== 0) throw new Error(engine.resultText());
    const scene = JSON.parse(engine.sceneJson());
    if (scene.bodies.length !== 200) throw new Error(`${scene.bodies.length} bodies`);
    best = Math.min(best, ms);
  }
  return best;
}

function nativeMs() {
  const json = execFileSync(path.join(root, 'build/native/bench/scene_building_bench'),
    ['--benchmark_format=json', '--benchmark_repetitions=3'],
    { env: { ...process.env, LAB_BUILDING_CALL: file }, maxBuffer: 1 << 24 });
  let best = Infinity;
  for (const b of JSON.parse(json).benchmarks) {
    if (b.run_type === 'iteration') best = Math.min(best, b.real_time / 1e6);
  }
  return best;
}

const wasm = wasmMs();
const native = nativeMs();
console.log(`add_bodies of 200 bodies and its commit, ms per call (budget ${budgetMs} ms on wasm):`);
console.log('wasm ms'.padStart(9), 'native ms'.padStart(10), 'wasm/native'.padStart(12), 'wasm/budget'.padStart(12));
console.log(wasm.toFixed(2).padStart(9), native.toFixed(2).padStart(10), (wasm / native).toFixed(2).padStart(12),
  (wasm / budgetMs).toFixed(3).padStart(12));
