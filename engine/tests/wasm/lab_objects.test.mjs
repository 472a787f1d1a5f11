// A scene with a circuit, a gas container, an optics bench and a photocell,
// opened, stepped and read through the exports as the page does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';

const TIME = 0, VOLTAGE = 44, CURRENT = 45;
// Gas series name their axes by gas quantity number; others read the time.
const GAS_TIME = -1, GAS_TEMPERATURE = 0, GAS_VOLUME = 2;
const SWITCH = 1, RESISTOR = 2, CAPACITOR = 3;
const color = { red: 0.5, green: 0.5, blue: 0.5, alpha: 1 };
const v = (x, y) => ({ x, y });
const part = (id, kind, a, b) => ({ id, name: id, kind, a, b });

const circuit = [
  part('P0', { battery: { emf: 10, internalResistance: 0 } }, v(0, 0), v(0, 1)),
  part('P1', { switchPart: { closed: true } }, v(0, 1), v(1, 1)),
  part('P2', { resistor: { resistance: 1000 } }, v(1, 1), v(2, 1)),
  part('P3', { capacitor: { capacitance: 0.002 } }, v(2, 1), v(2, 0)),
  part('P4', { wire: {} }, v(2, 0), v(0, 0)),
];
const gas = {
  id: 'G', name: 'Gas', center: v(5, 5), drawScale: 0.35, count: 150, molecularMass: 28, startTemperature: 300,
  width: 10, startHeight: 12, lid: 'Held', height: 12, outsidePressure: 5000, pistonMass: 3000,
  walls: 'Insulated', wallTemperature: 300, timeScale: 20,
};
const laser = { id: 'L', name: 'Laser', kind: { ray: {} }, center: v(-3, -5), angle: 0, white: false, wavelength: 650 };
const cell = { id: 'W', name: 'Cell', kind: { photocell: { _0: { metal: 'Caesium', wavelength: 400, intensity: 1, voltage: 1 } } },
  center: v(0, 8), angle: 0 };
// An opaque box drifting away from the laser at 1 m/s.
const box = {
  id: 'B', name: 'B', type: 2, shape: { type: 'rectangle', width: 1, height: 1 },
  transform: { position: v(2, -5), angle: 0 }, material: { density: 1, friction: 0.3, restitution: 0 },
  style: { fillColor: color, strokeColor: color, strokeWidth: 1 }, isSensor: false, fixedRotation: false,
  gravityScale: 1, linearDamping: 0, angularDamping: 0, isAwake: true, allowSleep: true,
  velocity: v(1, 0), angularVelocity: 0, light: 'opaque',
};

function openLab() {
  const e = new Engine();
  e.x.lab_new_scene();
  const doc = JSON.parse(e.sceneJson());
  Object.assign(doc, { bodies: [box], circuit, gases: [gas], optics: [laser], waves: [cell] });
  doc.worldSettings.gravity = v(0, 0);
  const status = e.callText('lab_open_scene', JSON.stringify(doc));
  assert.equal(status, 0, e.resultText());
  return { e, description: JSON.parse(e.resultText()) };
}

const seconds = (e, s) => { for (let i = 0; i < Math.round(s * 60); i++) e.x.lab_step(2); };

function series(e, name, index, x, y, from = 0) {
  const count = e.x[name](index, x, y, from);
  const numbers = Array.from(e.resultNumbers());
  assert.equal(numbers.length, 1 + 2 * count);
  return { total: numbers[0], pairs: Array.from({ length: count }, (_, k) => [numbers[1 + 2 * k], numbers[2 + 2 * k]]) };
}

function readings(e, kind, index) {
  e.x.lab_lab_readings(kind, index);
  return JSON.parse(e.resultText());
}

const row = (r, name) => r.rows.find((x) => x.name === name);

test('the description carries the circuit, the gases and the optics bench', () => {
  const { description } = openLab();
  assert.deepEqual(description.lab.circuit.map((p) => p.id), ['P0', 'P1', 'P2', 'P3', 'P4']);
  assert.equal(description.lab.gases[0].id, 'G');
  assert.equal(description.lab.optics.moving, true);
  assert.deepEqual(description.lab.optics.elements.map((x) => x.id), ['L']);
  assert.ok(Math.abs(description.lab.optics.segments[0][2] - 1.5) < 1e-6);
});

