// The drawing and snapping calls the page makes on every pointer move, on a
// scene of 200 bodies (boxes, balls, hexagons, slopes, wheels on pivot
// markers, a hanging chain): microseconds per call on the wasm build (the
// result copied out as the page does) beside the same calls natively
// (bench/drawing_snapping_bench over the same document), with the ratios
// wasm / native and wasm / the 200 us budget of a call.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../engine/tests/wasm/engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const budgetUs = 200;
const calls = 4000;

const grey = { red: 0.6, green: 0.6, blue: 0.6, alpha: 1 };
let counter = 0;
const id = () => `00000000-0000-4000-8000-${String(++counter).padStart(12, '0')}`;
function body(name, shape, x, y, type = 2, extra = {}) {
  return {
    id: id(), name, type, shape, transform: { position: { x, y }, angle: 0 },
    material: { density: 1, friction: 0.6, restitution: 0.1 },
    style: { fillColor: grey, strokeColor: grey, strokeWidth: 1 },
    isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0,
    isAwake: true, allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0, ...extra,
  };
}
const box = (width, height) => ({ type: 'rectangle', width, height });
const circle = (radius) => ({ type: 'circle', radius });
const polygon = (points) => ({ type: 'polygon', vertices: points.map(([x, y]) => ({ x, y })) });
const hexagon = polygon([0, 1, 2, 3, 4, 5].map((k) => [0.3 * Math.cos(k * Math.PI / 3), 0.3 * Math.sin(k * Math.PI / 3)]));
const pin = (name, a, b, x, y) => ({ id: id(), name, type: 'revolute', bodyA: a.id, bodyB: b.id,
  anchorA: { x, y }, anchorB: { x, y } });

function scene() {
  const bodies = [body('Ground', box(40, 1), 0, -0.5, 0), body('Beam', box(24, 0.4), 0, 12, 0)];
  const joints = [];
  for (let i = 0; i < 20; i++) {
    bodies.push(body(`Slope ${i}`, polygon([[0, 0], [1.5, 0], [1.5, 0.8]]), -19 + 2 * i, 0, 0));
  }
  for (let i = 0; i < 135; i++) {
    const x = -18 + (i % 27) * 1.35, y = 1.5 + Math.floor(i / 27) * 1.2;
    bodies.push(body(`Body ${i}`, [box(0.6, 0.6), circle(0.3), hexagon][i % 3], x, y));
  }
  // The spring whose end the pointer drags.
  const [a, b] = [bodies[22], bodies[27]];
  joints.push({ id: id(), name: 'Spring', type: 'spring', bodyA: a.id, bodyB: b.id,
    anchorA: a.transform.position, anchorB: b.transform.position });
  for (let i = 0; i < 10; i++) {
    const x = -9 + 2 * i, marker = body(`Pivot ${i}`, circle(0.08), x, 9, 0, { isSensor: true, fixedRotation: true });
    const wheel = body(`Wheel ${i}`, circle(0.4), x, 9);
    bodies.push(marker, wheel);
    joints.push(pin(`Pin ${i}`, marker, wheel, x, 9));
  }
  // A crate hanging from the beam on a chain of 22 links, 0.25 m each.
  const crate = body('Crate', box(0.8, 0.8), 0, 5.8);
  bodies.push(crate);
  let previous = crate;
  for (let k = 1; k <= 22; k++) {
    const link = body(`Chain1_${k}`, box(0.25, 0.04), 0, 6.2 + 0.25 * (k - 0.5));
    link.transform.angle = Math.PI / 2;
    bodies.push(link);
    joints.push(pin(k === 1 ? 'Chain1_A\u20131' : `Chain1_${k - 1}\u2013${k}`, previous, link, 0, 6.2 + 0.25 * (k - 1)));
    previous = link;
  }
  joints.push(pin('Chain1_22\u2013B', previous, bodies[1], 0, 11.7));
  const now = '2026-12-19T00:00:00Z';
  return {
    schemaVersion: 1,
    metadata: { title: 'drawing on 200 bodies', author: '', description: '', learningObjective: '', createdAt: now,
      modifiedAt: now, version: '1.0', tags: [] },
    units: 'metric',
    worldSettings: { gravity: { x: 0, y: -9.81 }, linearDamping: 0, angularDamping: 0, allowSleep: true,
      warmStarting: true, continuousPhysics: true, subStepping: false, velocityIterations: 8, positionIterations: 3 },
    viewSettings: { showGrid: true, gridSize: 1, showAxes: true, showVelocityVectors: false, velocityVectorScale: 0.5,
      showForceVectors: false, forceVectorScale: 1, backgroundColor: grey, gridColor: grey, axisColor: grey },
    bodies, joints,
  };
}

