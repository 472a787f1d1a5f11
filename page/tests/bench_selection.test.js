// Operations on the selection: Shift+click adds, Unite keeps one body,
// Mirror ↔ turns a slope the other way, the Knife cuts along a dragged line.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';
import { newScene, chooseTool, drag, bodies, shot } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const barButton = (page, label) => page.locator('.selection-bar button', { hasText: label }).first();

test('two overlapping boxes chosen with Shift+click unite into the first', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Κουτί');
  await drag(page, at(-1, 0), at(0.2, 1));
  await chooseTool(page, 'Κουτί');
  await drag(page, at(-0.2, 0.5), at(1, 1.5));
  assert.equal((await bodies(page)).length, 2);
  await page.mouse.click(...at(-0.8, 0.2));
  await page.keyboard.down('Shift');
  await page.mouse.click(...at(0.8, 1.3));
  await page.keyboard.up('Shift');
  const [first] = await bodies(page);
  await barButton(page, 'Ένωση').click();
  const [united] = await bodies(page);
  assert.equal((await bodies(page)).length, 1);
  assert.equal(united.name, first.name, 'the result stays in the body chosen first');
  await shot(page, 'bench-united');
  assert.deepEqual(errors, []);
});

test('a slope\'s top corner catches 45°, Mirror ↔ turns it to rise the other way; the Knife cuts a box in two', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Κεκλιμένο επίπεδο');
  await drag(page, at(-3, -1), at(0, 1));
  // The side its top corner lies on, in the world.
  const rises = () => page.evaluate(() => {
    const angle = tessary.state.vector[8];
    const world = tessary.scene.bodies[0].wedge.map(([x, y]) => [x * Math.cos(angle) - y * Math.sin(angle), x * Math.sin(angle) + y * Math.cos(angle)]);
    const top = world.reduce((a, b) => (b[1] > a[1] ? b : a));
    return Math.sign(top[0] - world.reduce((s, p) => s + p[0], 0) / world.length);
  });
  await page.mouse.click(...at(-0.5, -0.8));
  // Its top corner dragged to 44.2° catches 45°.
  const { pose, wedge } = await page.evaluate(() => ({ pose: Array.from(tessary.state.vector.slice(6, 8)), wedge: tessary.scene.bodies[0].wedge }));
  const [foot, corner, top] = wedge;
  const height = (corner[0] - foot[0]) * Math.tan((44.2 * Math.PI) / 180);
  await drag(page, at(pose[0] + top[0], pose[1] + top[1]), at(pose[0] + corner[0], pose[1] + corner[1] + height));
  const [after] = await page.evaluate(() => tessary.scene.bodies[0].wedge.slice(2));
  assert.ok(Math.abs((Math.atan2(after[1] - corner[1], corner[0] - foot[0]) * 180) / Math.PI - 45) < 1e-3, `top at ${after}`);
  const before = await rises();
  await barButton(page, 'Καθρέφτης ↔').click();
  assert.equal(await rises(), -before);

  await chooseTool(page, 'Κουτί');
  await drag(page, at(2, -1), at(4, 1));
  await page.mouse.click(...at(3, 0));
  await barButton(page, 'Μαχαίρι').click();
  await drag(page, at(3, 2), at(3, -2));
  assert.equal((await bodies(page)).length, 3, 'the slope and two halves of the box');
  await shot(page, 'bench-cut');
  assert.deepEqual(errors, []);
});

test('handles: the starting velocity and the turn catch their steps; a dropped spring\'s end is dragged onto a ball', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(0, 0));
  // 3.16 m/s at 16°: 3 m/s at 15°. The arrow starts at the centre when still.
  await drag(page, at(0, 0), at(0.76, 0.22));
  const [vx, vy] = await page.evaluate(() => tessary.scene.bodies[0].velocity);
  assert.ok(Math.abs(Math.hypot(vx, vy) - 3) < 1e-5 && Math.abs((Math.atan2(vy, vx) * 180) / Math.PI - 15) < 1e-3, `${vx}, ${vy}`);
  await drag(page, at(0, 0.6), at(-0.6, 0.1)); // the turning handle above the ball, to 80.5°
  assert.equal((await bodies(page))[0].angle, 75);

  await page.click('#addMenu');
  const canvasBox = await page.locator('#canvas').boundingBox();
  const [dropX, dropY] = at(-3, 2);
  await page.locator('#toolbox button.tool', { hasText: /^Ελατήριο$/ }).dragTo(page.locator('#canvas'), { targetPosition: { x: dropX - canvasBox.x, y: dropY - canvasBox.y } });
  assert.deepEqual((await bodies(page)).map((b) => b.fixed), [false, true, true], 'a spring lying between two fixed points');
  await page.mouse.click(...at(-2.5, 2)); // the spring's middle selects it
  await drag(page, at(-2, 2), at(0, 0)); // its second end onto the ball
  const [spring] = await page.evaluate(() => tessary.scene.joints);
  assert.equal(spring.bodyB, 0, 'the end is on the ball');
  assert.equal((await bodies(page)).length, 2, 'the pivot it left is removed');
  await shot(page, 'bench-handles');
  assert.deepEqual(errors, []);
});

test('a box resting on the ground grows upwards by its corner handle, its mass following its area', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Έδαφος');
  await page.mouse.click(...at(0, 0));
  await chooseTool(page, 'Κουτί');
  await page.mouse.click(...at(0, 0.3)); // comes to rest on the ground, 0.5 m × 0.5 m
  const box = () => page.evaluate(() => ({ size: tessary.scene.bodies[1].size, mass: tessary.scene.bodies[1].mass, y: tessary.state.vector[13] }));
  const before = await box();
  await drag(page, at(0.25, before.y + 0.25), at(0.5, before.y + 0.75));
  const after = await box();
  assert.ok(Math.abs(after.size[0] - 1) < 1e-3 && Math.abs(after.size[1] - 1) < 2e-3, `size ${after.size}`);
  assert.ok(Math.abs(after.mass / before.mass - (after.size[0] * after.size[1]) / 0.25) < 1e-3, 'mass in proportion to the area');
  assert.ok(Math.abs(after.y - after.size[1] / 2 - (before.y - 0.25)) < 1e-3, 'the bottom stays on the ground');
  assert.deepEqual(errors, []);
});
