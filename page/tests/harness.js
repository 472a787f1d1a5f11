// Serves build/page on 127.0.0.1 and drives the system's Chromium with
// playwright-core. Each test file starts and stops its own server and browser.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../scripts/serve_page.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const TEST_TIMEOUT = 60000;

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('chromium is not on PATH: run scripts/setup.sh');
}

export async function startSession() {
  const server = await startServer({ root: path.join(root, 'build/page') });
  const browser = await chromium.launch({ executablePath: chromiumOnPath(), headless: true });
  const contexts = [];
  return {
    url: server.url,
    browser,
    // A fresh context and page; page errors are collected in `errors`.
    async open({ query = '', viewport = { width: 1280, height: 820 }, before } = {}) {
      const context = await browser.newContext({ viewport });
      contexts.push(context);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => {
        if (/Content Security Policy/i.test(message.text())) errors.push(message.text());
      });
      if (before) await before(page, context);
      await page.goto(server.url + query);
      return { page, context, errors };
    },
    async close() {
      for (const context of contexts) await context.close().catch(() => {});
      await browser.close();
      await server.close();
    },
  };
}

// Resolves once the page has opened its first scene.
export async function sceneLoaded(page) {
  await page.waitForFunction(() => globalThis.tessary && globalThis.tessary.scene !== null, null, { timeout: 20000 });
}

export function canvasPixels(page) {
  return page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
}
