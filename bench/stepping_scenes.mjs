// The fixed scenes of the stepping benchmark, as scene documents, and the
// sub-step rule every runner uses on them. Run directly, it writes them to
// build/bench/stepping/*.psim for the native benchmark program.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { box, circle, nextId, sceneBody, sceneDocument } from './scene_documents.mjs';

// Each scene runs three ways: settled (10 s, sleep as the scene allows: a
// stack comes to rest and sleeps), its first 2 s (still moving) and 10 s with
// sleep off. `file` names the document the native benchmark reads.
export const runs = [
  { name: '', label: '10 s', seconds: 10, sleep: true },
  { name: '_2s', label: 'first 2 s', seconds: 2, sleep: true },
  { name: '_sleepless', label: '10 s, sleep off', seconds: 10, sleep: false },
];
export const velocityIterations = 16;
export const positionIterations = 8;

function body(shape, x, y, { type = 2, angle = 0, density = 1, friction = 0.6, restitution = 0 } = {}) {
  return sceneBody(shape, x, y, { type, angle, material: { density, friction, restitution } });
}
const pin = (a, b, x, y) => {
  const id = nextId();
  return { id, name: `Pin ${Number(id.slice(-12))}`, type: 'revolute', bodyA: a.id, bodyB: b.id, anchorA: { x, y },
    anchorB: { x, y } };
};
const scene = (title, bodies, joints = []) =>
  sceneDocument(title, bodies, joints, { velocityIterations, positionIterations });

function pyramid() {
  const bodies = [body(box(40, 1), 0, -0.5, { type: 0 })];
  const size = 0.5;
  const rows = [14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 1];  // 100 boxes
  rows.forEach((count, row) => {
    for (let i = 0; i < count; i++) {
      bodies.push(body(box(size, size), (i - (count - 1) / 2) * size * 1.05, size / 2 + row * size));
    }
  });
  return scene('Pyramid of 100 boxes', bodies);
}

function chain() {
  const anchor = body(box(0.2, 0.2), 0, 10, { type: 0 });
  const bodies = [anchor];
  const joints = [];
  let previous = anchor;
  for (let i = 0; i < 40; i++) {
    const link = body(box(0.5, 0.1), 0.25 + 0.5 * i, 10, { density: 20 });
    joints.push(pin(previous, link, 0.5 * i, 10));
    bodies.push(link);
    previous = link;
  }
  return scene('Chain of 40 links', bodies, joints);
}

function circlesIntoBox() {
  const bodies = [
    body(box(6, 0.5), 0, -0.25, { type: 0 }),
    body(box(0.5, 6), -3.25, 3, { type: 0 }),
    body(box(0.5, 6), 3.25, 3, { type: 0 }),
  ];
  for (let i = 0; i < 200; i++) {
    bodies.push(body(circle(0.1), -2 + (i % 20) * 0.21 + (Math.floor(i / 20) % 2) * 0.05, 2 + Math.floor(i / 20) * 0.25,
      { restitution: 0.2 }));
  }
  return scene('200 circles falling into a box', bodies);
}

// Ten double pendulums: 20 jointed dynamic bodies.
function jointed() {
  // The ceiling's underside is 5 cm above the links, which hang from pins below it.
  const ceiling = body(box(24, 0.2), 0, 5.2, { type: 0 });
  const bodies = [ceiling];
  const joints = [];
  for (let p = 0; p < 10; p++) {
    const x = -9 + 2 * p;
    const upper = body(box(0.8, 0.1), x + 0.4, 5);
    const lower = body(box(0.8, 0.1), x + 1.2, 5);
    bodies.push(upper, lower);
    joints.push(pin(ceiling, upper, x, 5), pin(upper, lower, x + 0.8, 5));
  }
  return scene('20 jointed bodies', bodies, joints);
}

export const scenes = [
  { key: 'pyramid', scene: pyramid() },
  { key: 'chain', scene: chain() },
  { key: 'circles', scene: circlesIntoBox() },
  { key: 'jointed', scene: jointed() },
];

// The engine's rule: 1/960 s, or 1/480 s with more than 20 dynamic bodies.
export function subStep(scene) {
  return scene.bodies.filter((b) => b.type === 2).length > 20 ? 1 / 480 : 1 / 960;
}

export function sleepless(s) {
  return { ...s, worldSettings: { ...s.worldSettings, allowSleep: false } };
}

export function writeScenes(dir) {
  fs.mkdirSync(dir, { recursive: true });
  for (const { key, scene: s } of scenes) {
    fs.writeFileSync(path.join(dir, `${key}.psim`), JSON.stringify({ scene: s }));
    fs.writeFileSync(path.join(dir, `${key}-sleepless.psim`), JSON.stringify({ scene: sleepless(s) }));
  }
  return dir;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
  console.log(writeScenes(path.join(root, 'build/bench/stepping')));
}
