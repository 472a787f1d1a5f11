// Graph cards as a user makes them: a graph of y against t of the falling
// ball, the engine's parabola fit read from the card (½g), the reading hand,
// the CSV download, the card saved with the scene, the hand on the replayed moment.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';
import { greekNumber, openScene, rampScene } from './reading_scenes.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const HALF_G = 9.81 / 2;

// Runs the falling ball until it has fallen for more than half a second
// (it lands at about 1 s), then pauses.
async function fallFor(page, seconds) {
  await page.click('#run');
  await page.waitForFunction((t) => tessary.state.t > t, seconds, { timeout: 10000 });
  await page.click('#run');
}

test('a parabola fitted to y against t of the falling ball reads ½g on the card', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await page.click('#addGraph');
  const card = page.locator('.graph-card');
  await card.locator('canvas').waitFor();
  assert.equal(await card.locator('canvas').count(), 1, 'one canvas per card');
  assert.equal(await card.getByLabel('Κατακόρυφος άξονας').inputValue(), 'Pos Y');
  assert.equal(await card.getByLabel('Οριζόντιος άξονας').inputValue(), 'Time');
  await card.getByLabel('Προσαρμογή καμπύλης').selectOption({ label: 'Παραβολή' });

  await fallFor(page, 0.5);
  const fit = card.locator('.graph-fit');
  await fit.filter({ hasText: 'x²' }).waitFor();
  const text = await fit.textContent();
  const [, a] = text.match(/y = (\S+)·x²/);
  const coefficient = greekNumber(a);
  assert.ok(Math.abs(-coefficient - HALF_G) / HALF_G < 0.01, `x² coefficient ${coefficient} is −½g`);
  const [, r2] = text.match(/R² = (\S+)/);
  assert.ok(greekNumber(r2) > 0.999, text);
  await page.screenshot({ path: path.join(root, 'build/page-graph-fit.png') });

  // The reading hand over the middle of the plot: value, slope and area.
  const box = await card.locator('.u-over').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  const hand = await card.locator('.graph-hand').textContent();
  const [, slope] = hand.match(/κλίση (\S+)/);
  assert.ok(greekNumber(slope) < 0, `the falling ball's y slopes down: ${hand}`);
  assert.match(hand, /εμβαδόν \S+/);
  assert.deepEqual(errors, []);
});

test('a card downloads its samples as CSV and is saved with the scene', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await page.click('#addGraph');
  await page.locator('.graph-card').getByLabel('Κατακόρυφος άξονας').selectOption('Vel Y');
  await fallFor(page, 0.3);

  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('.graph-card >> text=CSV')]);
  const lines = fs.readFileSync(await csv.path(), 'utf8').replace(/^\ufeff/, '').trim().split('\r\n');
  assert.match(lines[0], /^"Time \(s\)";"Ball Vel Y \(m\/s\)"$/);
  const [t, vy] = lines[lines.length - 1].split(';').map((cell) => Number(cell.replace(',', '.')));
  assert.ok(t > 0.3 && Math.abs(vy + 9.81 * t) < 0.05, `v = −g·t at the last sample: ${lines[lines.length - 1]}`);

  await page.click('#fileMenu');
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  const file = JSON.parse(fs.readFileSync(await saved.path(), 'utf8'));
  assert.equal(file.graphs.length, 1);
  assert.deepEqual([file.graphs[0].xQuantity, file.graphs[0].yQuantity, file.graphs[0].fit], ['Time', 'Vel Y', 'No Fit']);
  assert.equal(file.graphs[0].bodyID, file.scene.bodies[1].id, 'the ball, by its id');

  // Opening the saved file brings the card back.
  await page.click('#fileMenu');
  await page.setInputFiles('#file', { name: 'saved.psim', mimeType: 'application/json', buffer: fs.readFileSync(await saved.path()) });
  await page.waitForFunction(() => document.querySelectorAll('.graph-card').length === 1);
  assert.equal(await page.locator('.graph-card').getByLabel('Κατακόρυφος άξονας').inputValue(), 'Vel Y');
  assert.deepEqual(errors, []);
});

