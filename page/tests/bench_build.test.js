// Building experiments with the mouse: a pendulum from a ground, a ball and
// a rope to a fixed point; a box on a slope with the inspector's friction.
// Each is run and compared with its textbook result.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';
import { newScene, chooseTool, drag, bodies, joints, position, shot } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const gravity = (page) => page.evaluate(() => -tessary.scene.gravity[1]);

test('a pendulum built with the mouse swings with the period 2π√(L/g)', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Έδαφος');
  await page.mouse.click(...at(0, -3));
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(0.35, 0));
  await chooseTool(page, 'Σχοινί');
  await page.mouse.click(...at(0.35, 0));
  await page.mouse.click(...at(0, 2));
  assert.deepEqual((await bodies(page)).map((b) => b.fixed), [true, false, true], 'ground, ball and the fixed point');
  assert.deepEqual(await joints(page), [{ type: 'rope', bodyA: 1, bodyB: 2 }]);
  await shot(page, 'bench-pendulum-built');

  const [bx, by] = await position(page, 1);
  const [px, py] = await position(page, 2);
  const length = Math.hypot(bx - px, by - py);
  const amplitude = Math.atan2(bx - px, py - by);
  // Steps of ten ticks: the swing read back at the same times on every run.
  const crossings = [];
  let last = bx - px;
  let lastT = 0;
  for (let k = 0; k < 110; k++) {
    await page.keyboard.press('Shift+ArrowRight');
    const t = await page.evaluate(() => tessary.state.t);
    const x = (await position(page, 1))[0] - px;
    if (last < 0 && x >= 0) crossings.push(lastT + ((t - lastT) * -last) / (x - last));
    last = x;
    lastT = t;
  }
  await shot(page, 'bench-pendulum-swinging');
  assert.ok(crossings.length >= 3, `crossings ${crossings}`);
  const period = (crossings[crossings.length - 1] - crossings[0]) / (crossings.length - 1);
  const expected = 2 * Math.PI * Math.sqrt(length / (await gravity(page))) * (1 + amplitude ** 2 / 16);
  assert.ok(Math.abs(period / expected - 1) < 0.01, `period ${period} s, expected ${expected} s`);
  assert.deepEqual(errors, []);
});

test('a box on a slope slides with g(sin θ − μ cos θ), μ set in the inspector', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  const theta = Math.PI / 6;
  const foot = [-3, -1];
  await chooseTool(page, 'Κεκλιμένο επίπεδο');
  await drag(page, at(...foot), at(foot[0] + 5 * Math.cos(theta), foot[1] + 5 * Math.sin(theta)));
  const slope = await page.evaluate(() => tessary.scene.bodies[0]);
  assert.equal(slope.fixed, true);
  // A box let go just above the middle of the slope comes to rest on it.
  const middle = [foot[0] + 2.5 * Math.cos(theta), foot[1] + 2.5 * Math.sin(theta)];
  const normal = [-Math.sin(theta), Math.cos(theta)];
  await chooseTool(page, 'Κουτί');
  await page.mouse.click(...at(middle[0] + 0.3 * normal[0], middle[1] + 0.3 * normal[1]));
  const box = (await bodies(page))[1];
  assert.ok(Math.abs(box.angle - 30) < 0.5, `the box turned to the slope: ${box.angle}°`);

  const mu = 0.2;
  for (const i of [0, 1]) {
    const [x, y] = await position(page, i);
    await page.mouse.dblclick(...at(i === 0 ? x + 1 : x, i === 0 ? y - 0.5 : y));
    for (const name of ['friction', 'staticFriction']) {
      await page.fill(`#inspector input[name="${name}"]`, '0,2');
      await page.press(`#inspector input[name="${name}"]`, 'Enter');
    }
  }
  assert.deepEqual((await bodies(page)).map((b) => b.friction), [mu, mu]);
  await shot(page, 'bench-slope-inspector');

  const start = await position(page, 1);
  for (let k = 0; k < 6; k++) await page.click('#stepTen');
  const t = await page.evaluate(() => tessary.state.t);
  const end = await position(page, 1);
  const travelled = Math.hypot(end[0] - start[0], end[1] - start[1]);
  const g = await gravity(page);
  const expected = g * (Math.sin(theta) - mu * Math.cos(theta));
  const measured = (2 * travelled) / (t * t);
  assert.ok(Math.abs(measured / expected - 1) < 0.03, `a = ${measured} m/s², expected ${expected}`);
  await shot(page, 'bench-slope-sliding');
  assert.deepEqual(errors, []);
});

test('a shape by its corners, a freehand shape, a hexagon asked for its sides, and bodies that start inside one another', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Σχήμα');
  for (const corner of [[-4, 0], [-3, 0], [-3.5, 1]]) await page.mouse.click(...at(...corner));
  await page.keyboard.press('Enter');
  await chooseTool(page, 'Σχήμα');
  await page.mouse.move(...at(-1, 0));
  await page.mouse.down();
  for (let k = 1; k <= 24; k++) {
    const a = (2 * Math.PI * k) / 24;
    await page.mouse.move(...at(-1 + 0.6 * Math.sin(a), 0.6 - 0.6 * Math.cos(a)));
  }
  await page.mouse.up();
  page.once('dialog', (dialog) => dialog.accept('6'));
  await chooseTool(page, 'Κανονικό πολύγωνο');
  await page.mouse.click(...at(2, 0));
  const shapes = await page.evaluate(() => tessary.scene.bodies.map((b) => b.pieces[0].points.length));
  assert.equal(shapes[0], 3, 'three corners');
  assert.ok(shapes[1] >= 6, `a freehand outline of ${shapes[1]} corners`);
  assert.equal(shapes[2], 6, 'six sides');
  assert.equal(await page.isHidden('#setupIssues'), true);

  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(2.1, 0.1)); // inside the hexagon
  assert.match(await page.textContent('#setupIssues'), /ξεκινούν το ένα μέσα στο άλλο/);
  await shot(page, 'bench-shapes-overlap');
  await page.keyboard.press('Control+z');
  assert.equal(await page.isHidden('#setupIssues'), true);
  assert.deepEqual(errors, []);
});
