// The Runs menu as a user works it: a run kept and compared on the graph
// with a second run of a stiffer spring; a sweep of gravity with its table,
// graph and CSV.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';
import { springScene, openScene, greekNumber } from './reading_scenes.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

async function runUntil(page, t) {
  await page.click('#run');
  await page.waitForFunction((until) => tessary.state.t > until, t, { timeout: 10000 });
  await page.click('#run');
}

// The highest y of each x,y column pair of the card's CSV, by column name.
function csvColumns(text) {
  const [header, ...rows] = text.replace(/^\ufeff/, '').trim().split('\r\n');
  const names = header.split(';').map((n) => n.replace(/^"|"$/g, ''));
  const cells = rows.map((row) => row.split(';').map((c) => (c === '' ? NaN : Number(c.replace(',', '.')))));
  return names.map((name, i) => ({ name, values: cells.map((row) => row[i]).filter(Number.isFinite) }));
}

test('a kept run is compared with a second run on the graph', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await openScene(page, 'spring.psim', springScene());
  await page.click('#addGraph');
  const card = page.locator('.graph-card');
  await card.getByLabel('Τι δείχνει').selectOption({ label: 'Block' });

  await page.click('#runsMenu');
  assert.equal(await page.locator('#keepRun').isDisabled(), true, 'nothing to keep before a run');
  assert.match(await page.locator('#keepRun').getAttribute('title'), /Τρέξτε πρώτα/);
  await page.keyboard.press('Escape');

  await runUntil(page, 2);
  await page.click('#runsMenu');
  await page.click('#keepRun');
  assert.match(await page.textContent('#status'), /Εκτέλεση 1/);
  await page.click('#reset');
  // A stiffer spring for the second run, set at the start.
  await page.locator('#instruments .control-slider').focus();
  await page.keyboard.press('End');
  await runUntil(page, 2);
  await card.locator('.graph-kept', { hasText: 'Σύγκριση με: Εκτέλεση 1' }).waitFor();
  await page.click('#runsMenu');
  assert.deepEqual(await page.locator('#runsPopover .kept-runs li').allTextContents(), ['Εκτέλεση 1']);
  await page.keyboard.press('Escape');
  await page.screenshot({ path: path.join(root, 'build/page-kept-run.png') });

  // Both runs in the card's CSV: the kept one swung lower (mg/k is four times larger).
  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('.graph-card >> text=CSV')]);
  const columns = csvColumns(fs.readFileSync(await csv.path(), 'utf8'));
  const now = columns.find((c) => c.name === 'Block Pos Y (m)');
  const kept = columns.find((c) => c.name === 'Εκτέλεση 1: Block Pos Y (m)');
  assert.ok(now && kept, columns.map((c) => c.name).join(' | '));
  const depth = (c) => 3 - Math.min(...c.values);
  assert.ok(Math.abs(depth(kept) - 2 * 9.81 / 40) < 0.03, `kept run: lowest 2mg/k below the start (${depth(kept)})`);
  assert.ok(Math.abs(depth(now) - 2 * 9.81 / 160) < 0.03, `second run: 2mg/k with k = 160 (${depth(now)})`);

  await page.click('#runsMenu');
  await page.click('#clearKept');
  await card.locator('.graph-kept').filter({ hasText: /^$/ }).waitFor({ state: 'attached' });
  assert.equal(await card.locator('.graph-kept').textContent(), '');
  assert.deepEqual(errors, []);
});

test('a sweep of gravity measures the landing times in a table and a graph', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await page.click('#runsMenu');
  await page.click('#openSweep');
  const dialog = page.locator('#sweepDialog');
  await dialog.getByLabel('Παράμετρος', { exact: true }).selectOption({ label: 'Gravity g (m/s²)' });
  await dialog.getByLabel('Από', { exact: true }).fill('5');
  await dialog.getByLabel('Έως', { exact: true }).fill('15');
  await dialog.getByLabel('Τιμές', { exact: true }).fill('3');
  await dialog.getByLabel('Τι μετριέται', { exact: true }).selectOption('firstContactTime');
  await dialog.getByLabel('Διάρκεια κάθε εκτέλεσης (s)', { exact: true }).fill('3');
  await dialog.getByRole('button', { name: 'Σάρωση' }).click();
  await dialog.locator('.sweep-progress', { hasText: 'Έγιναν 3 εκτελέσεις.' }).waitFor({ timeout: 20000 });

  const rows = await dialog.locator('tbody tr').evaluateAll((trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.equal(rows.length, 3);
  for (const [g, t] of rows.map((row) => row.map(greekNumber))) {
    const expected = Math.sqrt((2 * 4.75) / g); // the ball's centre falls 5 − 0.25 m
    assert.ok(Math.abs(t - expected) / expected < 0.02, `g = ${g}: landed at ${t} s, expected ${expected}`);
  }
  assert.equal(await dialog.locator('.sweep-graph canvas').count(), 1);
  await page.screenshot({ path: path.join(root, 'build/page-sweep.png') });

  const [csv] = await Promise.all([page.waitForEvent('download'), dialog.getByRole('button', { name: 'CSV' }).click()]);
  const lines = fs.readFileSync(await csv.path(), 'utf8').replace(/^\ufeff/, '').trim().split('\r\n');
  assert.equal(lines.length, 4);
  assert.match(lines[1], /^5;1,37\d+$/);
  assert.deepEqual(errors, []);
});
