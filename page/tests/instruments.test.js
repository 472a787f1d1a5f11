// Meters and controls over the canvas as a user meets them: a speedometer
// that latches near the bottom of a ramp and keeps its reading while the box
// slows on the ground; a stiffness slider moved during the run, the spring's
// period following at once; a meter dragged to another place.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';
import { rampScene, RAMP_SPEED, springScene, labelScene, openScene, greekNumber } from './reading_scenes.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

test('a speedometer latches its reading near the bottom of a ramp', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await openScene(page, 'ramp.psim', rampScene());
  const meter = page.locator('#instruments .meter');
  await meter.waitFor();
  assert.equal(await meter.locator('.instrument-label').textContent(), 'Ταχύμετρο');
  assert.equal(await meter.locator('.meter-value').textContent(), '0 m/s');
  assert.equal(await meter.locator('.meter-latch').isHidden(), true);

  await page.click('#run');
  await meter.locator('.meter-latch').waitFor({ state: 'visible', timeout: 10000 });
  const latched = greekNumber(await meter.locator('.meter-value').textContent());
  assert.ok(Math.abs(latched - RAMP_SPEED) / RAMP_SPEED < 0.02, `latched ${latched} m/s, √(2gh) = ${RAMP_SPEED}`);
  // The box runs onto the rough ground and slows; the meter keeps its catch.
  await page.waitForFunction(() => tessary.state.t > 1.8, null, { timeout: 10000 });
  await page.click('#run');
  assert.equal(greekNumber(await meter.locator('.meter-value').textContent()), latched);
  await page.screenshot({ path: path.join(root, 'build/page-meter-latched.png') });

  // Back to Start lets it catch again.
  await page.click('#reset');
  await page.waitForFunction(() => document.querySelector('#instruments .meter-latch').hidden);
  assert.deepEqual(errors, []);
});

// The period of y(t) from its upward crossings of the mean after `from`.
function period(rows, from) {
  const late = rows.filter(([t]) => t >= from);
  const mean = late.reduce((s, [, y]) => s + y, 0) / late.length;
  const ups = [];
  for (let i = 1; i < late.length; i++) {
    const [t0, y0] = late[i - 1];
    const [t1, y1] = late[i];
    if (y0 < mean && y1 >= mean) ups.push(t0 + ((mean - y0) / (y1 - y0)) * (t1 - t0));
  }
  assert.ok(ups.length >= 3, `enough swings after ${from} s`);
  return (ups[ups.length - 1] - ups[0]) / (ups.length - 1);
}

test('a stiffness slider moved mid-run changes the period at once', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await openScene(page, 'spring.psim', springScene());
  await page.click('#addGraph');
  await page.locator('.graph-card').getByLabel('Τι δείχνει').selectOption({ label: 'Block' });
  const slider = page.locator('#instruments .control-slider');
  await slider.waitFor();
  assert.equal(await slider.inputValue(), '40');

  await page.click('#run');
  await page.waitForFunction(() => tessary.state.t > 3.3, null, { timeout: 10000 });
  const changedAt = await page.evaluate(() => tessary.state.t);
  await slider.focus();
  await page.keyboard.press('End'); // 160 N/m, four times as stiff: half the period
  assert.equal(await page.locator('#instruments .control-value').textContent(), '160 N/m');
  assert.equal(await page.evaluate(() => document.getElementById('runLabel').textContent), 'Παύση', 'the run goes on');
  await page.waitForFunction((t) => tessary.state.t > t + 2.2, changedAt, { timeout: 10000 });
  await page.click('#run');

  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('.graph-card >> text=CSV')]);
  const rows = fs.readFileSync(await csv.path(), 'utf8').replace(/^\ufeff/, '').trim().split('\r\n').slice(1)
    .map((line) => line.split(';').map((cell) => Number(cell.replace(',', '.'))));
  const before = period(rows.filter(([t]) => t < changedAt), 0);
  const after = period(rows, changedAt + 0.1);
  const expected = (k) => 2 * Math.PI * Math.sqrt(1 / k);
  assert.ok(Math.abs(before - expected(40)) / expected(40) < 0.03, `period before ${before} s`);
  assert.ok(Math.abs(after - expected(160)) / expected(160) < 0.03, `period after ${after} s`);
  await page.screenshot({ path: path.join(root, 'build/page-slider-period.png') });
  assert.deepEqual(errors, []);
});

