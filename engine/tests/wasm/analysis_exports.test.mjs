// The exports that compare a run with expectations, called as the page
// calls them: fits through caller memory, theory curves, expected values,
// checks, sweeps and kept runs, and the page's own run left as it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';
import { body } from './scene_parts.mjs';

const g = 9.8100004196166992;
const circle = (radius) => ({ type: 'circle', radius });
const box = (width, height) => ({ type: 'rectangle', width, height });

// A ball 5 m above the ground's top, with the given checks.
function openDrop(engine, extra = {}) {
  engine.x.lab_new_scene();
  const scene = JSON.parse(engine.sceneJson());
  const doc = { ...scene, bodies: [body('ground', box(20, 1), 0, -0.5, 0), body('ball', circle(0.1), 0, 5.1)], ...extra };
  assert.equal(engine.callText('lab_open_scene', JSON.stringify(doc)), 0);
}

// Calls lab_fit with the points (and guess) in engine memory.
function fit(engine, kind, points, guess = [], search = 0) {
  const values = new Float64Array([...points.flat(), ...guess]);
  const ptr = engine.x.lab_alloc(values.byteLength);
  engine.memory.set(new Uint8Array(values.buffer), ptr);
  try {
    const n = engine.x.lab_fit(kind, ptr, points.length, guess.length ? ptr + 16 * points.length : 0, guess.length, search);
    return { n, values: Array.from(engine.resultNumbers()) };
  } finally {
    engine.x.lab_free(ptr);
  }
}

const near = (a, b, tolerance, what) => assert.ok(Math.abs(a - b) <= tolerance, `${what}: ${a} is not ${b}`);

test('lab_fit: parameters then R², nothing without a fit', () => {
  const e = new Engine();
  assert.deepEqual(fit(e, 1, [[0, 1], [2, 5]]), { n: 3, values: [1, 2, 1] });
  assert.deepEqual(fit(e, 1, [[0, 1]]), { n: 0, values: [] });
  assert.deepEqual(fit(e, 2, [[2, 1], [2, 3], [2, 4]]), { n: 0, values: [] });
  assert.deepEqual(fit(e, 9, [[0, 1], [2, 5]]), { n: 0, values: [] });
  // A sample that is not a number is left out.
  assert.deepEqual(fit(e, 1, [[0, 1], [1, NaN], [2, 5], [Infinity, 0]]), { n: 3, values: [1, 2, 1] });
  const sine = Array.from({ length: 300 }, (_, i) => [i / 30, 2 * Math.sin(3 * (i / 30) + 0.5) + 1]);
  for (const [guess, search] of [[[], 0], [[1.9, 3.05, 0.4, 1.1], 0], [[5, 1, 0, 0], 1]]) {
    const { n, values } = fit(e, 3, sine, guess, search);
    assert.equal(n, 5);
    [2, 3, 0.5, 1].forEach((want, i) => near(values[i], want, 1e-6, `parameter ${i} with guess ${guess}`));
    near(values[4], 1, 1e-9, 'R²');
  }
});

test('lab_expected: the value of a run off screen, or why there is none', () => {
  const e = new Engine();
  openDrop(e);
  const exercise = { question: 'When?', quantity: 'Time', statistic: 'firstContactTime', unit: 's', tolerance: 0.05, bodyID: 'ball' };
  near(e.callText('lab_expected', JSON.stringify({ exercise, duration: 3 })), Math.sqrt(10 / g), 0.002, 'landing');
  assert.equal(e.resultText(), '');
  assert.ok(Number.isNaN(e.callText('lab_expected', JSON.stringify({ exercise, duration: 0.5 }))));
  assert.equal(e.resultText(), '');
  assert.ok(Number.isNaN(e.callText('lab_expected', JSON.stringify({ exercise, duration: 601 }))));
  assert.match(e.resultText(), /at most 600 s/);
  assert.ok(Number.isNaN(e.callText('lab_expected', JSON.stringify({ exercise, duration: -1 }))));
  assert.notEqual(e.resultText(), '');
  assert.ok(Number.isNaN(e.callText('lab_expected', '{"duration":1}')));
  assert.match(e.resultText(), /exercise/);
});

test('lab_run_checks: rows in the scene order, or the failure', () => {
  const e = new Engine();
  const y1 = 5.1 - g / 2;
  openDrop(e, {
    checks: [
      { formula: 'ball.y', expected: y1, tolerance: 0.01, time: 1 },
      { formula: 'ball.y', expected: 0, tolerance: 0.01, time: 2.5 },
    ],
  });
  e.x.lab_step(10);
  e.x.lab_state();
  const before = e.x.lab_samples_until(100);
  assert.equal(e.x.lab_run_checks(), 2);
  const rows = JSON.parse(e.resultText());
  assert.deepEqual(rows.map((r) => [r.passed, r.after, r.time]), [[true, false, 1], [false, false, 2.5]]);
  near(rows[0].measured, y1, 0.01, 'height at 1 s');
  // The page's run is where it was.
  assert.equal(e.x.lab_samples_until(100), before);
  const state = new Float64Array(e.x.memory.buffer, e.x.lab_state(), 6);
  near(state[0], 10 / 120, 1e-12, 'time');

  e.x.lab_new_scene();
  const scene = JSON.parse(e.sceneJson());
  const pulley = { id: 'P', name: 'P', type: 'pulley', bodyA: 'a', bodyB: 'b', anchorA: { x: 0, y: 0 }, anchorB: { x: 1, y: 0 } };
  const doc = { ...scene, bodies: [body('a', circle(0.1), 0, 0), body('b', circle(0.1), 1, 0)], joints: [pulley],
    checks: [{ formula: 't', expected: 1, tolerance: 0.1, time: 1 }] };
  assert.equal(e.callText('lab_open_scene', JSON.stringify(doc)), 3);
  assert.equal(e.x.lab_run_checks(), -1);
  assert.deepEqual(JSON.parse(e.resultText()), { error: 'Invalid parameter: A pulley needs a wheel' });
});

