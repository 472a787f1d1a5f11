import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';
import { body } from './scene_parts.mjs';

const g = 9.8100004196166992;

const circle = (radius) => ({ type: 'circle', radius });
const box = (width, height) => ({ type: 'rectangle', width, height });

// A ball falling from 10 m and a static block beside it.
function openFall(engine) {
  engine.x.lab_new_scene();
  const scene = JSON.parse(engine.sceneJson());
  const doc = { ...scene, bodies: [body('ball', circle(0.1), 0, 10), body('block', box(1, 1), 3, 0, 0)] };
  assert.equal(engine.callText('lab_open_scene', JSON.stringify(doc)), 0);
}

function series(engine, ...args) {
  const count = engine.x.lab_series(...args);
  return { count, values: Array.from(engine.resultNumbers()) };
}

test('lab_quantities lists quantities 0 to 46', () => {
  const e = new Engine();
  e.x.lab_quantities();
  const list = JSON.parse(e.resultText());
  assert.equal(list.length, 47);
  assert.deepEqual(list[0], { followsAxes: false, name: 'Time', sceneWide: false, unit: 's' });
  assert.equal(list[17].sceneWide, true);
  assert.equal(list[6].unit, 'm/s²');
});

test('a falling ball: its Vel Y series, paged with from', () => {
  const e = new Engine();
  openFall(e);
  e.x.lab_step(60);
  const first = series(e, 0, 0, 4, 0);
  assert.equal(first.count, 61);
  assert.equal(first.values.length, 1 + 2 * 61);
  assert.equal(first.values[0], 61);
  for (let i = 1; i < first.values.length; i += 2) {
    assert.ok(Math.abs(first.values[i + 1] + g * first.values[i]) < 1e-4);
  }
  e.x.lab_step(60);
  const rest = series(e, 0, 0, 4, first.values[0]);
  assert.equal(rest.count, 60);
  const whole = series(e, 0, 0, 4, 0);
  assert.deepEqual([...first.values.slice(1), ...rest.values.slice(1)], whole.values.slice(1));
  e.x.lab_path(0, 120);
  assert.deepEqual(Array.from(e.resultNumbers()).slice(0, 1), [121]);
  assert.equal(e.x.lab_samples_until(0.5), 61);
});

test('bad indices: series calls return 0 with the single value 0', () => {
  const e = new Engine();
  openFall(e);
  e.x.lab_step(2);
  const calls = {
    'lab_series body = count': () => e.x.lab_series(2, 0, 4, 0),
    'lab_series body -1': () => e.x.lab_series(-1, 0, 4, 0),
    'lab_series quantity 55': () => e.x.lab_series(0, 55, 4, 0),
    'lab_point_series without points': () => e.x.lab_point_series(0, 0, 1, 0),
    'lab_path body 9': () => e.x.lab_path(9, 0),
  };
  for (const [what, call] of Object.entries(calls)) {
    assert.equal(call(), 0, what);
    assert.deepEqual(Array.from(e.resultNumbers()), [0], what);
  }
  assert.equal(e.x.lab_strobe(5, 0.1, -1), 0);
  assert.equal(e.x.lab_result_len(), 0);
});

test('review and live readings', () => {
  const e = new Engine();
  openFall(e);
  assert.equal(e.x.lab_energy(), 5);
  const start = Array.from(e.resultNumbers());
  e.x.lab_step(120);
  e.x.lab_energy();
  const live = Array.from(e.resultNumbers());
  assert.equal(live[4], start[4]);
  const address = e.x.lab_state();
  const state = new Float64Array(e.x.memory.buffer, address, 6);
  assert.ok(Math.abs(state[1] - live[0]) < 1e-9);
  assert.ok(Math.abs(state[3] - (state[1] + state[2])) < 1e-9);

  e.x.lab_review(0.5);
  e.x.lab_energy();
  const reviewed = Array.from(e.resultNumbers());
  assert.ok(Math.abs(reviewed[0] / live[0] - 0.25) < 1e-3);  // KE grows with t²
  e.x.lab_arrows(1);
  const arrows = JSON.parse(e.resultText());
  assert.equal(arrows.length, 1);
  assert.equal(arrows[0].body, 0);
  assert.equal(arrows[0].forces[0].kind, 'weight');
  assert.equal(arrows[0].forces[0].symbol, 'Fg');
  assert.equal(e.x.lab_strobe(0, 0.1, -1), 6);
  e.x.lab_review(-1);
  e.x.lab_energy();
  assert.deepEqual(Array.from(e.resultNumbers()), live);
  assert.equal(e.x.lab_strobe(0, 0.1, -1), 11);

  e.x.lab_body_energies();
  const per = Array.from(e.resultNumbers());
  assert.equal(per.length, 4);
  assert.ok(Math.abs(per[0] - live[0]) < 1e-9);
  // A scene without domain objects still lists its (empty) gas containers.
  e.x.lab_frame();
  assert.equal(e.resultText(), '{"gases":[]}');
});

test('lab_motion_bounds: static scenes give [], a NaN duration runs nothing', () => {
  const e = new Engine();
  e.x.lab_new_scene();
  e.x.lab_motion_bounds(1);
  assert.equal(e.resultText(), '[]');
  openFall(e);
  e.x.lab_motion_bounds(NaN);
  assert.deepEqual(JSON.parse(e.resultText()).map(Math.fround), [-0.1, 9.9, 0.1, 10.1].map(Math.fround));
  e.x.lab_motion_bounds(1);
  const bounds = JSON.parse(e.resultText());
  assert.ok(Math.abs(bounds[1] - (10 - 0.5 * g - 0.1)) < 0.01);
});

test('an impulse shows in the energies at once', () => {
  const e = new Engine();
  e.x.lab_new_scene();
  const scene = JSON.parse(e.sceneJson());
  scene.worldSettings = { ...scene.worldSettings, gravity: { x: 0, y: 0 } };
  const puck = body('puck', circle(0.1), 0, 0);
  puck.material.density = 2 / (Math.PI * 0.01);  // 2 kg
  assert.equal(e.callText('lab_open_scene', JSON.stringify({ ...scene, bodies: [puck] })), 0);
  e.x.lab_step(1);
  e.x.lab_apply_impulse(0, 4, 0);  // 2 m/s: ½·2·2² = 4 J
  assert.equal(e.x.lab_energy(), 5);
  assert.ok(Math.abs(e.resultNumbers()[0] - 4) < 1e-5);
  const state = new Float64Array(e.x.memory.buffer, e.x.lab_state(), 4);
  assert.ok(Math.abs(state[1] - 4) < 1e-5);
});
