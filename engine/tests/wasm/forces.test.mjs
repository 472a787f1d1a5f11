import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';

const color = { red: 0.5, green: 0.5, blue: 0.5, alpha: 1 };

// A circle of radius r and the given mass.
function ball(id, r, mass, x, y, type = 2) {
  return {
    id, name: id, type, shape: { type: 'circle', radius: r }, transform: { position: { x, y }, angle: 0 },
    material: { density: mass / (Math.PI * r * r), friction: 0, restitution: 0 },
    style: { fillColor: color, strokeColor: color, strokeWidth: 1 },
    isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0,
    isAwake: true, allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0,
  };
}

function open(engine, bodies, settings = {}) {
  engine.x.lab_new_scene();
  const scene = JSON.parse(engine.sceneJson());
  scene.worldSettings = { ...scene.worldSettings, gravity: { x: 0, y: 0 }, ...settings };
  assert.equal(engine.callText('lab_open_scene', JSON.stringify({ ...scene, bodies })), 0);
}

// Body i's [x, y, angle, vx, vy, ω] from the state vector.
function bodyState(engine, i) {
  const address = engine.x.lab_state();
  return Array.from(new Float64Array(engine.x.memory.buffer, address + 8 * (6 + 6 * i), 6));
}

test('a 10 N push for 0.5 s gives 1 kg 5 m/s over 1.25 m', () => {
  const e = new Engine();
  open(e, [ball('Puck', 0.1, 1, 0, 0)]);
  e.x.lab_apply_force(0, 10, 0, 0.5);
  e.x.lab_step(60);
  const [x, , , vx] = bodyState(e, 0);
  assert.ok(Math.abs(vx - 5) < 1e-3, `v = ${vx}`);
  assert.ok(Math.abs(x - 1.25) < 1e-3, `x = ${x}`);
});

test('pushes in SI reach a scene with a unit scale in its own units', () => {
  const e = new Engine();
  // Lengths in cm: 10 N for 0.5 s on 1 kg is 500 cm/s.
  open(e, [ball('Puck', 10, 1, 0, 0)], { unitScale: { length: 0.01, time: 1, mass: 1 } });
  e.x.lab_apply_force(0, 10, 0, 0.5);
  e.x.lab_step(60);
  assert.ok(Math.abs(bodyState(e, 0)[3] - 500) < 0.1);
});

test('impulses, bad indices and huge durations', () => {
  const e = new Engine();
  open(e, [ball('Puck', 0.1, 2, 0, 0)]);
  e.x.lab_apply_impulse(0, 4, 0);
  assert.equal(bodyState(e, 0)[3], 2);  // the snapshot shows it at once
  e.x.lab_apply_impulse(9, 4, 0);
  e.x.lab_apply_force(-1, 4, 0, 1);
  e.x.lab_apply_force(0, 0, 2, Infinity);
  e.x.lab_step(120);
  const [, , , vx, vy] = bodyState(e, 0);
  assert.equal(vx, 2);
  assert.ok(Math.abs(vy - 1) < 0.002);
});

test('the hand grabs dynamic bodies only and pulls towards its target', () => {
  const e = new Engine();
  open(e, [ball('Puck', 0.1, 1, 0, 0), ball('Post', 0.1, 1, 3, 0, 0)]);
  assert.equal(e.x.lab_hand(1, 0, 0, 1, 0, 100), 0);
  assert.equal(e.x.lab_hand(0, 0, 0, 10, 0, -5), 1);
  e.x.lab_step(12);  // 0.1 s at 5 N on 1 kg: 0.5 m/s
  assert.ok(Math.abs(bodyState(e, 0)[3] - 0.5) < 0.01);
  assert.equal(e.x.lab_hand(-1, 0, 0, 0, 0, 0), 0);
});

test('lab_orbits lists bound orbits under universal gravitation only', () => {
  const e = new Engine();
  const planet = { ...ball('Planet', 0.02, 0.001, 1, 0), velocity: { x: 0, y: 10 } };
  open(e, [ball('Sun', 0.1, 100, 0, 0, 0), planet]);
  e.x.lab_orbits();
  assert.equal(e.resultText(), '[]');
  open(e, [ball('Sun', 0.1, 100, 0, 0, 0), planet], { universalGravitation: true, gravitationalConstant: 1 });
  e.x.lab_orbits();
  const orbits = JSON.parse(e.resultText());
  assert.equal(orbits.length, 1);
  assert.equal(orbits[0].body, 1);
  assert.deepEqual(orbits[0].focus, [0, 0]);
  assert.ok(Math.abs(orbits[0].period / (2 * Math.PI * Math.sqrt(1 / 100)) - 1) < 1e-3);
  assert.ok(orbits[0].e < 1e-3);
});