const doc = scene();
if (doc.bodies.length !== 200) throw new Error(`${doc.bodies.length} bodies`);
const text = JSON.stringify({ scene: doc });
const dir = path.join(root, 'build/bench/drawing');
fs.mkdirSync(dir, { recursive: true });
const file = path.join(dir, 'two_hundred_bodies.psim');
fs.writeFileSync(file, text);

// The pointer sweeps the scene; the same sweep as the native side.
const px = (i) => -18 + ((i * 0.37) % 36);
const py = (i) => (i * 0.23) % 10;
const crate = doc.bodies.findIndex((b) => b.name === 'Crate');
const box0 = doc.bodies.findIndex((b) => b.name === 'Body 0');
const work = {
  lab_drawn_shape_box: (x, i) => x.lab_drawn_shape(1, px(i), py(i), px(i + 7), py(i + 7)),
  lab_drawn_shape_spiral12: (x, i) => x.lab_drawn_shape(6, px(i), py(i), px(i) + 2, py(i)),
  lab_wedge_corner: (x, i) => x.lab_wedge_corner(2, 2, px(i), py(i)),
  lab_snapped_velocity: (x, i) => x.lab_snapped_velocity(py(i), px(i)),
  lab_made: (x) => x.lab_made(),
  lab_drawing_snap: (x, i) => x.lab_drawing_snap(px(i), py(i), 0.3),
  lab_grid_snap: (x, i) => x.lab_grid_snap(box0, px(i), py(i), 0.1, 0.5, 0.5),
  lab_snap_body: (x, i) => x.lab_snap_body(box0, px(i), py(i), 0.1, 0.5),
  lab_snapped_anchor: (x, i) => x.lab_snapped_anchor(box0, px(i), py(i), 0.1),
  lab_end_target: (x, i) => x.lab_end_target(0, 1, px(i), py(i), 0.1),
  lab_loose_ends: (x, i) => x.lab_loose_ends(px(i), py(i), px(i + 3), py(i + 3), 0.1),
  lab_carried_links: (x, i) => x.lab_carried_links(crate, px(i) / 4, 5.8 - py(i) / 4, 0),
};

function wasmUs() {
  const engine = new Engine();
  if (engine.callText('lab_open_scene', text) !== 0) throw new Error(engine.resultText());
  engine.x.lab_shape_options(3, 12);
  const out = {};
  for (const [name, run] of Object.entries(work)) {
    let best = Infinity;
    for (let round = 0; round < 3; round++) {
      const start = process.hrtime.bigint();
      for (let i = 0; i < calls; i++) {
        run(engine.x, i);
        engine.resultBytes();
      }
      best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e3 / calls);
    }
    out[name] = best;
  }
  return out;
}

function nativeUs() {
  const json = execFileSync(path.join(root, 'build/native/bench/drawing_snapping_bench'),
    ['--benchmark_format=json', '--benchmark_repetitions=3'],
    { env: { ...process.env, LAB_DRAWING_SCENE: file }, maxBuffer: 1 << 24 });
  const out = {};
  for (const b of JSON.parse(json).benchmarks) {
    if (b.run_type !== 'iteration') continue;
    const name = b.name.replace(/^BM_/, '').replace(/\/.*$/, '');
    out[name] = Math.min(out[name] ?? Infinity, b.real_time / 1e3);
  }
  return out;
}

const wasm = wasmUs();
const native = nativeUs();
console.log(`drawing and snapping on 200 bodies, us per call (budget ${budgetUs} us on wasm):`);
console.log('call'.padEnd(26), 'wasm us'.padStart(9), 'native us'.padStart(10), 'wasm/native'.padStart(12),
  'wasm/budget'.padStart(12));
for (const name of Object.keys(work)) {
  const w = wasm[name], n = native[name];
  console.log(name.padEnd(26), w.toFixed(2).padStart(9), (n ?? NaN).toFixed(2).padStart(10),
    (w / n).toFixed(2).padStart(12), (w / budgetUs).toFixed(3).padStart(12));
}
