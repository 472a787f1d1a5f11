// Textbook waves through the wasm module's exports, as the page reads them:
// strings from the frame, tank fields from lab_tank, what listeners hear
// from the frame and lab_sounds, clicks from impacts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from '../../../../tests/wasm/engine.mjs';

const base = (() => {
  const e = new Engine();
  e.x.lab_new_scene();
  return JSON.parse(e.sceneJson());
})();

const string = (params) => ({ string: { _0: { length: 6, speed: 2, damping: 0, left: 'One Pulse', right: 'Fixed',
  amplitude: 0.4, frequency: 1, rightPulse: 0, ...params } } });
const tank = (params) => ({ tank: { _0: { width: 8, height: 8, speed: 1, frequency: 1.5, amplitude: 1, sources: 2,
  sourceSeparation: 1.2, barrier: 'No Wall', barrierX: 2.5, slitWidth: 0.3, slitSeparation: 1, ...params } } });
const doppler = (params) => ({ doppler: { _0: { waveSpeed: 3, frequency: 2, sourceSpeed: 1.2, length: 12,
  listenerOffset: 1.5, ...params } } });
const wave = (kind, i = 0) => ({ id: `W${i}`, name: `Wave ${i}`, kind, center: { x: 0, y: 0 }, angle: 0 });

// An engine with `scene` open (gravity off unless bodies need it).
function open(members) {
  const e = new Engine();
  const scene = { ...base, worldSettings: { ...base.worldSettings, gravity: { x: 0, y: 0 } }, ...members };
  const status = e.callText('lab_open_scene', JSON.stringify({ scene }));
  assert.equal(status, 0, e.resultText());
  return { e, description: JSON.parse(e.resultText()) };
}

const frame = (e) => {
  e.x.lab_frame();
  return JSON.parse(e.resultText());
};

// Runs to time t (s) in calls of at most 600 ticks.
function runTo(e, t) {
  const now = new Float64Array(e.x.memory.buffer, e.x.lab_state(), 1)[0];
  let ticks = Math.round((t - now) * 120);
  while (ticks > 0) {
    const n = Math.min(600, ticks);
    e.x.lab_step(n);
    ticks -= n;
  }
}

// Per tick for `seconds`, folds `read()` into `fold` for every value.
function overTicks(e, seconds, read, fold) {
  let acc = null;
  for (let k = 0; k < Math.round(seconds * 120); k++) {
    e.x.lab_step(1);
    const values = read();
    if (!acc) acc = new Float64Array(values.length);
    for (let i = 0; i < values.length; i++) acc[i] = fold(acc[i], values[i]);
  }
  return acc;
}

const radians = (deg) => (deg * Math.PI) / 180;
const degrees = (rad) => (rad * 180) / Math.PI;

// The field at a local point of a 8 × 8 m tank of 200 × 200 cells, interpolated.
function tankAt(field, x, y) {
  const dx = 0.04;
  const fi = (x + 4) / dx - 0.5;
  const fj = (y + 4) / dx - 0.5;
  const i = Math.floor(fi);
  const j = Math.floor(fj);
  const a = fi - i;
  const b = fj - j;
  const at = (ii, jj) => field[jj * 200 + ii];
  return (1 - a) * (1 - b) * at(i, j) + a * (1 - b) * at(i + 1, j) + (1 - a) * b * at(i, j + 1) + a * b * at(i + 1, j + 1);
}

function argExtreme(f, from, to, largest) {
  let best = from;
  let value = f(from);
  for (let a = from; a <= to + 1e-9; a += 0.25) {
    const v = f(a);
    if (largest ? v > value : v < value) {
      best = a;
      value = v;
    }
  }
  return best;
}

function tankRms(e, seconds) {
  const sum = overTicks(e, seconds, () => {
    assert.equal(e.x.lab_tank(0), 40000);
    return e.resultNumbers();
  }, (s, v) => s + v * v);
  return sum.map((s) => Math.sqrt(s / (seconds * 120)));
}

