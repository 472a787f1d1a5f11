// Acting on the bench as a user does: tools from the Add menu, taps and
// drags at world points of a new scene (origin at the canvas centre,
// 50 pixels a metre), keys.
import path from 'node:path';
import { root } from './harness.js';

export const PIXELS_PER_METRE = 50;

export async function newScene(page) {
  await page.click('#fileMenu');
  await page.click('#newScene');
  const box = await page.locator('#canvas').boundingBox();
  return (x, y) => [box.x + box.width / 2 + x * PIXELS_PER_METRE, box.y + box.height / 2 - y * PIXELS_PER_METRE];
}

export async function chooseTool(page, label) {
  await page.click('#addMenu');
  await page.locator('#toolbox button.tool', { hasText: new RegExp(`^${label}$`) }).click();
}

export async function drag(page, from, to, steps = 8) {
  await page.mouse.move(...from);
  await page.mouse.down();
  await page.mouse.move(...to, { steps });
  await page.mouse.up();
}

export const bodies = (page) => page.evaluate(() => tessary.scene.bodies.map((b) => ({ name: b.name, fixed: b.fixed, angle: b.angle, friction: b.friction })));
export const joints = (page) => page.evaluate(() => (tessary.scene.joints || []).map((j) => ({ type: j.type, bodyA: j.bodyA, bodyB: j.bodyB })));

// [x, y] of body i in the state shown.
export const position = (page, i) => page.evaluate((k) => [tessary.state.vector[6 + 6 * k], tessary.state.vector[7 + 6 * k]], i);

export const shot = (page, name) => page.screenshot({ path: path.join(root, `build/${name}.png`) });

// A ball put at (x, y) with its inspector open.
export async function inspectedBall(page, at, x, y) {
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(x, y));
  await page.mouse.dblclick(...at(x, y));
}

export const addProperty = (page, label) => page.selectOption('#inspector select.property-plus', { label });
