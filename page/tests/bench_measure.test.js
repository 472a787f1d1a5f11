// The measuring tools of the Add menu: rulers and protractors placed with
// the mouse read what the engine measures, an end on a body follows it,
// measuring works while the scene runs, and the field probe reads the
// field of a charge.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';
import { newScene, chooseTool, drag, position, inspectedBall, addProperty, shot } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const measures = (page) => page.evaluate(() => tessary.measures);
const near = (a, b, tolerance, what) => assert.ok(Math.abs(a - b) <= tolerance, `${what}: ${a} vs ${b}`);

test('a ruler dragged between two points reads their distance, a tapped one is 1 m, a protractor reads its angle', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Χάρακας');
  await drag(page, at(-1, 1), at(2, 1));
  await page.waitForFunction(() => tessary.measures.rulers.length === 1);
  near((await measures(page)).rulers[0].length, 3, 1e-3, 'dragged ruler');
  await chooseTool(page, 'Χάρακας');
  await page.mouse.click(...at(-2, -2));
  await page.waitForFunction(() => tessary.measures.rulers.length === 2);
  near((await measures(page)).rulers[1].length, 1, 1e-3, 'tapped ruler');
  await chooseTool(page, 'Μοιρογνωμόνιο');
  for (const [x, y] of [[0, -1], [2, -1], [0, 1]]) await page.mouse.click(...at(x, y));
  await page.waitForFunction(() => tessary.measures.protractors.length === 1);
  near((await measures(page)).protractors[0].degrees, 90, 0.01, 'protractor');
  await shot(page, 'bench-ruler-protractor');
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => tessary.measures.protractors.length === 0);
  assert.equal((await measures(page)).rulers.length, 2, 'undo takes back the protractor alone');
  assert.deepEqual(errors, []);
});

test('a ruler\'s end on a body follows it, and a ruler is laid during a run at once', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(0, 2));
  await chooseTool(page, 'Χάρακας');
  await drag(page, at(0, 2), at(3, 2));
  await page.waitForFunction(() => tessary.measures.rulers.length === 1);
  const [ruler] = (await measures(page)).rulers;
  assert.deepEqual(ruler.fixed, [true, false]);
  for (let k = 0; k < 6; k++) await page.click('#stepTen');
  const ball = await position(page, 0);
  await page.waitForFunction((y) => Math.abs(tessary.measures.rulers[0].start[1] - y) < 1e-3, ball[1]);
  const moved = (await measures(page)).rulers[0];
  near(moved.length, Math.hypot(3 - ball[0], 2 - ball[1]), 1e-3, 'the ruler reads to the fallen ball');
  await chooseTool(page, 'Χάρακας');
  await drag(page, at(-3, 0), at(-3, -2));
  await page.waitForFunction(() => tessary.measures.rulers.length === 2);
  assert.ok(await page.evaluate(() => tessary.state.t > 0), 'still away from the start');
  near((await measures(page)).rulers[1].length, 2, 1e-3, 'the ruler laid during the run');
  assert.deepEqual(errors, []);
});

test('the field probe reads the field of a charged ball, E = kq/r²', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await inspectedBall(page, at, 0, 0);
  await addProperty(page, 'Φορτίο');
  await page.keyboard.press('Escape');
  await chooseTool(page, 'Ανιχνευτής πεδίου');
  await page.mouse.click(...at(2, 0));
  await page.waitForFunction(() => tessary.probe && Array.isArray(tessary.probe.reading.electric));
  const probe = await page.evaluate(() => tessary.probe);
  const charge = await page.evaluate(() => tessary.scene.bodies[0].charge);
  near(Math.hypot(...probe.reading.electric), (8.9875e9 * charge) / 4, 0.01 * (8.9875e9 * charge) / 4, 'E at 2 m');
  assert.ok(probe.reading.electric[0] > 0, 'pointing away from a positive charge');
  assert.match(probe.lines[0], /^E = .+ N\/C$/);
  await shot(page, 'bench-field-probe');
  assert.deepEqual(errors, []);
});

test('a photogate times a ball falling through its beam', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await inspectedBall(page, at, 0, 2);
  await addProperty(page, 'Αδιαφανές στο φως');
  await chooseTool(page, 'Φωτοπύλη');
  await page.mouse.click(...at(-0.5, 0));
  await page.waitForFunction(() => tessary.photogates.length === 1);
  assert.equal((await page.evaluate(() => tessary.photogates[0])).lit, true, 'the laser reaches its detector');
  for (let k = 0; k < 12; k++) await page.click('#stepTen');
  await page.waitForFunction(() => tessary.photogates[0] && tessary.photogates[0].rows.length > 1);
  const [gate] = await page.evaluate(() => tessary.photogates);
  assert.equal(gate.rows[0].value, 1, 'one interruption');
  assert.equal(gate.lines[0], 'Διακοπές: 1');
  const radius = 0.25;
  const speed = Math.sqrt(2 * 9.81 * 2); // at the beam, 2 m below the start
  near(gate.rows[1].value, (2 * radius) / speed, 0.01, 'the dark time is the ball\'s width over its speed');
  await shot(page, 'bench-photogate');
  assert.deepEqual(errors, []);
});