test('the capacitor charges as the world steps and keeps its charge across a switch toggle', () => {
  const { e } = openLab();
  seconds(e, 1);
  const before = series(e, 'lab_circuit_series', CAPACITOR, TIME, VOLTAGE).pairs.at(-1);
  assert.ok(Math.abs(before[0] - 1) < 0.003);
  assert.ok(Math.abs(before[1] - 10 * (1 - Math.exp(-0.5))) < 0.02, String(before));
  assert.equal(e.x.lab_toggle_switch(SWITCH), 1);
  assert.equal(e.x.lab_toggle_switch(RESISTOR), 0);
  assert.equal(e.x.lab_toggle_switch(9), 0);
  assert.equal(JSON.parse(e.sceneJson()).circuit[SWITCH].kind.switchPart.closed, false);
  seconds(e, 1);
  const after = series(e, 'lab_circuit_series', CAPACITOR, TIME, VOLTAGE).pairs;
  const next = after.findIndex(([t]) => t > before[0]);
  for (const [, volts] of after.slice(next)) assert.ok(Math.abs(volts - before[1]) < 0.005, String(volts));
  const current = series(e, 'lab_circuit_series', RESISTOR, TIME, CURRENT).pairs.at(-1);
  assert.ok(Math.abs(current[1]) < 1e-6, 'no current through an open switch');

  const stored = row(readings(e, 0, CAPACITOR), 'Energy Stored');
  assert.ok(Math.abs(stored.value - 0.5 * 0.002 * before[1] ** 2) < 1e-3);
  assert.ok(readings(e, 0, CAPACITOR).scope.length > 3);
});

test('series fetch only what is new and answer [0] for what does not exist', () => {
  const { e } = openLab();
  seconds(e, 0.5);
  const all = series(e, 'lab_circuit_series', CAPACITOR, TIME, VOLTAGE);
  const tail = series(e, 'lab_circuit_series', CAPACITOR, TIME, VOLTAGE, all.total - 2);
  assert.deepEqual(tail.pairs, all.pairs.slice(-2));
  for (const args of [[5, TIME, VOLTAGE], [CAPACITOR, 55, VOLTAGE], [CAPACITOR, TIME, -1]]) {
    assert.equal(e.x.lab_circuit_series(...args, 0), 0);
    assert.deepEqual(Array.from(e.resultNumbers()), [0]);
  }
  assert.equal(e.x.lab_gas_series(1, GAS_TIME, GAS_TEMPERATURE, 0), 0);
  assert.deepEqual(Array.from(e.resultNumbers()), [0]);
});

test('the gas is sampled once per step call and read as the panel does', () => {
  const { e } = openLab();
  seconds(e, 0.5);
  const t = series(e, 'lab_gas_series', 0, GAS_TIME, GAS_TEMPERATURE);
  assert.equal(t.total, 31);
  assert.deepEqual(t.pairs[0].map(Math.round), [0, 300]);
  assert.ok(Math.abs(t.pairs.at(-1)[0] - 0.5) < 1e-9);
  assert.equal(series(e, 'lab_gas_series', 0, GAS_TIME, GAS_VOLUME).pairs.at(-1)[1], 120);

  e.x.lab_gas_quantities();
  const quantities = JSON.parse(e.resultText());
  assert.equal(quantities.length, 8);
  assert.deepEqual(quantities[0], { name: 'Temperature T', unit: 'K' });

  const r = readings(e, 1, 0);
  assert.ok(row(r, 'Temperature T'));
  assert.equal(r.histogram.length, 20);
  assert.deepEqual(readings(e, 1, 3), { rows: [] });
});

test('the photocell reads through the wave object kind', () => {
  const { e } = openLab();
  const r = readings(e, 2, 0);
  assert.ok(Math.abs(row(r, 'Stopping Voltage V₀').value - 0.96) < 0.01);
  assert.ok(r.photo.u.length === 121);
  assert.deepEqual(readings(e, 2, 1), { rows: [] });
});

test('lab_trace_optics traces against the bodies where they stand now', () => {
  const { e } = openLab();
  seconds(e, 1);
  e.callText('lab_trace_optics', JSON.stringify([laser]));
  const light = JSON.parse(e.resultText());
  assert.ok(Math.abs(light.segments[0][2] - 2.5) < 0.01, String(light.segments[0]));
  assert.equal(e.x.lab_reset(), 0);
  e.callText('lab_trace_optics', JSON.stringify([laser]));
  assert.ok(Math.abs(JSON.parse(e.resultText()).segments[0][2] - 1.5) < 1e-6);
});
