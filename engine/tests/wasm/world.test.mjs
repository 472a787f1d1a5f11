import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { Engine, wasmPath } from './engine.mjs';
import { body } from './scene_parts.mjs';

const root = path.resolve(path.dirname(wasmPath), '../..');
const fallingBall = path.join(root, 'content/scenes/falling-ball.psim');

function sceneWith(engine, bodies, joints = []) {
  engine.x.lab_new_scene();
  const scene = JSON.parse(engine.sceneJson());
  return JSON.stringify({ ...scene, bodies, joints });
}

// The state vector, read through the address lab_state returns.
function state(engine) {
  const address = engine.x.lab_state();
  const head = new Float64Array(engine.x.memory.buffer, address, 6);
  const length = 6 + 6 * head[4] + 4 * head[5];
  return Array.from(new Float64Array(engine.x.memory.buffer, address, length));
}

test('lab_state right after lab_new_scene holds only the counts', () => {
  const e = new Engine();
  assert.equal(e.x.lab_new_scene(), 0);
  const s = state(e);
  assert.equal(s.length, 6);
  assert.deepEqual([s[4], s[5]], [0, 0]);
  assert.equal(s[0], 0);
});

test('an opened scene answers with its description and steps 8 sub-steps per tick', () => {
  const e = new Engine();
  assert.equal(e.callText('lab_open_scene', fs.readFileSync(fallingBall, 'utf8')), 0);
  const d = JSON.parse(e.resultText());
  assert.deepEqual(d.bodies.map((b) => b.name), ['Ground', 'Ball']);
  assert.equal(d.bodies[0].ground, 'top');
  assert.equal(e.x.lab_step(1), 0);
  assert.equal(state(e)[0], 8 / 960);
  e.x.lab_set_frame_divisor(4);
  e.x.lab_step(1);
  assert.equal(state(e)[0], 10 / 960);
  e.x.lab_set_frame_divisor(2);
  e.x.lab_step(1);
  assert.equal(state(e)[0], 18 / 960);
  assert.equal(e.x.lab_reset(), 0);
  assert.equal(state(e)[0], 0);
});

test('the wasm build steps exactly as the native runner', () => {
  const csv = execFileSync(path.join(root, 'build/native/tools/lab'),
    ['run', fallingBall, '--seconds', '2', '--every', '0.5']).toString().trim().split('\n');
  const e = new Engine();
  e.callText('lab_open_scene', fs.readFileSync(fallingBall, 'utf8'));
  for (const row of csv.slice(1)) {
    const [t, ...values] = row.split(',').map(Number);
    while (state(e)[0] + 1e-9 < t) e.x.lab_step(1);
    const s = state(e);
    const bodies = [0, 1].flatMap((i) => s.slice(6 + 6 * i, 6 + 6 * i + 5));
    assert.deepEqual(bodies.map((v) => Number(v.toPrecision(9))), values, `at t = ${t}`);
  }
});

test('set-up issues and world errors reach the page', () => {
  const e = new Engine();
  const ropeScene = sceneWith(e, [
    body('Hook', { type: 'rectangle', width: 0.2, height: 0.2 }, 0, 0, 0),
    body('Ball', { type: 'circle', radius: 0.1 }, 1.2, 0),
  ], [{ id: 'R', name: 'Rope', type: 'rope', bodyA: 'Hook', bodyB: 'Ball',
    anchorA: { x: 0, y: 0 }, anchorB: { x: 1.2, y: 0 }, restLength: 1 }]);
  assert.equal(e.callText('lab_open_scene', ropeScene), 0);
  e.x.lab_setup_issues();
  const issues = JSON.parse(e.resultText());
  assert.equal(issues.length, 1);
  assert.equal(issues[0].kind, 'rope');
  assert.equal(issues[0].length, 1);
  assert.equal(issues[0].separation, 1.2);
  assert.deepEqual(issues[0].names, ['Hook', 'Ball']);

  const pulley = JSON.parse(ropeScene);
  pulley.joints[0].type = 'pulley';
  assert.equal(e.callText('lab_open_scene', JSON.stringify(pulley)), 3);
  assert.equal(e.resultText(), 'Invalid parameter: A pulley needs a wheel');
  assert.equal(JSON.parse(e.sceneJson()).joints[0].type, 'pulley', 'the failed scene is the current one');
  assert.equal(e.x.lab_reset(), 3);
  assert.equal(e.callText('lab_open_scene', fs.readFileSync(fallingBall, 'utf8')), 0, 'another file still opens');
  e.x.lab_setup_issues();
  assert.equal(e.resultText(), '[]');
});

test('twenty-one dynamic bodies step in sub-steps of 1/480 s', () => {
  const e = new Engine();
  const balls = Array.from({ length: 21 }, (_, i) => body(`B${i}`, { type: 'circle', radius: 0.1 }, i, 0));
  assert.equal(e.callText('lab_open_scene', sceneWith(e, balls)), 0);
  e.x.lab_step(3);
  const s = state(e);
  assert.equal(s.length, 6 + 6 * 21);
  assert.ok(Math.abs(s[0] - 12 / 480) < 1e-12, `time ${s[0]}`);
});

test('a stop condition makes lab_step answer 1 once', () => {
  const e = new Engine();
  const doc = JSON.parse(fs.readFileSync(fallingBall, 'utf8'));
  doc.scene.worldSettings.stopCondition = 't >= 2';
  assert.equal(e.callText('lab_open_scene', JSON.stringify(doc)), 0);
  assert.equal(e.x.lab_step(300), 1);
  const t = state(e)[0];
  assert.ok(t >= 2 && t < 2 + 1.5 / 960, `stopped at ${t}`);
  assert.equal(e.x.lab_step(1), 0);
  assert.ok(state(e)[0] > t);
});

// As the page steps a world the reading accepts but whose impact overflows
// the solver: lab_step answers 1 with the world error as its Text result,
// the state stays at its last finite tick, and the world steps no more.
test('a run that leaves the float range stops with a world error naming the body', () => {
  const e = new Engine();
  const file = JSON.parse(fs.readFileSync(fallingBall, 'utf8'));
  const [ground, ball] = file.scene.bodies;
  ground.shape.width = 4e10;
  Object.assign(ball, { transform: { position: { x: 2e6, y: 20 }, angle: 0 },
    velocity: { x: 0, y: -1900 } });
  ball.material.density = 1e30;
  assert.equal(e.callText('lab_open_scene', JSON.stringify(file)), 0);
  let stopped = 0;
  let ticks = 0;
  for (; ticks < 20 && !stopped; ticks++) {
    stopped = e.x.lab_step(2);
    if (!stopped) assert.equal(e.resultText(), '');
  }
  assert.equal(stopped, 1);
  assert.equal(e.resultText(), 'Simulation failed: the motion of Ball went past the range of numbers the solver can compute');
  const s = state(e);
  assert.ok(s[0] > 0);
  assert.ok(s.every(Number.isFinite), s.join());
  assert.equal(e.x.lab_step(1), 1);
  assert.equal(state(e)[0], s[0]);
  assert.equal(e.x.lab_reset(), 0);
  assert.equal(e.x.lab_step(1), 0);
  assert.equal(e.resultText(), '');
});
