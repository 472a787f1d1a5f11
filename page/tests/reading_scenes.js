// Scenes for the reading tests, made from the shipped falling-ball scene
// with bodies, a spring, meters and controls added, and the user's ways of
// opening them and reading the page's Greek numbers.
import fs from 'node:fs';
import path from 'node:path';
import { root } from './harness.js';

const base = () => JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8'));
const colour = { red: 0.8, green: 0.3, blue: 0.2, alpha: 1 };

// A body made from the ball of the shipped scene, so that every member the
// scene format asks for is there.
function body(scene, id, name, type, shape, x, y, angle, material) {
  const ball = structuredClone(scene.bodies[1]);
  return Object.assign(ball, {
    id, name, type, shape, transform: { position: { x, y }, angle },
    material: { ...ball.material, density: 1, friction: 0.3, restitution: 0, ...material },
  });
}

// A frictionless ramp from (−4, 3) down to (0, 0) onto a rough ground, a
// 0.4 m box on it, and a speedometer on the box that latches when the box's
// centre passes x = −0.6, still on the ramp, 1.7055 m below its start.
export function rampScene() {
  const file = base();
  const scene = file.scene;
  scene.metadata.title = 'Κεκλιμένο επίπεδο';
  scene.bodies[0].material = { ...scene.bodies[0].material, friction: 0.6 };
  const ramp = body(scene, 'RAMP', 'Ramp', 0, { type: 'polygon', vertices: [{ x: -4, y: 0 }, { x: 0, y: 0 }, { x: -4, y: 3 }] },
    0, 0, 0, { friction: 0 });
  const box = body(scene, 'BOX', 'Box', 2, { type: 'rectangle', width: 0.4, height: 0.4 }, -2.874, 2.418, -0.6435011,
    { friction: 0.6 });
  scene.bodies.splice(1, 1, ramp, box);
  scene.meters = [{
    id: 'M1', target: 'BOX', quantity: 'Speed', label: 'Ταχύμετρο', unit: 'm/s', style: 'digital',
    position: { x: 0.05, y: 0.1 }, condition: 'x > -0.6',
  }];
  return JSON.stringify(file);
}
export const RAMP_SPEED = Math.sqrt(2 * 9.81 * 1.7055);

// A 1 kg block on a spring of 40 N/m hanging from a fixed point, with a
// stiffness slider from 0 to 160 N/m; gravity starts it swinging. T = 2π√(m/k).
export function springScene() {
  const file = base();
  const scene = file.scene;
  scene.metadata.title = 'Ελατήριο';
  const hook = body(scene, 'HOOK', 'Hook', 0, { type: 'rectangle', width: 0.4, height: 0.1 }, 0, 4, 0, {});
  const block = body(scene, 'BLOCK', 'Block', 2, { type: 'rectangle', width: 0.2, height: 0.2 }, 0, 3, 0, { density: 25 });
  scene.bodies.splice(1, 1, hook, block);
  scene.joints = [{
    id: 'J1', name: 'Spring', type: 'spring', bodyA: 'HOOK', bodyB: 'BLOCK',
    anchorA: { x: 0, y: 4 }, anchorB: { x: 0, y: 3 }, restLength: 1, stiffness: 40, damping: 0,
  }];
  scene.controls = [{
    id: 'C1', property: 'Stiffness', minimum: 0, maximum: 160, position: { x: 0.05, y: 0.1 }, target: 'J1',
    style: 'Slider', label: 'Σταθερά k',
  }];
  return JSON.stringify(file);
}

// The falling ball with a scene variable h shown by a live label and set
// by a number field, and a button that runs and pauses the scene.
export function labelScene() {
  const file = base();
  const scene = file.scene;
  scene.metadata.title = 'Ετικέτες';
  scene.variables = [{ id: 'V1', name: 'h', value: 2, unit: 'm' }];
  scene.annotations = [{
    id: 'A1', text: 'h = {h} m, 2h = {2*h}, {nothing}', position: { x: 0, y: 6 }, fontSize: 14,
    color: { red: 0, green: 0, blue: 0, alpha: 1 }, anchorX: 0.5, anchorY: 0,
  }];
  scene.controls = [
    { id: 'C1', property: 'Variable', minimum: 0, maximum: 10, position: { x: 0.05, y: 0.1 }, target: 'V1', style: 'Number Field', label: 'Ύψος h' },
    { id: 'C2', property: 'Variable', minimum: 0, maximum: 1, position: { x: 0.05, y: 0.3 }, style: 'Button', action: 'Run / Pause', label: 'Κίνηση' },
  ];
  return JSON.stringify(file);
}

// Opens a scene file through "Αρχείο → Άνοιγμα" as the user picks it.
export async function openScene(page, name, text) {
  await page.click('#fileMenu');
  await page.setInputFiles('#file', { name, mimeType: 'application/json', buffer: Buffer.from(text) });
  await page.waitForFunction((title) => globalThis.tessary.scene && globalThis.tessary.scene.title === title,
    JSON.parse(text).scene.metadata.title, { timeout: 10000 });
}

// "−4,905" → −4.905: the page's Greek numbers read back.
export function greekNumber(text) {
  return Number(text.trim().replace('−', '-').replace(/\s.*$/, '').replace(',', '.'));
}
