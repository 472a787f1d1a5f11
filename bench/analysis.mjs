// Off-screen runs and fits, on the wasm build beside the native one
// (bench/analysis_bench over the same document): a sweep of 20 runs of 10
// simulated seconds of a 20-body scene (lab_sweep_run) against the same
// 10 s through the page's stepping (lab_open_scene, then lab_step(1200)),
// and lab_fit of 10,000 points of each curve kind. Prints milliseconds,
// the best of a few runs, and the ratios.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../engine/tests/wasm/engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const grey = { red: 0.6, green: 0.6, blue: 0.6, alpha: 1 };
let counter = 0;
const id = () => `00000000-0000-4000-8000-${String(++counter).padStart(12, '0')}`;
function body(shape, x, y, type = 2) {
  return {
    id: id(), name: `Body ${counter}`, type, shape, transform: { position: { x, y }, angle: 0 },
    material: { density: 1, friction: 0.4, restitution: 0.3 },
    style: { fillColor: grey, strokeColor: grey, strokeWidth: 1 },
    isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0,
    isAwake: true, allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0,
  };
}

// The ground and 19 balls and boxes thrown across it: they fly, land,
// collide and settle within the 10 s.
function twentyBodies() {
  const bodies = [body({ type: 'rectangle', width: 40, height: 1 }, 0, -0.5, 0)];
  for (let i = 0; i < 19; i++) {
    const b = body(i % 2 ? { type: 'circle', radius: 0.3 } : { type: 'rectangle', width: 0.5, height: 0.5 },
      -9 + i, 2 + (i % 4));
    b.velocity = { x: (i % 3) - 1, y: 3 };
    bodies.push(b);
  }
  const now = '2026-12-19T00:00:00Z';
  return {
    schemaVersion: 1,
    metadata: { title: '20 bodies', author: '', description: '', learningObjective: '', createdAt: now,
      modifiedAt: now, version: '1.0', tags: [] },
    units: 'metric',
    worldSettings: { gravity: { x: 0, y: -9.81 }, linearDamping: 0, angularDamping: 0, allowSleep: true,
      warmStarting: true, continuousPhysics: true, subStepping: false, velocityIterations: 16,
      positionIterations: 8, conserveEnergy: false },
    viewSettings: { showGrid: true, gridSize: 1, showAxes: true, showVelocityVectors: false,
      velocityVectorScale: 0.5, showForceVectors: false, forceVectorScale: 1, backgroundColor: grey,
      gridColor: grey, axisColor: grey },
    bodies, joints: [],
  };
}

const scene = twentyBodies();
const text = JSON.stringify({ scene });
// The sweep's values of gravity, one per run; the plain runs use the same.
const gravity = (r) => 5 + r * 0.5;
const plainTexts = Array.from({ length: 20 }, (_, r) =>
  JSON.stringify({ scene: { ...scene, worldSettings: { ...scene.worldSettings, gravity: { x: 0, y: -gravity(r) } } } }));
const dir = path.join(root, 'build/bench/analysis');
fs.mkdirSync(dir, { recursive: true });
const file = path.join(dir, 'twenty_bodies.psim');
fs.writeFileSync(file, text);

const ms = (start) => Number(process.hrtime.bigint() - start) / 1e6;

function wasmRuns() {
  const engine = new Engine();
  let plain = Infinity, sweep = Infinity;
  for (let round = 0; round < 3; round++) {
    let start = process.hrtime.bigint();
    for (let r = 0; r < 20; r++) {
      if (engine.callText('lab_open_scene', plainTexts[r]) !== 0) throw new Error(engine.resultText());
      engine.x.lab_step(1200);
    }
    plain = Math.min(plain, ms(start) / 20);
    if (engine.callText('lab_open_scene', text) !== 0) throw new Error(engine.resultText());
    start = process.hrtime.bigint();
    for (let r = 0; r < 20; r++) {
      const request = { parameter: { kind: 'gravity' }, value: gravity(r), body: 1, quantity: 'Pos Y',
        statistic: 'minimum', duration: 10 };
      const value = engine.callText('lab_sweep_run', JSON.stringify(request));
      if (Number.isNaN(value)) throw new Error(engine.resultText());
    }
    sweep = Math.min(sweep, ms(start) / 20);
  }
  return { plain, sweep };
}

function wasmFits() {
  const engine = new Engine();
  const n = 10000;
  const values = new Float64Array(2 * n);
  for (let i = 0; i < n; i++) {
    const t = i / 1000;
    values[2 * i] = t;
    values[2 * i + 1] = 1.5 * Math.exp(-0.2 * t) * Math.sin(3 * t + 0.5) + 0.3 * t + 1;
  }
  const ptr = engine.x.lab_alloc(values.byteLength);
  engine.memory.set(new Uint8Array(values.buffer), ptr);
  const out = {};
  for (let kind = 1; kind <= 5; kind++) {
    let best = Infinity;
    for (let round = 0; round < 5; round++) {
      const start = process.hrtime.bigint();
      if (engine.x.lab_fit(kind, ptr, n, 0, 0, 0) === 0) throw new Error(`no fit of kind ${kind}`);
      best = Math.min(best, ms(start));
    }
    out[kind] = best;
  }
  engine.x.lab_free(ptr);
  return out;
}

function native() {
  const result = execFileSync(path.join(root, 'build/native/bench/analysis_bench'), ['--benchmark_format=json'],
    { env: { ...process.env, LAB_ANALYSIS_SCENE: file }, maxBuffer: 1 << 24 });
  const best = {};
  for (const b of JSON.parse(result).benchmarks) {
    if (b.run_type !== 'iteration') continue;
    const name = b.name.split('/')[0] === 'BM_Fit' ? `fit${b.name.split('/')[1]}` : b.name.split('/')[0];
    best[name] = Math.min(best[name] ?? Infinity, b.real_time);
  }
  return best;
}

const w = wasmRuns();
const f = wasmFits();
const n = native();
const fixed = (v) => v.toFixed(3);
console.log('a 10 s run of a 20-body scene, ms per run, over 20 values of g (wasm: best of 3 rounds):');
console.log(`  wasm   lab_step ${fixed(w.plain)}   lab_sweep_run ${fixed(w.sweep)}   sweep/step ${(w.sweep / w.plain).toFixed(2)}`);
console.log(`  native step    ${fixed(n.BM_PlainRun)}   sweep run     ${fixed(n.BM_SweepRun)}   sweep/step ${(n.BM_SweepRun / n.BM_PlainRun).toFixed(2)}`);
console.log(`  a sweep of 20 runs: wasm ${(20 * w.sweep / 1000).toFixed(2)} s, native ${(20 * n.BM_SweepRun / 1000).toFixed(2)} s`);
console.log('fit of 10,000 points, ms (wasm lab_fit, native fit_curve, wasm/native):');
const names = { 1: 'line', 2: 'parabola', 3: 'sine', 4: 'damped sine', 5: 'exponential' };
for (let kind = 1; kind <= 5; kind++) {
  const nat = n[`fit${kind}`];
  console.log(`  ${names[kind].padEnd(12)} wasm ${fixed(f[kind])}   native ${fixed(nat)}   ${(f[kind] / nat).toFixed(2)}`);
}