test('a circuit part offers its own quantities; an exponential fit of the capacitor reads −1/RC', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ query: '?template=capacitor-charging' });
  await sceneLoaded(page);
  await page.click('#addGraph');
  const card = page.locator('.graph-card');
  await card.getByLabel('Τι δείχνει').selectOption({ label: 'C' });
  const offered = await card.getByLabel('Κατακόρυφος άξονας').locator('option').evaluateAll((os) => os.map((o) => o.value));
  assert.deepEqual(offered, ['Time', 'Voltage V', 'Current I', 'Power P']);
  await card.getByLabel('Κατακόρυφος άξονας').selectOption('Voltage V');
  await card.getByLabel('Προσαρμογή καμπύλης').selectOption({ label: 'Εκθετική' });
  await fallFor(page, 2);
  const fit = card.locator('.graph-fit');
  await fit.filter({ hasText: 'e^(' }).waitFor();
  const [, k] = (await fit.textContent()).match(/e\^\((\S+)·x\)/);
  const expected = -1 / ((12 + 10) * 0.1); // bulb and resistor in series with 0,1 F
  assert.ok(Math.abs(greekNumber(k) - expected) / -expected < 0.02, `k = ${k}, −1/RC = ${expected}`);
  assert.deepEqual(errors, []);
});

test('graph records of the wrong shape in a file open as cards with their defaults', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const file = JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8'));
  file.graphs = [null, 5, 'text', { xQuantity: 7, yQuantity: 'No such quantity', fit: {}, series: 'x', position: 'here' },
    { yQuantity: 'Vel Y', series: [null, { yQuantity: 3, source: { kind: 'body', index: 'one' } }] },
    ...Array.from({ length: 20 }, () => ({}))];
  await page.click('#fileMenu');
  await page.setInputFiles('#file', { name: 'odd.psim', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(file)) });
  await page.waitForFunction(() => document.querySelectorAll('.graph-card').length === 16);
  assert.match(await page.textContent('#status'), /ανοίγουν τα πρώτα 16/);
  const odd = page.locator('.graph-card').nth(3);
  assert.equal(await odd.getByLabel('Οριζόντιος άξονας').inputValue(), 'Time');
  assert.equal(await odd.getByLabel('Κατακόρυφος άξονας').inputValue(), 'Pos X', 'an unknown quantity gives way');
  assert.equal(await odd.getByLabel('Προσαρμογή καμπύλης').inputValue(), 'No Fit');
  assert.equal(await page.locator('.graph-card').nth(4).locator('.graph-series-row').count(), 1);
  await page.click('#run');
  await page.waitForFunction(() => tessary.state.t > 0.2);
  await page.click('#run');
  assert.deepEqual(errors, []);
});

// The box slides down the frictionless 3-4-5 ramp at g·sinθ = 0,6·g.
const RAMP_ACCELERATION = 0.6 * 9.81;

test('dragging the replay slider moves the cards\' hand and the meter to the moment shown', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await openScene(page, 'ramp.psim', rampScene());
  await page.click('#addGraph');
  const card = page.locator('.graph-card');
  await card.getByLabel('Κατακόρυφος άξονας').selectOption('Speed');
  await fallFor(page, 0.7); // still on the ramp: the meter has not latched
  const samples = Number(await card.getAttribute('data-samples'));

  const slider = await page.locator('#timeline').boundingBox();
  const middle = slider.y + slider.height / 2;
  const cursorX = () => card.locator('.u-cursor-x').evaluate((line) => new DOMMatrix(getComputedStyle(line).transform).m41);
  const readings = [];
  await page.mouse.move(slider.x + slider.width - 4, middle);
  await page.mouse.down();
  for (const share of [0.75, 0.3]) {
    await page.mouse.move(slider.x + slider.width * share, middle, { steps: 5 });
    const t = await page.evaluate(() => tessary.state.t);
    const hand = await card.locator('.graph-hand').textContent();
    const [, x, y] = hand.match(/x = (\S+), y = (\S+?) ·/);
    assert.ok(Math.abs(greekNumber(x) - t) < 1e-3, `the hand at the moment shown, ${t} s: ${hand}`);
    assert.ok(Math.abs(greekNumber(y) - RAMP_ACCELERATION * t) < 0.05 * RAMP_ACCELERATION * t, `the speed then: ${hand}`);
    const meter = greekNumber(await page.locator('#instruments .meter .meter-value').textContent());
    assert.ok(Math.abs(meter - greekNumber(y)) < 0.01, `the meter reads what the card reads: ${meter}`);
    readings.push({ t, x: await cursorX() });
  }
  await page.mouse.up();
  assert.ok(readings[1].t < readings[0].t && readings[1].x < readings[0].x, `the cursor went back with the slider: ${JSON.stringify(readings)}`);
  assert.equal(Number(await card.getAttribute('data-samples')), samples, 'the card still shows the whole run');
  await page.screenshot({ path: path.join(root, 'build/page-graph-replay.png') });
  assert.deepEqual(errors, []);
});
