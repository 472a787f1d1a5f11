// Writes build/bench/large_scene.psim: the sample scene with a few hundred
// bodies of every shape and a joint between neighbours, the input of the
// scene codec benchmark on both builds.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const file = JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8'));
const template = file.scene.bodies[1];
const shapes = [
  { type: 'circle', radius: 0.25 },
  { type: 'rectangle', width: 0.5, height: 0.3 },
  { type: 'polygon', vertices: [{ x: 0, y: 0 }, { x: 0.4, y: 0 }, { x: 0.5, y: 0.3 }, { x: 0.1, y: 0.45 }] },
];
const count = 400;
const id = (i) => `00000000-0000-4000-8000-${String(i).padStart(12, '0')}`;
file.scene.bodies = [];
file.scene.joints = [];
for (let i = 0; i < count; i++) {
  const b = structuredClone(template);
  b.id = id(i);
  b.name = `Σώμα ${i}`;
  b.shape = shapes[i % shapes.length];
  b.transform = { position: { x: (i % 20) * 0.7 + 0.123456, y: Math.floor(i / 20) * 0.7 + 1 / 3 }, angle: i * 0.01 };
  b.velocity = { x: Math.sin(i), y: Math.cos(i) };
  b.airDrag = { linear: 0.1, quadratic: 0.01 };
  file.scene.bodies.push(b);
  if (i > 0) {
    file.scene.joints.push({
      id: id(100000 + i), name: `Ελατήριο ${i}`, type: 'spring', bodyA: id(i - 1), bodyB: id(i),
      anchorA: file.scene.bodies[i - 1].transform.position, anchorB: b.transform.position, stiffness: 50, damping: 0.5,
    });
  }
}
const out = path.join(root, 'build/bench/large_scene.psim');
fs.mkdirSync(path.dirname(out), { recursive: true });
fs.writeFileSync(out, JSON.stringify(file));
console.log(out);
