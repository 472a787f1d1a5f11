// Per-frame cost of a 200-body scene at 1x speed (two ticks of 1/120 s per
// 60 Hz frame): lab_step(2) + lab_state + lab_frame + lab_arrows(1), as the
// page calls them, on the wasm build, beside the same frame natively
// (bench/frame_readouts_bench over the same document). Prints milliseconds
// per frame, the mean over 10 simulated seconds from the start, the best of
// a few runs, and the ratio wasm / native.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../engine/tests/wasm/engine.mjs';
import { box, circle, nextId as id, sceneBody, sceneDocument } from './scene_documents.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const frames = 600;
const budgetMs = 4;

const body = (shape, x, y, type = 2) => sceneBody(shape, x, y, { type });

// 180 boxes and balls dropped into a open container, and 20 balls hanging
// from ropes under a beam: contacts and joint forces for the arrows.
function twoHundredBodies() {
  const bodies = [body(box(30, 1), 0, -0.5, 0), body(box(1, 12), -12, 6, 0), body(box(1, 12), 12, 6, 0),
    body(box(24, 0.4), 0, 20, 0)];
  const joints = [];
  for (let i = 0; i < 180; i++) {
    const x = -10 + (i % 20) * 1.05, y = 1 + Math.floor(i / 20) * 1.1;
    bodies.push(body(i % 2 ? circle(0.3) : box(0.6, 0.6), x, y));
  }
  const beam = bodies[3];
  for (let i = 0; i < 20; i++) {
    const ball = body(circle(0.2), -9.5 + i, 17.5);
    ball.velocity = { x: 1, y: 0 };
    bodies.push(ball);
    joints.push({ id: id(), name: `Rope ${i + 1}`, type: 'rope', bodyA: beam.id, bodyB: ball.id,
      anchorA: { x: -9.5 + i, y: 19.8 }, anchorB: { x: -9.5 + i, y: 17.5 } });
  }
  return sceneDocument('200 bodies', bodies, joints);
}

const text = JSON.stringify({ scene: twoHundredBodies() });
const dir = path.join(root, 'build/bench/frame');
fs.mkdirSync(dir, { recursive: true });
const file = path.join(dir, 'two_hundred_bodies.psim');
fs.writeFileSync(file, text);

function wasmMs() {
  const engine = new Engine();
  let best = Infinity;
  for (let run = 0; run < 3; run++) {
    if (engine.callText('lab_open_scene', text) !== 0) throw new Error(engine.resultText());
    const start = process.hrtime.bigint();
    for (let f = 0; f < frames; f++) {
      engine.x.lab_step(2);
      engine.x.lab_state();
      engine.x.lab_frame();
      engine.resultBytes();
      engine.x.lab_arrows(1);
      engine.resultBytes();
    }
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6 / frames);
  }
  return best;
}

function nativeMs() {
  const out = execFileSync(path.join(root, 'build/native/bench/frame_readouts_bench'),
    ['--benchmark_format=json', '--benchmark_repetitions=3'],
    { env: { ...process.env, LAB_FRAME_SCENE: file }, maxBuffer: 1 << 24 });
  let best = Infinity;
  for (const b of JSON.parse(out).benchmarks) {
    if (b.run_type === 'iteration') best = Math.min(best, b.ms_per_frame);
  }
  return best;
}

const wasm = wasmMs();
const native = nativeMs();
console.log(`frame of a 200-body scene at 1x (lab_step(2) + lab_state + lab_frame + lab_arrows), ms per frame:`);
console.log(`  wasm ${wasm.toFixed(3)}   native ${native.toFixed(3)}   wasm/native ${(wasm / native).toFixed(2)}` +
  `   wasm/budget ${(wasm / budgetMs).toFixed(2)} of ${budgetMs} ms`);
