// Running a scene: Run advances simulated time and changes the drawing, Pause
// holds it, Back to Start returns to t = 0. A screenshot is kept in build/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, canvasPixels, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const time = (page) => page.evaluate(() => tessary.state.t);

test('Run, Pause and Back to Start drive the scene through the engine', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const bodies = await page.evaluate(() => (tessary.scene.bodies || []).length);
  assert.equal(bodies, 2, 'the falling ball and its ground are in the scene description');
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 });
  const still = await canvasPixels(page);

  await page.click('#run');
  assert.equal(await page.textContent('#runLabel'), 'Παύση');
  await page.waitForFunction(() => tessary.state.t > 0.3, null, { timeout: 10000 });
  assert.notEqual(await canvasPixels(page), still, 'the ball has moved on the canvas');
  assert.match(await page.textContent('#t'), /^\d+,\d{3} s$/);
  await page.screenshot({ path: path.join(root, 'build/page-running.png') });

  await page.click('#run');
  assert.equal(await page.textContent('#runLabel'), 'Εκκίνηση');
  const paused = await time(page);
  await page.waitForTimeout(300);
  assert.equal(await time(page), paused, 'time holds while paused');

  await page.click('#reset');
  await page.waitForFunction(() => tessary.state.t === 0, null, { timeout: 5000 });
  assert.equal(await page.textContent('#t'), '0,000 s');
  assert.equal(await canvasPixels(page), still, 'the start is drawn again');
  assert.deepEqual(errors, []);
});

test('Step advances one tick, ×10 ten ticks', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open();
  await sceneLoaded(page);
  await page.waitForFunction(() => !document.getElementById('step').disabled, null, { timeout: 5000 });
  await page.click('#step');
  assert.ok(Math.abs((await time(page)) - 1 / 120) < 1e-9);
  await page.click('#stepTen');
  assert.ok(Math.abs((await time(page)) - 11 / 120) < 1e-9);
});

test('the speed selector scales simulated time against real time', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open();
  await sceneLoaded(page);
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 });
  await page.selectOption('#speed', '0.1');
  // Timed from before the click: the page may start running before the
  // click's answer reaches the test, never after.
  const started = Date.now();
  await page.click('#run');
  await page.waitForTimeout(1000);
  await page.click('#run');
  const elapsed = (Date.now() - started) / 1000;
  // At a tenth of real time the run can never get ahead of elapsed / 10.
  const t = await time(page);
  assert.ok(t > 0 && t <= elapsed / 10 + 1 / 120, `t = ${t} after ${elapsed} s at 0.1×`);
  // Below 1× a tick is a quarter as long, so slow motion moves every frame.
  await page.click('#step');
  assert.ok(Math.abs((await time(page)) - t - 1 / 480) < 1e-9);
  await page.selectOption('#speed', '1');
  await page.click('#step');
  assert.ok(Math.abs((await time(page)) - t - 1 / 480 - 1 / 120) < 1e-9);
});

test('a scene named in the address opens first', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open({ query: '?template=box-pyramid' });
  await sceneLoaded(page);
  assert.equal(await page.evaluate(() => tessary.scene.bodies.length), 101);
  assert.equal(await page.textContent('#title'), 'Πυραμίδα 100 κιβωτίων');
});

test('an unknown scene name is reported and the default scene opens', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open({ query: '?template=../index' });
  await sceneLoaded(page);
  assert.equal(await page.textContent('#status'), 'Άγνωστη σκηνή «../index».');
  assert.equal(await page.evaluate(() => tessary.scene.title), 'Ελεύθερη πτώση');
});

const ballFile = () => JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8'));
const choose = (page, name, text) => page.setInputFiles('#file', { name, mimeType: 'application/json', buffer: Buffer.from(text) });

test('a file that is not a scene is reported and the open scene stays', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open();
  await sceneLoaded(page);
  const before = await page.evaluate(() => tessary.scene);
  await choose(page, 'notes.psim', '{"scene": [1, 2');
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.deepEqual(await page.evaluate(() => tessary.scene), before);
  assert.equal(await page.isDisabled('#save'), false);
});

test('a scene whose world cannot be built shows the engine\'s message and cannot run', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open();
  await sceneLoaded(page);
  const file = ballFile();
  const [ground, ball] = file.scene.bodies;
  file.scene.joints.push({ id: '5D1C2B0E-7F3A-4C55-9B1E-2A64C0D1E0FF', name: 'wheel', type: 'pulley',
    bodyA: ground.id, bodyB: ball.id, anchorA: { x: 0, y: 0 }, anchorB: { x: 0, y: 5 } });
  await choose(page, 'pulley.psim', JSON.stringify(file));
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.equal(await page.textContent('#status'), 'Invalid parameter: A pulley needs a wheel');
  assert.equal(await page.isDisabled('#run'), true);
  assert.equal(await page.isDisabled('#save'), false, 'the stored scene can still be saved and mended');
});

test('a run that leaves the range of numbers the solver can compute stops and says why', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  // A ball of 1e30 kg/m² thrown down at 1900 m/s onto a ground 4e10 m wide,
  // 2e6 m from its middle: the impact's angular impulse is past the float range.
  const file = ballFile();
  const [ground, ball] = file.scene.bodies;
  ground.shape.width = 4e10;
  ball.material.density = 1e30;
  ball.transform.position = { x: 2e6, y: 20 };
  ball.velocity = { x: 0, y: -1900 };
  ball.name = 'Heavy ball';
  await choose(page, 'heavy.psim', JSON.stringify(file));
  await page.waitForFunction(() => tessary.scene.bodies[1].name === 'Heavy ball', null, { timeout: 5000 });
  await page.click('#run');
  await page.waitForFunction(() => document.getElementById('status').textContent !== '', null, { timeout: 10000 });
  assert.equal(await page.textContent('#status'),
    'Simulation failed: the motion of Heavy ball went past the range of numbers the solver can compute');
  assert.equal(await page.textContent('#runLabel'), 'Εκκίνηση');
  const t = await time(page);
  assert.ok(Number.isFinite(t) && t > 0, `t = ${t}`);
  assert.match(await page.textContent('#t'), /^\d+,\d{3} s$/);
  await page.click('#run');
  await page.waitForTimeout(200);
  assert.equal(await time(page), t, 'the stopped world does not move again');
  assert.equal(await page.textContent('#runLabel'), 'Εκκίνηση');
  assert.deepEqual(errors, []);
});

test('Space runs and pauses, → steps, Shift+→ steps ten, R goes back to the start', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open();
  await sceneLoaded(page);
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 });
  await page.keyboard.press('ArrowRight');
  assert.ok(Math.abs((await time(page)) - 1 / 120) < 1e-9);
  await page.keyboard.press('Shift+ArrowRight');
  assert.ok(Math.abs((await time(page)) - 11 / 120) < 1e-9);
  await page.keyboard.press(' ');
  await page.waitForFunction(() => tessary.state.t > 0.2, null, { timeout: 10000 });
  await page.keyboard.press(' ');
  assert.equal(await page.textContent('#runLabel'), 'Εκκίνηση');
  await page.keyboard.press('r');
  assert.equal(await time(page), 0);
});
