// The canvas drawing of a scene description at the poses of a state vector,
// checked by the colours at known points; independent of the engine.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startSession, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const RED = [1, 0, 0, 1];
const GREEN = [0, 0.8, 0, 1];
const BLUE = [0, 0, 1, 1];
const BROWN = [0.55, 0.5, 0.45, 1];
const body = (name, pieces, fill, extra = {}) => ({ name, pieces, fill, stroke: [0, 0, 0, 1], strokeWidth: 1, ...extra });
const box = (w, h) => [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2]];

const description = {
  title: 'drawing',
  view: { grid: true, gridSize: 1, worldAxes: false },
  bodies: [
    body('ground', [{ points: box(10, 0.5), offset: [0, 0], angle: 0 }], BROWN, { fixed: true, ground: 'top', size: [10, 0.5] }),
    body('ball', [{ radius: 0.5, offset: [0, 0], angle: 0 }], RED),
    // a compound body: a box piece and a circle piece off to its side
    body('dumbbell', [{ points: box(1, 0.4), offset: [0, 0], angle: 0 }, { radius: 0.3, offset: [1, 0], angle: 0 }], GREEN),
    body('triangle', [{ points: [[-0.5, -0.4], [0.5, -0.4], [0, 0.6]], offset: [0, 0], angle: 0 }], BLUE),
    body('removed', [{ radius: 1, offset: [0, 0], angle: 0 }], BLUE),
  ],
  joints: [{ name: 'spring', type: 'spring' }, { name: 'broken', type: 'rope' }],
  labels: [{ text: 'Ετικέτα', position: [3, 3], fontSize: 14, color: '#FF7F00' }],
};
const NaNs = [NaN, NaN, NaN, NaN, NaN, NaN];
// t, energies, B, J; then x, y, angle, vx, vy, omega per body; then joint anchors
const state = [0, NaN, NaN, NaN, 5, 2,
  0, -0.25, 0, 0, 0, 0,
  -3, 2, 0, 0, 0, 0,
  0, 2, Math.PI / 2, 0, 0, 0, // turned a quarter: the circle piece is now above the box
  3, 1, 0, 0, 0, 0,
  ...NaNs,
  -3, 2.5, -3, 4, NaN, NaN, NaN, NaN];

test('bodies, pieces, ground and joints are drawn where the state puts them', { timeout: TEST_TIMEOUT }, async () => {
  // A bare page on the server's origin, so that the page's modules can be imported.
  const { page } = await session.open({
    query: 'drawing.html',
    before: (p) => p.route('**/drawing.html', (route) => route.fulfill({
      contentType: 'text/html', body: '<canvas id="c" style="width:800px;height:600px;display:block"></canvas>' })),
  });
  const modules = await page.evaluate(async (base) => {
    const html = await (await fetch(base)).text();
    return html.match(/src="(app\.[0-9a-f]{10}\.js)"/)[1].replace('app.', 'modules.').replace(/\.js$/, '');
  }, session.url);
  const colours = await page.evaluate(async ({ base, dir, description, state }) => {
    const { View } = await import(`${base}${dir}/view.js`);
    const { Renderer } = await import(`${base}${dir}/draw.js`);
    const view = new View();
    const renderer = new Renderer(document.getElementById('c'), view);
    renderer.fit();
    const vector = Float64Array.from(state);
    view.frame(description, vector);
    renderer.draw(description, vector);
    const ctx = document.getElementById('c').getContext('2d');
    const at = (x, y) => {
      const [px, py] = view.toCanvas(x, y);
      return Array.from(ctx.getImageData(Math.round(px), Math.round(py), 1, 1).data);
    };
    return {
      ball: at(-3.2, 1.8), boxPiece: at(-0.1, 1.9), circlePiece: at(-0.15, 2.9), circleOffToSide: at(1, 2),
      triangle: at(3, 1), ground: at(2, -0.4), removed: at(-1.5, 0.8),
    };
  }, { base: session.url, dir: modules, description, state });
  assert.deepEqual(colours.ball.slice(0, 3), [255, 0, 0]);
  assert.deepEqual(colours.boxPiece.slice(0, 3), [0, 204, 0]);
  assert.deepEqual(colours.circlePiece.slice(0, 3), [0, 204, 0], 'the turned body carries its circle piece upward');
  assert.notDeepEqual(colours.circleOffToSide.slice(0, 3), [0, 204, 0]);
  assert.deepEqual(colours.triangle.slice(0, 3), [0, 0, 255]);
  assert.deepEqual(colours.ground.slice(0, 3), [140, 128, 115]);
  assert.notDeepEqual(colours.removed.slice(0, 3), [0, 0, 255], 'a body without a snapshot is not drawn');
  await page.screenshot({ path: path.join(root, 'build/page-drawing.png') });
});
