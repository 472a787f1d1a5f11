// The service worker keeps the page usable offline, and the Turnstile page
// reports a missing site key at once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

test('after one online visit the page and its engine load offline', { timeout: TEST_TIMEOUT }, async () => {
  const { page, context } = await session.open();
  await sceneLoaded(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith('lab-')));
    return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  assert.equal(cached.names.filter((n) => /^lab-[0-9a-f]{12}$/.test(n)).length, 1);
  assert.ok(cached.files.some((f) => /^\/physics\.[0-9a-f]{10}\.wasm$/.test(f)), 'the engine is cached');
  assert.ok(cached.files.includes('/scenes/falling-ball.psim'), 'the sample scenes are cached');

  await context.setOffline(true);
  await page.reload();
  await sceneLoaded(page);
  assert.equal(await page.isVisible('#loading'), false);
  await context.setOffline(false);
});

test('the Turnstile page without a site key reports "no site key" to the desktop at once', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open({ query: 'turnstile?to=desktop' });
  await page.waitForURL(/\/turnstile\/done\?/, { timeout: 5000 });
  const url = new URL(page.url());
  assert.equal(url.searchParams.get('error'), 'no site key');
  assert.equal(url.searchParams.has('token'), false);
});
