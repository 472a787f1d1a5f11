// The user guide, the teacher's guide and the privacy page ship with the page
// and open offline after one visit, from "?" and from the File menu.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

async function controlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
}

// Every picture of the page shown decoded.
const picturesShown = (page) => page.$$eval('img', (images) => images.map((i) => [i.getAttribute('src'), i.complete && i.naturalWidth > 0]));

test('after one visit the guide opens offline from "?" and from «Οδηγός χρήσης», with its pictures and the other pages', { timeout: TEST_TIMEOUT }, async () => {
  const { page, context } = await session.open();
  await sceneLoaded(page);
  await controlled(page);
  await context.setOffline(true);

  await page.locator('#canvas').click({ position: { x: 5, y: 5 } });
  const [help] = await Promise.all([context.waitForEvent('page'), page.keyboard.press('?')]);
  await help.waitForLoadState();
  assert.equal(await help.title(), 'Οδηγός χρήσης — Tessary');
  assert.equal(new URL(help.url()).pathname, '/help');
  const pictures = await picturesShown(help);
  assert.ok(pictures.length > 0);
  for (const [src, shown] of pictures) assert.ok(shown, `${src} is shown offline`);
  await help.screenshot({ path: path.join(root, 'build/help-offline.png') });

  for (const [link, title] of [['Οδηγός για τον καθηγητή', 'Οδηγός για τον καθηγητή — Tessary'], ['English', 'Guide for teachers — Tessary'],
    ['User guide', 'User guide — Tessary'], ['Privacy', 'Απόρρητο — Tessary']]) {
    await help.getByRole('link', { name: link, exact: true }).click();
    await help.waitForLoadState();
    assert.equal(await help.title(), title);
    for (const [src, shown] of await picturesShown(help)) assert.ok(shown, `${src} is shown offline`);
  }

  await page.click('#fileMenu');
  const [menuHelp] = await Promise.all([context.waitForEvent('page'), page.locator('#filePopover').getByRole('link', { name: 'Οδηγός χρήσης' }).click()]);
  await menuHelp.waitForLoadState();
  assert.equal(await menuHelp.title(), 'Οδηγός χρήσης — Tessary');
  await context.setOffline(false);
});

test('"?" typed into a field is text, not the guide', { timeout: TEST_TIMEOUT }, async () => {
  const { page, context } = await session.open();
  await sceneLoaded(page);
  await page.click('#fileMenu');
  await page.getByRole('button', { name: 'Εκφώνηση και λύση…' }).click();
  let opened = false;
  context.on('page', () => { opened = true; });
  await page.getByRole('textbox', { name: 'Εκφώνηση', exact: true }).click();
  await page.keyboard.type('Πόσο;');
  assert.equal(await page.getByRole('textbox', { name: 'Εκφώνηση', exact: true }).inputValue(), 'Πόσο;');
  await page.waitForTimeout(300);
  assert.equal(opened, false);
});
