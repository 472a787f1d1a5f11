// The liquid exports on the wasm build, called as the page calls them: the
// description's liquid members, the lab_liquid buffer as 64-bit numbers,
// taps switched with lab_liquid_tap, and no liquid under a unit scale.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';
import { body } from './scene_parts.mjs';

const box = (width, height) => ({ type: 'rectangle', width, height });
const liquid = (id, material, form, x, y, width, height, extra = {}) => ({
  id, name: id, material, form, center: { x, y }, width, height, angle: -Math.PI / 2, speed: 1, isOn: true, ...extra,
});

// A coarse tank, 1 m wide, with water in it, a floating block and a tap of honey above.
function open(patch = {}) {
  const e = new Engine();
  e.x.lab_new_scene();
  const doc = JSON.parse(e.sceneJson());
  const wood = body('Wood', box(0.3, 0.2), 0, 0.5);
  wood.material.density = 0.5;
  Object.assign(doc, {
    bodies: [body('Floor', box(1.4, 0.2), 0, -0.1, 0), body('Left', box(0.2, 1), -0.6, 0.5, 0),
      body('Right', box(0.2, 1), 0.6, 0.5, 0), wood],
    liquids: [liquid('W', 'water', 'block', 0, 0.15, 1, 0.3), liquid('H', 'honey', 'tap', 0.3, 0.9, 0.1, 0.1)],
    liquidResolution: 'coarse',
    ...patch,
  });
  const status = e.callText('lab_open_scene', JSON.stringify(doc));
  assert.equal(status, 0, e.resultText());
  return { e, description: JSON.parse(e.resultText()) };
}

// lab_liquid's buffer, split as the page splits it.
function particles(e) {
  const n = e.x.lab_liquid();
  const v = Array.from(e.resultNumbers());
  if (v.length === 0) return { n, empty: true };
  const m = v[2];
  return { n, count: v[0], spacing: v[1], taps: v.slice(3, 3 + m), positions: v.slice(3 + m, 3 + m + 2 * n),
    kinds: v.slice(3 + m + 2 * n), length: v.length, m };
}

test('the description carries the liquids, the spacing and the materials', () => {
  const { description } = open();
  const lab = description.lab;
  assert.deepEqual(lab.liquids.map((l) => l.id), ['W', 'H']);
  assert.equal(lab.liquidSpacing, 0.05);
  assert.equal(lab.liquidResolution, 'coarse');
  assert.deepEqual(lab.liquidMaterials.map((m) => [m.name, m.color, m.spray, m.density]), [
    ['water', '#1f6fd1', '#8cc4ff', 1], ['honey', '#d8961c', '#f3c766', 1.4],
    ['jelly', '#e0457b', '#ff9dbf', 1.05], ['sand', '#c4a064', '#e2c999', 1.6]]);
  assert.equal(lab.wetSandColor, '#8f6d3c');
});

test('lab_liquid answers with the particles as 64-bit numbers', () => {
  const { e } = open();
  let p = particles(e);
  assert.equal(p.n, 120); // 6 rows of 20
  assert.equal(p.length, 3 + 2 + 3 * 120);
  assert.deepEqual([p.count, p.spacing, p.taps], [120, 0.05, [0, 1]]);
  assert.ok(p.kinds.every((k) => k === 0));
  assert.ok(p.positions.every((x) => Math.fround(x) === x), 'positions are the frame\'s 32-bit values');
  for (let i = 0; i < 90; i++) e.x.lab_step(2);
  p = particles(e);
  assert.ok(p.n > 120, 'the tap poured');
  assert.ok(p.positions.every(Number.isFinite));
  assert.ok(p.kinds.some((k) => (k & 63) === 1), 'honey among the particles');
  const wood = e.x.lab_state(); // the block floats: its y stays well above the floor
  const y = new Float64Array(e.x.memory.buffer, wood, 6 + 6 * 4)[6 + 6 * 3 + 1];
  assert.ok(y > 0.25 && y < 0.5, `wood at y = ${y}`);
});

test('lab_liquid_tap switches taps from the next step and refuses blocks', () => {
  const { e } = open();
  e.x.lab_step(2);
  assert.equal(e.x.lab_liquid_tap(0, 0), 0, 'a block');
  assert.equal(e.x.lab_liquid_tap(5, 0), 0, 'no such liquid');
  assert.equal(e.x.lab_liquid_tap(1, 0), 1);
  assert.deepEqual(particles(e).taps, [0, 1]);
  e.x.lab_step(1);
  const closed = particles(e);
  assert.deepEqual(closed.taps, [0, 0]);
  for (let i = 0; i < 20; i++) e.x.lab_step(2);
  assert.equal(particles(e).n, closed.n);
  assert.equal(e.x.lab_liquid_tap(1, 1), 1);
  e.x.lab_step(1);
  assert.deepEqual(particles(e).taps, [0, 1]);
});

test('a scene with a unit scale has no liquid: lab_liquid empties the buffer and replies 0', () => {
  const e = new Engine();
  e.x.lab_new_scene();
  const doc = JSON.parse(e.sceneJson());
  doc.worldSettings.unitScale = { length: 0.01, time: 1, mass: 1 };
  doc.liquids = [liquid('W', 'water', 'block', 0, 0, 1, 1)];
  assert.equal(e.callText('lab_open_scene', JSON.stringify(doc)), 0, e.resultText());
  e.x.lab_step(2);
  assert.equal(e.x.lab_liquid(), 0);
  assert.equal(e.x.lab_result_len(), 0);
});

test('a tap at 1e30 m/s is refused with its path', () => {
  const e = new Engine();
  e.x.lab_new_scene();
  const doc = JSON.parse(e.sceneJson());
  doc.liquids = [liquid('T', 'water', 'tap', 0, 1, 0.1, 0.1, { speed: 1e30 })];
  assert.equal(e.callText('lab_open_scene', JSON.stringify(doc)), 2);
  assert.match(e.resultText(), /liquids\[0\]\.speed: must be at most 20 m\/s/);
});
