// The Add menu's tools of the other domains place their objects where the
// user taps or drags: each placing is one change of the scene, with no
// refusal on the status line.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';
import { newScene, chooseTool, drag } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

// [tool, how it is placed: tap, two taps or a drag, at world points]
const PLACINGS = [
  ['Λάμπα', 'tap', [-4, 2]],
  ['Συγκλίνων φακός', 'tap', [-2, 2]],
  ['Μπαταρία', 'taps', [0, 3], [1, 3]],
  ['Ηλεκτρικό πεδίο', 'tap', [3, 2]],
  ['Δοχείο αερίου', 'tap', [-3, -2]],
  ['Χορδή', 'tap', [2, -3]],
  ['Νερό', 'drag', [-1, -1], [1, 0]],
  ['Βρύση', 'tap', [4, 0]],
];

test('optics, circuit, field, gas, wave and liquid tools each make one change', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  const scene = () => page.evaluate(() => JSON.stringify(tessary.scene));
  for (const [tool, how, a, b] of PLACINGS) {
    const before = await scene();
    await chooseTool(page, tool);
    if (how === 'tap') await page.mouse.click(...at(...a));
    else if (how === 'taps') {
      await page.mouse.click(...at(...a));
      await page.mouse.click(...at(...b));
    } else await drag(page, at(...a), at(...b));
    assert.equal(await page.textContent('#status'), '', tool);
    assert.ok((await scene()) !== before, `${tool} changed the scene`);
  }
  for (let k = 0; k < PLACINGS.length; k++) await page.keyboard.press('Control+z');
  assert.equal(await page.isDisabled('#undoButton'), true, 'one change each');
  assert.deepEqual(errors, []);
});
