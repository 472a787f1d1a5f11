// The View menu's options drawn and saved with the scene, the Settings
// tabs (display changes keep the run, gravity starts it again), and replay
// after a pause with a new start from the moment shown.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, canvasPixels, TEST_TIMEOUT } from './harness.js';
import { newScene, chooseTool, position, shot } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

async function ballOverGround(page) {
  const at = await newScene(page);
  await chooseTool(page, 'Έδαφος');
  await page.mouse.click(...at(0, -3));
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(-1, 1));
  return at;
}

const option = (page, menu, label) => page.locator(`#${menu} label`, { hasText: label }).first().locator('input');

test('View options are drawn over the run and saved with the scene', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await ballOverGround(page);
  for (let k = 0; k < 4; k++) await page.click('#stepTen');
  const plain = await canvasPixels(page);
  await page.click('#viewMenu');
  for (const label of ['Διαδρομές', 'Ταχύτητα', 'Κάθε δύναμη', 'Τιμές στα βέλη', 'Ράβδοι ενέργειας', 'Κέντρο μάζας']) await option(page, 'viewOptions', label).check();
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => tessary.state.t > 0.3), true, 'a view change keeps the run');
  const view = await page.evaluate(() => tessary.scene.view);
  assert.deepEqual([view.paths, view.velocity, view.forces, view.values, view.energyBars, view.centerOfMass], [true, true, true, true, true, true]);
  assert.notEqual(await canvasPixels(page), plain, 'arrows, path and bars are drawn');
  await shot(page, 'bench-view-options');
  await page.click('#viewMenu');
  assert.equal(await option(page, 'viewOptions', 'Διαδρομές').isChecked(), true);
  assert.deepEqual(errors, []);
});

test('a body\'s own display switch in the inspector draws its arrow with the View options off', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await ballOverGround(page);
  const still = await canvasPixels(page);
  await page.mouse.dblclick(...at(-1, 1));
  await page.check('#inspector input[name="vector-forces"]');
  assert.deepEqual(await page.evaluate(() => tessary.scene.bodies[1].vectors), ['forces']);
  assert.notEqual(await canvasPixels(page), still, 'its weight is drawn');
  assert.deepEqual(errors, []);
});

test('Settings: the display changes while running, gravity starts the scene again', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await ballOverGround(page);
  await page.click('#run');
  await page.waitForFunction(() => tessary.state.t > 0.1);
  await page.click('#settings');
  await option(page, 'settingsPopover', 'Άξονες').uncheck();
  assert.equal(await page.evaluate(() => tessary.scene.view.worldAxes), false);
  assert.equal(await page.textContent('#runLabel'), 'Παύση', 'still running');
  await page.click('#settingsPopover [role="tab"]:text("Βαρύτητα")');
  await page.selectOption('#settingsPopover select', 'moon');
  assert.ok(Math.abs((await page.evaluate(() => tessary.scene.gravity[1])) + 1.62) < 1e-6);
  assert.equal(await page.evaluate(() => tessary.state.t), 0, 'the scene started again');
  await shot(page, 'bench-settings');
  assert.deepEqual(errors, []);
});

test('after a pause the slider replays the run; a new start is taken from the moment shown', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await ballOverGround(page);
  assert.equal(await page.isHidden('#replay'), true);
  for (let k = 0; k < 6; k++) await page.click('#stepTen');
  assert.equal(await page.isVisible('#replay'), true);
  const end = await position(page, 1);
  await page.locator('#timeline').fill('0.25');
  assert.ok(Math.abs((await page.evaluate(() => tessary.state.t)) - 0.25) < 1e-9);
  assert.equal(await page.textContent('#timelineTime'), '0,250 s');
  const quarter = await position(page, 1);
  assert.ok(quarter[1] > end[1], 'the ball is higher earlier in the run');
  await page.mouse.click(...at(3, 2)); // away from the slider, so that the keys reach the page
  await page.keyboard.press('ArrowLeft');
  assert.ok(Math.abs((await page.evaluate(() => tessary.state.t)) - (0.25 - 1 / 120)) < 1e-9);
  await page.keyboard.press('ArrowRight');
  await page.click('#newStart');
  assert.equal(await page.evaluate(() => tessary.state.t), 0);
  const start = await position(page, 1);
  assert.ok(Math.abs(start[1] - quarter[1]) < 1e-4, `the new start is the moment shown: ${start} vs ${quarter}`);
  assert.equal(await page.isHidden('#replay'), true);
  await shot(page, 'bench-new-start');
  assert.deepEqual(errors, []);
});
