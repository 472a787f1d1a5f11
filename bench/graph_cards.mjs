// The page's own time per frame with four graph cards while a scene runs, in
// headless Chromium, side by side with the 16 ms budget. The page time of a
// frame is its animation frame callback's time less the engine's stepping
// time in it (tessary.engineMs). Each run is first filled at 10×, then
// measured at 1×:
// - the 100-box pyramid, four boxes, as many points as the engine keeps of a
//   trace in a scene of that size (it thins long traces);
// - a spring (two bodies), four quantities of its block, 10,000 points each.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../scripts/serve_page.mjs';
import { springScene } from '../page/tests/reading_scenes.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const POINTS = 10000;
const FILL_LIMIT_S = 60;
const SECONDS = 4;
const BUDGET_MS = 16;

// Times every animation frame callback of the page (installed before the page's script).
function timeFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  globalThis.frameTimes = [];
  window.requestAnimationFrame = (callback) => raf((now) => {
    const start = performance.now();
    callback(now);
    globalThis.frameTimes.push([performance.now() - start, globalThis.tessary ? tessary.engineMs : 0, now]);
  });
}

const counts = (page) => page.evaluate(() => [...document.querySelectorAll('.graph-card')].map((c) => Number(c.dataset.samples || 0)));

async function measure(page, title, cards) {
  for (const [i, choose] of cards.entries()) {
    await page.click('#addGraph');
    await choose(page.locator('.graph-card').nth(i));
  }
  await page.selectOption('#speed', '10');
  await page.click('#run');
  const started = Date.now();
  while ((await counts(page)).some((n) => n < POINTS) && Date.now() - started < FILL_LIMIT_S * 1000) await page.waitForTimeout(1000);
  await page.selectOption('#speed', '1');
  await page.evaluate(() => { globalThis.frameTimes = []; });
  await page.waitForTimeout(SECONDS * 1000);
  const frames = await page.evaluate(() => globalThis.frameTimes);
  const samples = await counts(page);
  const pageMs = frames.map(([total, engine]) => total - engine).sort((a, b) => a - b);
  const engineMs = frames.map(([, engine]) => engine).sort((a, b) => a - b);
  const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
  const p95 = (list) => list[Math.floor(0.95 * (list.length - 1))];
  console.log(`${title}: ${cards.length} graph cards of ${samples.join(', ')} points, ${frames.length} frames in ${SECONDS} s at 1x`);
  console.log(`  page ms per frame beyond the engine  mean ${mean(pageMs).toFixed(2)}   p95 ${p95(pageMs).toFixed(2)}   max ${pageMs.at(-1).toFixed(2)}   (${(mean(pageMs) / BUDGET_MS).toFixed(2)} and ${(p95(pageMs) / BUDGET_MS).toFixed(2)} of ${BUDGET_MS} ms)`);
  console.log(`  engine ms per frame                  mean ${mean(engineMs).toFixed(2)}   p95 ${p95(engineMs).toFixed(2)}`);
  const intervals = frames.slice(1).map(([, , now], i) => now - frames[i][2]).sort((a, b) => a - b);
  console.log(`  interval between frames              mean ${mean(intervals).toFixed(2)}   p95 ${p95(intervals).toFixed(2)}   (all the page's work, the plots' drawing and the browser's painting included)`);
  const over = pageMs.filter((ms) => ms > BUDGET_MS).length;
  console.log(`  frames over ${BUDGET_MS} ms of page time: ${over} of ${frames.length}; frames per second ${(frames.length / SECONDS).toFixed(1)}`);
}

const server = await startServer({ root: path.join(root, 'build/page') });
const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() });
const ready = (page) => page.waitForFunction(() => globalThis.tessary && tessary.scene && !document.getElementById('run').disabled,
  null, { timeout: 20000 });
try {
  const pyramid = await browser.newPage({ viewport: { width: 1280, height: 820 } });
  await pyramid.addInitScript(timeFrames);
  await pyramid.goto(`${server.url}?template=box-pyramid`);
  await ready(pyramid);
  await measure(pyramid, 'box pyramid', [5, 25, 45, 65].map((n) => (card) => card.getByLabel('Τι δείχνει').selectOption({ index: n })));
  await pyramid.close();

  const spring = await browser.newPage({ viewport: { width: 1280, height: 820 } });
  await spring.addInitScript(timeFrames);
  await spring.goto(server.url);
  await ready(spring);
  await spring.setInputFiles('#file', { name: 'spring.psim', mimeType: 'application/json', buffer: Buffer.from(springScene()) });
  await spring.waitForFunction(() => tessary.scene.title === 'Ελατήριο');
  await measure(spring, 'spring', ['Pos Y', 'Vel Y', 'Acc Y', 'Kinetic Energy'].map((q) => async (card) => {
    await card.getByLabel('Τι δείχνει').selectOption({ label: 'Block' });
    await card.getByLabel('Κατακόρυφος άξονας').selectOption(q);
  }));
} finally {
  await browser.close();
  await server.close();
}
