// The Layout menu, the split handle and the phone tabs as a user works
// them, and the rule that no control is disabled without saying why.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const box = (page, selector) => page.locator(selector).boundingBox();

test('the rail moves left, below and back, and the choice outlives a reload', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await page.click('#addGraph');
  const right = await box(page, '.rail');
  assert.ok(right.x > (await box(page, '.stage')).x, 'the rail starts on the right');

  await page.click('#layoutToggle');
  await page.getByRole('menuitemcheckbox', { name: 'Κάρτες αριστερά' }).click();
  assert.ok((await box(page, '.rail')).x < (await box(page, '.stage')).x, 'the rail is left of the canvas');
  await page.reload();
  await sceneLoaded(page);
  assert.ok((await box(page, '.rail')).x < (await box(page, '.stage')).x, 'still left after a reload');

  await page.click('#layoutToggle');
  await page.getByRole('menuitemcheckbox', { name: 'Κάρτες κάτω από τη σκηνή' }).click();
  const rail = await box(page, '.rail');
  const stage = await box(page, '.stage');
  assert.ok(rail.y >= stage.y + stage.height - 1 && rail.width > 1000, JSON.stringify({ rail, stage }));
  await page.click('#addGraph');
  await page.screenshot({ path: path.join(root, 'build/page-layout-below.png') });

  await page.click('#layoutToggle');
  await page.getByRole('menuitemcheckbox', { name: 'Απόκρυψη καρτών και γραφημάτων' }).click();
  assert.equal(await page.locator('.rail').isHidden(), true);
  await page.click('#layoutToggle');
  await page.getByRole('menuitemcheckbox', { name: 'Απόκρυψη καρτών και γραφημάτων' }).click();
  await page.click('#layoutToggle');
  await page.getByRole('menuitemcheckbox', { name: 'Κάρτες δεξιά' }).click();
  assert.ok((await box(page, '.rail')).x > (await box(page, '.stage')).x, 'back on the right');
  assert.equal(await page.locator('#layoutPopover [data-place="right"]').getAttribute('aria-checked'), 'true');
  assert.deepEqual(errors, []);
});

test('the split handle resizes the rail by drag and keys; a double-click resets it', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const first = (await box(page, '.rail')).width;
  const handle = await box(page, '#splitHandle');
  await page.mouse.move(handle.x + 3, handle.y + 200);
  await page.mouse.down();
  await page.mouse.move(handle.x - 157, handle.y + 200, { steps: 4 });
  await page.mouse.up();
  const dragged = (await box(page, '.rail')).width;
  assert.ok(Math.abs(dragged - (first + 160)) < 4, `dragged ${first} → ${dragged}`);

  await page.focus('#splitHandle');
  await page.keyboard.press('ArrowLeft');
  assert.ok(Math.abs((await box(page, '.rail')).width - (dragged + 20)) < 2);
  assert.equal(await page.evaluate(() => tessary.state.t), 0, 'the arrow key did not step the scene');

  await page.dblclick('#splitHandle');
  assert.equal((await box(page, '.rail')).width, first);
  assert.deepEqual(errors, []);
});

test('on a phone the tabs show the scene, the cards or the graphs', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ viewport: { width: 390, height: 760 } });
  await sceneLoaded(page);
  await page.click('#addGraph');
  assert.equal(await page.locator('#canvas').isVisible(), true);
  assert.equal(await page.locator('.graph-card').isVisible(), false);

  await page.getByRole('button', { name: 'Γραφήματα' }).click();
  assert.equal(await page.locator('.graph-card').isVisible(), true);
  assert.equal(await page.locator('#canvas').isVisible(), false);
  assert.equal(await page.locator('[data-mobile-tab="graphs"]').getAttribute('aria-pressed'), 'true');
  await page.screenshot({ path: path.join(root, 'build/page-phone-graphs.png') });

  await page.getByRole('button', { name: 'Άσκηση' }).click();
  assert.equal(await page.locator('#sceneCards').isVisible() || await page.locator('.hint').isVisible(), true);
  assert.equal(await page.locator('.graph-card').isVisible(), false);
  await page.getByRole('button', { name: 'Σκηνή' }).click();
  assert.equal(await page.locator('#canvas').isVisible(), true);
  assert.deepEqual(errors, []);
});

test('every disabled control says why in its tooltip, and loses the reason once enabled', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  for (const menu of ['#fileMenu', null]) {
    if (menu) await page.click(menu);
    const silent = await page.evaluate(() => [...document.querySelectorAll('.topbar button, .topbar select, .topbar input')]
      .filter((c) => c.disabled && !(c.getAttribute('title') || '').trim())
      .map((c) => c.id || c.textContent));
    assert.deepEqual(silent, [], 'disabled controls without a reason');
    if (menu) await page.keyboard.press('Escape');
  }
  assert.equal(await page.locator('#addGraph').isEnabled(), true);
  assert.equal(await page.locator('#runsMenu').isEnabled(), true);
  assert.equal(await page.locator('#layoutToggle').isEnabled(), true);
  assert.equal(await page.locator('#run').getAttribute('title'), null, 'an enabled control keeps no reason');
  // Chromium records video: once a scene is open the button is enabled and
  // keeps no reason.
  assert.equal(await page.locator('#record').isEnabled(), true);
  assert.equal(await page.locator('#record').getAttribute('title'), null);
  assert.deepEqual(errors, []);
});