test('a meter dragged by its label stays where it was dropped, in the saved scene too', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await openScene(page, 'ramp.psim', rampScene());
  const label = page.locator('#instruments .meter .instrument-label');
  const stage = await page.locator('#instruments').boundingBox();
  const start = await page.locator('#instruments .meter').boundingBox();
  const grip = await label.boundingBox();
  await page.mouse.move(grip.x + 5, grip.y + 5);
  await page.mouse.down();
  await page.mouse.move(grip.x + 205, grip.y + 105, { steps: 5 });
  await page.mouse.up();
  const moved = await page.locator('#instruments .meter').boundingBox();
  assert.ok(Math.abs(moved.x - (start.x + 200)) < 3 && Math.abs(moved.y - (start.y + 100)) < 3, JSON.stringify(moved));

  await page.click('#fileMenu');
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const position = JSON.parse(fs.readFileSync(await saved.path(), 'utf8')).scene.meters[0].position;
  assert.ok(Math.abs(position.x - (moved.x - stage.x) / stage.width) < 0.01, JSON.stringify(position));
  assert.ok(Math.abs(position.y - (moved.y - stage.y) / stage.height) < 0.01, JSON.stringify(position));

  // Its settings, by a double-click: a condition that does not parse is
  // refused with the engine's reason; a bar with a new label is taken.
  await label.dblclick();
  const editor = page.locator('#instruments .instrument-editor');
  await editor.getByLabel('Κλείδωμα όταν').fill('x >');
  await editor.getByRole('button', { name: 'Εφαρμογή' }).click();
  assert.notEqual(await editor.locator('.instrument-editor-message').textContent(), '');
  await editor.getByLabel('Κλείδωμα όταν').fill('x > 0');
  await editor.getByLabel('Εμφάνιση').selectOption({ label: 'Μπάρα' });
  await editor.getByLabel('Ετικέτα').fill('Ταχύτητα κουτιού');
  await editor.getByLabel('Μέγιστο').fill('8');
  await editor.getByRole('button', { name: 'Εφαρμογή' }).click();
  await page.locator('#instruments .meter-bar .meter-fill').waitFor({ state: 'attached' });
  assert.equal(await page.locator('#instruments .meter .instrument-label').textContent(), 'Ταχύτητα κουτιού');
  assert.equal(await editor.count(), 0);
  assert.deepEqual(errors, []);
});

test('a number field sets a variable that a live label shows; a button runs and pauses', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await openScene(page, 'labels.psim', labelScene());
  const label = page.locator('#instruments .live-labels li');
  await label.filter({ hasText: 'h = ' }).waitFor({ state: 'attached' });
  assert.equal(await label.textContent(), 'h = 2 m, 2h = 4, ?', 'a formula that fails reads "?"');

  const field = page.locator('#instruments .control-field');
  await field.fill('3.5');
  await field.press('Enter');
  await page.waitForFunction(() => document.querySelector('#instruments .live-labels li').textContent.startsWith('h = 3.5'));
  assert.match(await label.textContent(), /^h = 3\.5 m, 2h = 7, \?$/);

  const button = page.locator('#instruments .control-button');
  assert.equal(await button.textContent(), 'Εκκίνηση / Παύση');
  await button.click();
  await page.waitForFunction(() => tessary.state.t > 0.2);
  await button.click();
  const paused = await page.evaluate(() => tessary.state.t);
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => tessary.state.t), paused);
  assert.deepEqual(errors, []);
});

test('a meter and a slider added at the start: the meter reads the ball, the slider sets gravity', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await page.click('[data-add="meter"]');
  const meter = page.locator('#instruments .meter');
  await meter.waitFor();
  assert.equal(await meter.locator('.instrument-label').textContent(), 'Ball · Ταχύτητα υ');
  await page.click('[data-add="control"]');
  const slider = page.locator('#instruments .control-slider');
  await slider.waitFor();
  assert.equal(await page.locator('#instruments .control-value').textContent(), '9,81 m/s²');
  await slider.focus();
  await page.keyboard.press('End'); // 20 m/s², at the start: the scene is built again with it

  await page.click('#run');
  assert.equal(await page.locator('[data-add="meter"]').isDisabled(), true);
  assert.match(await page.locator('[data-add="meter"]').getAttribute('title'), /μόνο στην αρχή/);
  await page.click('#run');
  await page.click('#reset');
  assert.equal(await page.locator('[data-add="meter"]').isEnabled(), true, 'at the start again');
  for (let i = 0; i < 5; i++) await page.click('#stepTen'); // 50 ticks, 0,4167 s: still falling
  const t = await page.evaluate(() => tessary.state.t);
  const speed = greekNumber(await meter.locator('.meter-value').textContent());
  assert.ok(Math.abs(speed - 20 * t) / (20 * t) < 0.02, `v = g·t with g = 20: ${speed} at ${t} s`);
  assert.equal(await page.locator('[data-add="control"]').isDisabled(), true, 'paused after the start, still no edits');
  assert.deepEqual(errors, []);
});