test('a string held at both ends and driven at its third harmonic has two nodes, L/3 apart, where its marks are', () => {
  const { e, description } = open({ waves: [wave(string({ length: 4.8, speed: 2.4, frequency: 0.75, amplitude: 0.01,
    left: 'Oscillator', marksNodes: true }))] });
  runTo(e, 30);
  const top = overTicks(e, 4 / 3, () => frame(e).waves[0].string, (m, v) => Math.max(m, Math.abs(v)));
  const dx = 4.8 / 300;
  const nodes = [];
  for (let i = 2; i < 299; i++) if (top[i] < top[i - 1] && top[i] <= top[i + 1]) nodes.push(i * dx);
  assert.equal(nodes.length, 2, JSON.stringify(nodes));
  assert.ok(Math.abs(nodes[0] - 1.6) < 1.5 * dx && Math.abs(nodes[1] - 3.2) < 1.5 * dx, JSON.stringify(nodes));
  assert.ok(Math.max(...top) > 10 * 0.01, 'the antinodes grow at resonance');
  const marked = description.lab.marks.W0.nodes;
  assert.deepEqual(marked.map((x) => Math.round(x * 1000) / 1000), [4.8, 3.2, 1.6, 0]);
});

test('a pulse runs at √(T/μ) and comes back inverted from a fixed end, upright from a free one, not from an open one', () => {
  const ends = ['Fixed', 'Free', 'No Reflection'];
  const { e } = open({ waves: [...ends.map((right, i) => wave(string({ right }), i)),
    wave(string({ length: 10, speed: Math.sqrt(8 / 0.5) }), 3)] });
  runTo(e, 1.25);
  const fast = frame(e).waves[3].string;
  const peak = fast.indexOf(Math.max(...fast));
  assert.ok(Math.abs(peak * (10 / 300) - 4) < 2 * (10 / 300), `the peak is at 4 m after 1.25 s at 4 m/s: ${peak}`);
  runTo(e, 4.5);
  const strings = frame(e).waves.slice(0, 3).map((w) => w.string);
  const at = (ys) => ys[175]; // 3.5 m of 6 m
  assert.ok(Math.abs(at(strings[0]) + 0.4) < 0.02, `fixed: ${at(strings[0])}`);
  assert.ok(Math.abs(at(strings[1]) - 0.4) < 0.02, `free: ${at(strings[1])}`);
  assert.ok(Math.max(...strings[2].map(Math.abs)) < 0.05 * 0.4, 'the open end reflects under 5 %');
});

test('two sources interfere with zeros at d·sin θ = (m + ½)λ and maxima at d·sin θ = mλ', () => {
  const { e } = open({ waves: [wave(tank({}))] });
  runTo(e, 9);
  const field = tankRms(e, 2);
  const onCircle = (deg) => tankAt(field, -3.4 + 4 * Math.cos(radians(deg)), 4 * Math.sin(radians(deg)));
  const lambda = 1 / 1.5;
  const zero = degrees(Math.asin(lambda / 2.4));
  const first = degrees(Math.asin(lambda / 1.2));
  assert.ok(Math.abs(argExtreme(onCircle, 5, 28, false) - zero) < 1.5);
  assert.ok(Math.abs(argExtreme(onCircle, -28, -5, false) + zero) < 1.5);
  assert.ok(Math.abs(argExtreme(onCircle, -10, 10, true)) <= 1);
  assert.ok(Math.abs(argExtreme(onCircle, 25, 45, true) - first) < 3.5);
  assert.ok(onCircle(zero) < 0.15 * onCircle(0));
});

test("a single slit's first minimum lies where a·sin θ = λ", () => {
  const { e } = open({ waves: [wave(tank({ frequency: 2, sources: 0, barrier: 'Single Slit', barrierX: 1.5, slitWidth: 1 }))] });
  runTo(e, 16);
  const field = tankRms(e, 2);
  const onCircle = (deg) => tankAt(field, -2.5 + 3 * Math.cos(radians(deg)), 3 * Math.sin(radians(deg)));
  const minimum = argExtreme(onCircle, 15, 42, false);
  assert.ok(Math.abs(minimum - 30) < 3, `${minimum}°`);
  assert.ok(onCircle(minimum) < 0.2 * onCircle(0));
});

