// Linear memory of the wasm build over a 10-minute run of 200 moving bodies
// (balls bouncing without loss in a closed box), stepped as the page steps
// it (two ticks per 60 Hz frame) with a graph of one ball fetched from its
// last total every second, and its series and review at the start read back
// at the end. A wasm module never gives memory back, so the size of its
// linear memory is its peak. Prints the peak at each minute beside the
// 256 MiB budget, and where the graph starts.
import { Engine } from '../engine/tests/wasm/engine.mjs';
import { box, circle, sceneBody, sceneDocument } from './scene_documents.mjs';

const minutes = Number(process.env.LAB_LONG_RUN_MINUTES || 10);
const budgetMiB = 256;
const framesPerSecond = 60;
const ticksPerFrame = 2;
const MiB = 1024 * 1024;
const kTime = 0;
const kPosY = 2;

// Balls without friction or loss in a closed box, none of them ever asleep.
function bouncingBalls() {
  const wall = (width, height, x, y) => sceneBody(box(width, height), x, y, { type: 0, material: { friction: 0, restitution: 1 } });
  const bodies = [wall(42, 1, 0, -0.5), wall(42, 1, 0, 30.5), wall(1, 32, -21, 15), wall(1, 32, 21, 15)];
  for (let i = 0; i < 200; i++) {
    const x = -19 + (i % 20) * 2, y = 2 + Math.floor(i / 20) * 2.5;
    bodies.push(sceneBody(circle(0.3), x, y, { material: { friction: 0, restitution: 1 }, allowSleep: false,
      velocity: { x: Math.sin(i) * 5, y: Math.cos(i) * 5 } }));
  }
  return sceneDocument('200 bouncing balls', bodies, [], { allowSleep: false });
}

const engine = new Engine();
const mib = () => engine.x.memory.buffer.byteLength / MiB;
if (engine.callText('lab_open_scene', JSON.stringify({ scene: bouncingBalls() })) !== 0) {
  throw new Error(engine.resultText());
}
const watched = 4 + 100;  // a ball in the middle of the box
let graph = [];  // the page's copy of the watched ball's series, (t, y) pairs
function fetchGraph() {
  const count = engine.x.lab_series(watched, kTime, kPosY, graph.length / 2);
  const values = engine.resultNumbers();
  // A total smaller than what the page holds: the series was thinned, read it again.
  if (values[0] < graph.length / 2) {
    graph = [];
    return fetchGraph();
  }
  for (let i = 1; i < 1 + 2 * count; i++) graph.push(values[i]);
  return values[0];
}

const started = Date.now();
console.log(`linear memory over a ${minutes}-minute run of 200 bouncing balls (wasm), MiB, beside the ${budgetMiB} MiB budget:`);
console.log(`  at the start ${mib().toFixed(1)}`);
for (let second = 1; second <= 60 * minutes; second++) {
  for (let f = 0; f < framesPerSecond; f++) engine.x.lab_step(ticksPerFrame);
  fetchGraph();
  if (second % 60 === 0) {
    console.log(`  minute ${second / 60}: ${mib().toFixed(1)}   peak/budget ${(mib() / budgetMiB).toFixed(2)}` +
      `   graph ${graph.length / 2} samples from t = ${graph[0].toFixed(3)} s to ${graph[graph.length - 2].toFixed(2)} s`);
  }
}
const total = fetchGraph();
const all = engine.x.lab_series(watched, kTime, kPosY, 0);
const series = engine.resultNumbers();
engine.x.lab_review(0);
engine.x.lab_energy();
const reviewed = engine.resultNumbers()[0];
engine.x.lab_review(-1);
const same = all === total && series.slice(1, 1 + 2 * all).every((v, i) => v === graph[i]);
console.log(`  series read whole: ${all} samples from t = ${series[1]} s; ${same ? 'the same as' : 'DIFFERENT from'}` +
  ` the graph fetched in pages; kinetic energy in review at t = 0: ${reviewed.toFixed(3)} J`);
console.log(`  peak ${mib().toFixed(1)} MiB = ${(mib() / budgetMiB).toFixed(2)} of the budget; ` +
  `${((Date.now() - started) / 1000).toFixed(0)} s of wall time`);
