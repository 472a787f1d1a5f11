// Frames per second and engine time per frame at 1× in headless Chromium,
// side by side with the 60 Hz frame budget: the 100-box pyramid template, and
// the 200 circles of the stepping benchmark opened as a file, as a user would.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../scripts/serve_page.mjs';
import { scenes } from './stepping_scenes.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const SECONDS = 5;
const BUDGET_MS = 1000 / 60;
const VIEWPORT = { width: 1280, height: 820 };

// Runs the loaded scene for SECONDS of wall time and prints its figures.
async function measure(page, title) {
  await page.waitForFunction(() => globalThis.tessary && tessary.scene && !document.getElementById('run').disabled,
    null, { timeout: 20000 });
  await page.click('#run');
  const sample = await page.evaluate((seconds) => new Promise((resolve) => {
    const engine = [];
    const frames = [];
    const start = performance.now();
    const tick = (now) => {
      frames.push(now);
      engine.push(tessary.engineMs);
      if (now - start < seconds * 1000) requestAnimationFrame(tick);
      else resolve({ engine, frames, t: tessary.state.t, bodies: tessary.scene.bodies.length });
    };
    requestAnimationFrame(tick);
  }), SECONDS);
  const elapsed = (sample.frames.at(-1) - sample.frames[0]) / 1000;
  const fps = (sample.frames.length - 1) / elapsed;
  const sorted = [...sample.engine].sort((a, b) => a - b);
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
  console.log(`${title}, ${sample.bodies} bodies, 1x, ${elapsed.toFixed(1)} s real, ${sample.t.toFixed(2)} s simulated (${(sample.t / elapsed).toFixed(2)} of real time)`);
  console.log(`  frames per second   ${fps.toFixed(1)}   (${(fps / 60).toFixed(2)} of 60)`);
  console.log(`  engine ms per frame mean ${mean.toFixed(2)}   p95 ${p95.toFixed(2)}   (${(mean / BUDGET_MS).toFixed(2)} and ${(p95 / BUDGET_MS).toFixed(2)} of the ${BUDGET_MS.toFixed(1)} ms budget)`);
}

const server = await startServer({ root: path.join(root, 'build/page') });
const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() });
try {
  const pyramid = await browser.newPage({ viewport: VIEWPORT });
  await pyramid.goto(`${server.url}?template=box-pyramid`);
  await measure(pyramid, 'box pyramid');
  await pyramid.close();

  const circles = scenes.find((s) => s.key === 'circles').scene;
  const page = await browser.newPage({ viewport: VIEWPORT });
  await page.goto(server.url);
  await page.waitForFunction(() => globalThis.tessary && tessary.scene, null, { timeout: 20000 });
  await page.setInputFiles('#file', { name: 'circles.psim', mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify({ scene: circles })) });
  await page.waitForFunction((n) => tessary.scene && tessary.scene.bodies.length === n, circles.bodies.length,
    { timeout: 20000 });
  await measure(page, '200 circles');
} finally {
  await browser.close();
  await server.close();
}
