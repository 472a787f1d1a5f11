// Field lines and equipotentials of the View menu, drawn over charges a
// user gives two balls through "Property +".
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, canvasPixels, TEST_TIMEOUT } from './harness.js';
import { newScene, inspectedBall, addProperty, shot } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const option = (page, label) => page.locator('#viewOptions label', { hasText: label }).first().locator('input');

async function chargedBall(page, at, x, y) {
  await inspectedBall(page, at, x, y);
  await addProperty(page, 'Φορτίο');
  await page.keyboard.press('Escape');
}

test('two charges: field lines and equipotentials are drawn and saved with the scene', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await page.click('#viewMenu');
  assert.equal(await option(page, 'Δυναμικές γραμμές').count(), 0, 'no field lines without charges');
  await page.keyboard.press('Escape');
  await chargedBall(page, at, -1.5, 0);
  await chargedBall(page, at, 1.5, 0);
  assert.deepEqual(await page.evaluate(() => tessary.scene.bodies.map((b) => b.charge > 0)), [true, true]);
  const plain = await canvasPixels(page);
  await page.click('#viewMenu');
  await option(page, 'Δυναμικές γραμμές').check();
  await page.waitForFunction(() => tessary.fieldDrawn && tessary.fieldDrawn.lines > 0);
  const lines = await page.evaluate(() => tessary.fieldDrawn.lines);
  assert.equal(lines, 24, 'twelve lines leave each charge');
  await option(page, 'Ισοδυναμικές').check();
  await page.waitForFunction(() => tessary.fieldDrawn.contours > 0);
  await page.keyboard.press('Escape');
  assert.notEqual(await canvasPixels(page), plain, 'the lines are on the canvas');
  const view = await page.evaluate(() => tessary.scene.view);
  assert.deepEqual([view.fieldLines, view.equipotentials], [true, true]);
  await shot(page, 'bench-field-lines');
  assert.deepEqual(errors, []);
});