test('sweeps over gravity, kept and read back in order', () => {
  const e = new Engine();
  openDrop(e);
  e.x.lab_sweep_parameters();
  const entries = JSON.parse(e.resultText());
  assert.deepEqual(entries.map((p) => p.name), ['Mass', 'Initial Speed', 'Launch Angle', 'Friction μk', 'Elasticity', 'Gravity g']);
  assert.deepEqual(entries[5].parameter, { kind: 'gravity' });
  const version = e.x.lab_kept_version();
  const times = [];
  for (const value of [5, 10, 20]) {
    const request = { parameter: { kind: 'gravity' }, value, body: 1, quantity: 'Time', statistic: 'firstContactTime', duration: 3, keep: `g = ${value}` };
    times.push(e.callText('lab_sweep_run', JSON.stringify(request)));
    assert.equal(e.resultText(), '');
  }
  [5, 10, 20].forEach((value, i) => near(times[i], Math.sqrt(10 / value), 0.003, `g = ${value}`));
  assert.equal(e.x.lab_kept_version(), version + 3);
  e.x.lab_kept_runs();
  assert.deepEqual(JSON.parse(e.resultText()), ['g = 5', 'g = 10', 'g = 20']);
  // The kept runs' heights against time: after 0.8 s the stronger gravity
  // has pulled the ball further down.
  const heights = [0, 1, 2].map((run) => {
    const n = e.x.lab_kept_series(run, 1, 0, 2);
    const v = Array.from(e.resultNumbers());
    assert.equal(v.length, n);
    return v[v.findIndex((t, i) => i % 2 === 0 && t >= 0.8) + 1];
  });
  near(heights[0], 5.1 - 2.5 * 0.64, 0.01, 'g = 5');
  assert.ok(heights[0] > heights[1] && heights[1] > heights[2], String(heights));
  assert.ok(e.x.lab_kept_path(0, 1) > 0);
  assert.equal(e.x.lab_kept_path(3, 1), 0);
  assert.equal(e.x.lab_kept_series(0, 7, 0, 2), 0);
  assert.ok(Number.isNaN(e.callText('lab_sweep_run', '{"parameter":{"kind":"mass","body":0},"value":1,"body":1,"quantity":"Time","statistic":"final","duration":1}')));
  assert.equal(e.resultText(), 'That parameter cannot be swept (a moving body is needed).');
  e.x.lab_clear_kept();
  assert.equal(e.x.lab_kept_version(), version + 4);
  e.x.lab_kept_runs();
  assert.equal(e.resultText(), '[]');
});

test('the page run kept: survives a reset, not another scene', () => {
  const e = new Engine();
  openDrop(e);
  e.x.lab_step(60);
  assert.equal(e.callText('lab_keep_run', 'Πρώτη'), 1);
  assert.equal(e.resultText(), '');
  const version = e.x.lab_kept_version();
  assert.equal(e.x.lab_reset(), 0);
  assert.equal(e.x.lab_kept_version(), version);
  assert.equal(e.x.lab_kept_path(0, 1), 2 * 61);
  e.x.lab_kept_runs();
  assert.deepEqual(JSON.parse(e.resultText()), ['Πρώτη']);
  assert.equal(e.callText('lab_keep_run', 'x'.repeat(300)), 0);
  assert.match(e.resultText(), /256 bytes/);
  e.x.lab_new_scene();
  assert.equal(e.x.lab_kept_version(), version + 1);
  assert.equal(e.x.lab_kept_path(0, 1), 0);
});

test('lab_theory: the x, y pairs of the body\'s textbook curve', () => {
  const e = new Engine();
  openDrop(e);
  const n = e.x.lab_theory(1, 0, 2, 0.5);
  assert.equal(n, 2 * 121);
  const v = Array.from(e.resultNumbers());
  near(v[n - 2], 0.5, 1e-12, 'last time');
  near(v[n - 1], 5.1 - g / 8, 1e-6, 'last height');
  assert.equal(e.x.lab_theory(1, 0, 17, 0.5), 0);  // a scene-wide quantity
  assert.equal(e.x.lab_theory(0, 0, 2, 0.5), 0);   // the ground does not move
  assert.equal(e.x.lab_theory(5, 0, 2, 0.5), 0);
});
