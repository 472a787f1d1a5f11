// One edit on a 200-body scene: a body moved (with its spring ends and
// force carried), the scene built, installed and described, as lab_edit
// answers the page. Milliseconds per edit on the wasm build beside the
// same edit natively (bench/scene_editing_bench), with the ratios
// wasm / native and wasm / the 5 ms budget.
import fs from 'node:fs';
import path from 'node:path';
import { Engine } from '../engine/tests/wasm/engine.mjs';
import { nativeBestMs, printBudgetTable, root } from './budget_table.mjs';

const budgetMs = 5;
// Edits before the timed ones, while the wasm code is still being tiered up.
const warmUp = 30;
const edits = 100;

const grey = { red: 0.5, green: 0.5, blue: 0.5, alpha: 1 };
function body(name, shape, x, y, type = 2) {
  return {
    id: name, name, type, shape, transform: { position: { x, y }, angle: 0 },
    material: { density: 1, friction: 0.3, restitution: 0.2 }, style: { fillColor: grey, strokeColor: grey, strokeWidth: 1 },
    isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0, isAwake: true,
    allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0,
  };
}

// A floor and 199 bodies in rows above it (boxes, balls, hexagons), a
// spring between neighbours in the first row, ropes from the second row to
// the floor, a force on every tenth body and a point on every twentieth.
function scene(engine) {
  engine.x.lab_new_scene();
  const doc = JSON.parse(engine.sceneJson());
  doc.bodies = [body('Floor', { type: 'rectangle', width: 80, height: 1 }, 0, -0.5, 0)];
  const hexagon = { type: 'polygon', vertices: [...Array(6).keys()].map((k) => ({ x: 0.3 * Math.cos(k * Math.PI / 3), y: 0.3 * Math.sin(k * Math.PI / 3) })) };
  const shapes = [{ type: 'rectangle', width: 0.6, height: 0.4 }, { type: 'circle', radius: 0.25 }, hexagon];
  for (let i = 0; doc.bodies.length < 200; i++) {
    doc.bodies.push(body(`Body ${i}`, shapes[i % 3], -38 + (i % 40) * 1.9, 0.6 + Math.floor(i / 40) * 1.5));
  }
  const at = (b) => doc.bodies[b].transform.position;
  doc.joints = [];
  for (let i = 1; i < 21; i++) {
    doc.joints.push({ id: `Spring ${i}`, name: `Spring ${i}`, type: 'spring', bodyA: doc.bodies[i].id, bodyB: doc.bodies[i + 1].id,
      anchorA: at(i), anchorB: at(i + 1), stiffness: 40 });
  }
  for (let i = 41; i < 51; i++) {
    doc.joints.push({ id: `Rope ${i}`, name: `Rope ${i}`, type: 'rope', bodyA: doc.bodies[i].id, bodyB: 'Floor',
      anchorA: at(i), anchorB: { x: at(i).x, y: 0 } });
  }
  doc.forces = doc.bodies.filter((b, i) => i % 10 === 5).map((b) => ({
    id: `F ${b.name}`, name: `F ${b.name}`, body: b.id, point: b.transform.position, x: '2', y: '0', torque: '', turnsWithBody: false }));
  doc.points = doc.bodies.filter((b, i) => i % 20 === 7).map((b) => ({
    id: `P ${b.name}`, name: `P ${b.name}`, body: b.id, local: { x: 0.1, y: 0 }, showPath: true }));
  return JSON.stringify(doc);
}

// Body 5 is moved back and forth: it holds two springs and a force.
const move = (k) => JSON.stringify({ move: { body: 5, x: -30 + (k % 2) * 0.25, y: 0.6 } });

const dir = path.join(root, 'build/bench/editing');
fs.mkdirSync(dir, { recursive: true });
const engine = new Engine();
const doc = scene(engine);
const file = path.join(dir, 'scene_200_bodies.psim');
fs.writeFileSync(file, doc);

function wasmMs() {
  if (engine.callText('lab_open_scene', doc) !== 0) throw new Error(engine.resultText());
  const times = [];
  for (let k = 0; k < warmUp + edits; k++) {
    const start = process.hrtime.bigint();
    const status = engine.callText('lab_edit', move(k));
    engine.resultBytes();
    if (k >= warmUp) times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (status !== 0) throw new Error(engine.resultText());
  }
  if (JSON.parse(engine.sceneJson()).bodies.length !== 200) throw new Error('the scene lost bodies');
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

const wasm = wasmMs();
const native = nativeBestMs('scene_editing_bench', { LAB_EDITING_SCENE: file });
printBudgetTable(
  `a body moved on a 200-body scene, its description included, ms per edit (median; budget ${budgetMs} ms on wasm):`,
  wasm, native, budgetMs);
