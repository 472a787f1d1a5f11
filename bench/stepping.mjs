// Stepping benchmark, one run, side by side: each scene of
// stepping_scenes.mjs in each of its runs (10 s settled, the first 2 s, 10 s
// with sleep off) with the engine's sub-step rule, on the engine's wasm build
// (lab_reset, then lab_step ticks), its native build and raw Box2D native
// (bench/stepping_bench), and the npm peers box2d-wasm, planck and matter-js.
// Every runner times the same work: building its world from a scene it has
// already read, then stepping it. Reading the scene's text (lab_open_scene)
// stays outside the engine's timed runs, as parsing does for the others.
// Prints simulated seconds per wall second and each figure's ratio to the
// engine's wasm build.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../engine/tests/wasm/engine.mjs';
import { runs, scenes, sleepless, subStep, writeScenes } from './stepping_scenes.mjs';
import * as box2dWasm from './peers/box2d_wasm.mjs';
import * as planck from './peers/planck.mjs';
import * as matter from './peers/matter.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const sceneDir = writeScenes(path.join(root, 'build/bench/stepping'));
const minimumWall = 1.5;  // seconds of runs per figure; the best run counts

// Best wall time of `run` over repeats that together take `minimumWall`.
function best(run, simulatedSeconds) {
  let fastest = Infinity, spent = 0, runs = 0;
  while (runs < 2 || spent < minimumWall) {
    const start = process.hrtime.bigint();
    run();
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    fastest = Math.min(fastest, seconds);
    spent += seconds;
    runs += 1;
  }
  return simulatedSeconds / fastest;
}

function engineWasm(scene, seconds) {
  const engine = new Engine();
  const text = JSON.stringify({ scene });
  const ticks = Math.round(seconds * 120);
  if (engine.callText('lab_open_scene', text) !== 0) throw new Error(engine.resultText());
  return best(() => {
    if (engine.x.lab_reset() !== 0) throw new Error(engine.resultText());
    engine.x.lab_step(ticks);
  }, seconds);
}

function peer(library, scene, seconds) {
  const h = subStep(scene);
  const steps = Math.round(seconds / h);
  return best(() => {
    const world = library.build(scene);
    for (let i = 0; i < steps; i++) world.step(h);
    world.dispose();
  }, seconds);
}

function nativeFigures() {
  const out = execFileSync(path.join(root, 'build/native/bench/stepping_bench'),
    ['--benchmark_format=json', '--benchmark_repetitions=2', `--benchmark_min_time=${minimumWall / 2}`],
    { env: { ...process.env, LAB_STEPPING_SCENES: sceneDir }, maxBuffer: 1 << 24 });
  // The best repetition, as for the runs in node.
  const figures = {};
  for (const b of JSON.parse(out).benchmarks) {
    if (b.run_type !== 'iteration') continue;
    figures[b.run_name] = Math.max(figures[b.run_name] ?? 0, b.simulated_s_per_s);
  }
  return figures;
}

const peers = [await box2dWasm.create(), await planck.create(), await matter.create()];
const native = nativeFigures();
const columns = ['engine wasm', 'engine native', 'Box2D native', ...peers.map((p) => p.name)];
const rows = [];
for (const { key, scene: settled } of scenes) {
  for (const run of runs) {
    const scene = run.sleep ? settled : sleepless(settled);
    const figures = [engineWasm(scene, run.seconds), native[`BM_Engine/${key}${run.name}`],
      native[`BM_RawBox2D/${key}${run.name}`], ...peers.map((p) => peer(p, scene, run.seconds))];
    rows.push({ title: `${settled.metadata.title}, ${run.label}`, figures });
  }
}

const width = 15;
const cell = (text) => String(text).padStart(width);
console.log('stepping: simulated s per wall s (ratio to engine wasm)');
console.log(`${''.padEnd(46)}${columns.map(cell).join('')}`);
for (const { title, figures } of rows) {
  console.log(`${title.padEnd(46)}${figures.map((f) => cell(f.toFixed(2))).join('')}`);
  console.log(`${''.padEnd(46)}${figures.map((f) => cell(`(${(f / figures[0]).toFixed(2)})`)).join('')}`);
}
