// Frames per second while a body of the 100-box pyramid is dragged with the
// mouse at the start of the scene (the surface snap and the carried links
// asked every pointer move, the scene drawn again each frame), with the View
// options all off and all on, side by side with the 60 Hz frame budget.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../scripts/serve_page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const SECONDS = 4;
const BUDGET_MS = 1000 / 60;
const VIEWPORT = { width: 1280, height: 820 };
const OPTIONS = ['Διαδρομές', 'Ταχύτητα', 'Επιτάχυνση', 'Κάθε δύναμη', 'Τιμές στα βέλη', 'Στροβοσκόπιο', 'Ράβδοι ενέργειας',
  'Κέντρο μάζας', 'Συνισταμένη δύναμη', 'Διάγραμμα ελεύθερου σώματος'];

// Drags the top box in circles for SECONDS while the page counts its frames.
async function drag(page) {
  const box = await page.locator('#canvas').boundingBox();
  const top = await page.evaluate(() => {
    const v = tessary.state.vector;
    const n = tessary.scene.bodies.length - 1;
    return tessary.canvasPoint(v[6 + 6 * n], v[7 + 6 * n]);
  });
  const [x0, y0] = [box.x + top[0], box.y + top[1]];
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  const frames = page.evaluate((seconds) => new Promise((resolve) => {
    const times = [];
    const tick = (now) => {
      times.push(now);
      if (now - times[0] < seconds * 1000) requestAnimationFrame(tick);
      else resolve(times);
    };
    requestAnimationFrame(tick);
  }), SECONDS);
  let done = false;
  frames.then(() => { done = true; });
  let moves = 0;
  for (let k = 0; !done; k++) {
    const a = k / 20;
    await page.mouse.move(x0 + 120 * Math.sin(a), y0 - 60 + 60 * Math.cos(a));
    moves++;
  }
  const times = await frames;
  await page.mouse.move(x0, y0);
  await page.mouse.up();
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  return {
    fps: (times.length - 1) / ((times.at(-1) - times[0]) / 1000),
    mean: gaps.reduce((a, b) => a + b, 0) / gaps.length,
    p95: gaps[Math.floor(0.95 * (gaps.length - 1))],
    moves: moves / SECONDS,
  };
}

function report(title, r) {
  console.log(`${title}: ${r.fps.toFixed(1)} frames per second (${(r.fps / 60).toFixed(2)} of 60), ${r.moves.toFixed(0)} pointer moves a second`);
  console.log(`  frame time mean ${r.mean.toFixed(2)} ms   p95 ${r.p95.toFixed(2)} ms   (${(r.mean / BUDGET_MS).toFixed(2)} and ${(r.p95 / BUDGET_MS).toFixed(2)} of the ${BUDGET_MS.toFixed(1)} ms budget)`);
}

const server = await startServer({ root: path.join(root, 'build/page') });
const browser = await chromium.launch({ executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() });
try {
  const page = await browser.newPage({ viewport: VIEWPORT });
  await page.goto(`${server.url}?template=box-pyramid`);
  await page.waitForFunction(() => globalThis.tessary && tessary.scene && !document.getElementById('viewMenu').disabled, null, { timeout: 20000 });
  const off = await drag(page);
  await page.click('#viewMenu');
  for (const label of OPTIONS) await page.locator('#viewOptions label', { hasText: label }).first().locator('input').check();
  await page.keyboard.press('Escape');
  const on = await drag(page);
  console.log(`dragging a box of the ${await page.evaluate(() => tessary.scene.bodies.length)}-body pyramid at the start`);
  report('  View options off', off);
  report('  View options all on', on);
  console.log(`  frame time, all on against off: ${(on.mean / off.mean).toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
}
