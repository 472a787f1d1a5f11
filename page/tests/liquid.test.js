// Liquids in the page: the water tank scene opens, runs with Run and Pause,
// and is drawn as smooth surfaces per material (water and jelly), with the
// floating box above and below the waterline. Screenshots are kept in build/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, canvasPixels, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const tankScene = fs.readFileSync(path.join(root, 'content/scenes/liquid-tank.psim'), 'utf8');

test('the water tank runs in the page and its liquid is drawn', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ query: '?template=liquid-tank' });
  await sceneLoaded(page);
  assert.equal(await page.evaluate(() => tessary.scene.lab.liquids.length), 2);
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 });
  await page.waitForFunction(() => tessary.particles > 0, null, { timeout: 5000 });
  const still = await canvasPixels(page);
  await page.click('#run');
  await page.waitForFunction(() => tessary.state.t > 1, null, { timeout: 20000 });
  await page.click('#run');
  assert.notEqual(await canvasPixels(page), still, 'the liquid and the bodies moved');
  assert.ok(await page.evaluate(() => tessary.particles) > 1000);
  await page.screenshot({ path: path.join(root, 'build/page-liquid.png') });
  assert.deepEqual(errors, []);
});

// The scene run by the page's engine for 3 s and drawn by its renderer on a
// bare canvas, then read back pixel by pixel at world points.
async function drawnTank() {
  const { page, errors } = await session.open({
    query: 'liquid.html',
    before: (p) => p.route('**/liquid.html', (route) => route.fulfill({
      contentType: 'text/html', body: '<canvas id="c" style="width:1000px;height:600px;display:block"></canvas>' })),
  });
  const result = await page.evaluate(async ({ base, text }) => {
    const html = await (await fetch(base)).text();
    const dir = html.match(/src="(app\.[0-9a-f]{10}\.js)"/)[1].replace('app.', 'modules.').replace(/\.js$/, '');
    const engineFile = html.match(/name="tessary-engine" content="([^"]+)"/)[1];
    const { View } = await import(`${base}${dir}/view.js`);
    const { Renderer } = await import(`${base}${dir}/draw.js`);
    const { loadEngine } = await import(`${base}${dir}/engine.js`);
    const engine = await loadEngine(`${base}${engineFile}`);
    const { description } = engine.openScene(text);
    const view = new View();
    const renderer = new Renderer(document.getElementById('c'), view);
    renderer.fit();
    view.frame(description, engine.state());
    for (let k = 0; k < 180; k++) engine.step(2);
    const state = engine.state();
    const liquid = engine.liquid();
    renderer.draw(description, state, null, liquid);
    const ctx = document.getElementById('c').getContext('2d');
    const at = (x, y) => {
      const [px, py] = view.toCanvas(x, y);
      return Array.from(ctx.getImageData(Math.round(px), Math.round(py), 1, 1).data).slice(0, 3);
    };
    // Per column, the height where the water ends, scanning up from the floor.
    const pixel = 1 / view.scale;
    const water = ([r, g, b]) => b > r + 80 && b > g + 40;
    const surface = [];
    for (let x = -1.15; x <= 1.15; x += 0.1) {
      if (Math.abs(Math.abs(x) - 0.5) < 0.3) continue; // the bodies
      let y = 0.05;
      let holes = 0;
      while (y < 1.1 && water(at(x, y))) y += pixel;
      for (let below = 0.05; below < y - 0.05; below += 0.01) holes += water(at(x, below)) ? 0 : 1;
      surface.push({ x, y, holes });
    }
    const box = 6 + 6 * 3; // the box is body 3
    return {
      spacing: liquid.spacing, count: liquid.count, surface, pixel,
      above: at(-1, 0.95), jelly: at(2.2, 0.15), water: at(-1, 0.2),
      box: { y: state[box + 1], middle: at(state[box], state[box + 1]) },
    };
  }, { base: session.url, text: tankScene });
  return { page, errors, result };
}

test('each material is one smooth surface and the box floats in the water', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors, result } = await drawnTank();
  await page.screenshot({ path: path.join(root, 'build/page-liquid-surface.png') });
  assert.deepEqual(errors, []);
  assert.ok(result.count > 1000);
  const near = (colour, expected, slack = 12) => colour.every((c, k) => Math.abs(c - expected[k]) <= slack);
  // Water (#1f6fd1) at 78 % over the background, jelly (#e0457b) at 90 %.
  assert.ok(near(result.water, [77, 140, 216]), `water: ${result.water}`);
  assert.ok(near(result.jelly, [226, 86, 135]), `jelly: ${result.jelly}`);
  assert.ok(near(result.above, [242, 242, 242]), `above the water: ${result.above}`);
  // A smooth surface, level within one spacing across the tank once the
  // splash of the bodies has died down, filled below without holes.
  const heights = result.surface.map((s) => s.y);
  const shown = heights.map((h) => h.toFixed(3)).join(' ');
  assert.ok(Math.max(...heights) - Math.min(...heights) < result.spacing, `surface: ${shown}`);
  for (let k = 1; k < heights.length; k++) assert.ok(Math.abs(heights[k] - heights[k - 1]) < result.spacing / 2, shown);
  assert.ok(Math.min(...heights) > 0.55 && Math.max(...heights) < 0.75, `at the water's height: ${shown}`);
  assert.ok(result.surface.every((s) => s.holes === 0), JSON.stringify(result.surface));
  // The wooden box (0.25 m high) floats with the waterline across its middle.
  const level = heights.reduce((a, b) => a + b) / heights.length;
  assert.ok(Math.abs(result.box.y - level) < 0.1, `box at y = ${result.box.y}, the water at ${level}`);
  assert.ok(near(result.box.middle, [184, 133, 77], 20), `the box is drawn: ${result.box.middle}`);
});