test('listeners on the track hear f·c/(c − u) ahead and f·c/(c + u) behind, and the tone follows', () => {
  const { e } = open({ waves: [wave(doppler({ listenersFromStart: [[11, 0], [1, 0]] }))] });
  runTo(e, 5);
  const [ahead, behind] = frame(e).waves[0].heard;
  assert.ok(Math.abs(ahead - (2 * 3) / 1.8) < 1e-9, `${ahead}`);
  assert.ok(Math.abs(behind - (2 * 3) / 4.2) < 1e-9, `${behind}`);
  e.x.lab_sounds(2, 0, 0);
  assert.ok(Math.abs(JSON.parse(e.resultText()).tone - 440 * ahead / 2) < 1e-9);
  e.x.lab_sounds(1, 0, 0);
  assert.equal(JSON.parse(e.resultText()).tone, 440);
  e.x.lab_sounds(2, 7, 0);
  assert.deepEqual(JSON.parse(e.resultText()), { clicks: [] });
});

test('an impact clicks and a ball at rest does not', () => {
  const body = (id, y) => ({ ...JSON.parse(JSON.stringify(ballTemplate)), id, name: id,
    transform: { position: { x: id === 'Resting' ? 2 : -2, y }, angle: 0 } });
  const ground = { ...JSON.parse(JSON.stringify(ballTemplate)), id: 'G', name: 'G', type: 0,
    shape: { type: 'rectangle', width: 20, height: 1 }, transform: { position: { x: 0, y: -0.5 }, angle: 0 } };
  const e = new Engine();
  const scene = { ...base, bodies: [ground, body('Falling', 1.2), body('Resting', 0.2)] };
  assert.equal(e.callText('lab_open_scene', JSON.stringify({ scene })), 0, e.resultText());
  e.x.lab_step(60);
  e.x.lab_sounds(0, 0, 0);
  const { clicks } = JSON.parse(e.resultText());
  assert.equal(clicks.length, 1);
  assert.ok(Math.abs(clicks[0].volume - Math.sqrt(2 * 9.81) / 6) < 0.03, JSON.stringify(clicks));
  e.x.lab_step(120);
  e.x.lab_sounds(0, 0, 0);
  assert.deepEqual(JSON.parse(e.resultText()).clicks, []);
});

const ballTemplate = {
  id: 'B', name: 'B', type: 2, shape: { type: 'circle', radius: 0.2 }, transform: { position: { x: 0, y: 0 }, angle: 0 },
  material: { density: 1, friction: 0.3, restitution: 0 },
  style: { fillColor: { red: 1, green: 0, blue: 0, alpha: 1 }, strokeColor: { red: 0, green: 0, blue: 0, alpha: 1 }, strokeWidth: 1 },
  isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0,
  isAwake: true, allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0,
};

test('lab_tank gives the heights as 64-bit numbers, and nothing for other objects', () => {
  const { e, description } = open({ waves: [wave(tank({ height: 5 })), wave(string({}), 1)] });
  assert.deepEqual([description.lab.tanks.W0.columns, description.lab.tanks.W0.rows], [200, 125]);
  e.x.lab_step(120);
  assert.equal(e.x.lab_tank(0), 25000);
  assert.equal(e.x.lab_result_len(), 8 * 25000);
  assert.ok(e.resultNumbers().some((v) => v !== 0));
  for (const index of [1, 2, -1]) {
    assert.equal(e.x.lab_tank(index), 0);
    assert.equal(e.x.lab_result_len(), 0);
  }
});

test('values no simulation could run are refused when the scene is read', () => {
  const cases = [
    [wave(tank({ height: 41 })), 'kind.tank._0.height: must be at most 5 times the width'],
    [wave(string({ damping: -1 })), 'kind.string._0.damping: must be at least 0'],
    [wave(doppler({ frequency: 1e5 })), 'kind.doppler._0.frequency: must be at most 10000 Hz'],
  ];
  for (const [w, message] of cases) {
    const e = new Engine();
    assert.equal(e.callText('lab_open_scene', JSON.stringify({ scene: { ...base, waves: [w] } })), 2);
    assert.ok(e.resultText().includes(message), e.resultText());
  }
});
