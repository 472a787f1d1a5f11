// Changing a built scene: undo everything and redo it, copy a connected
// pair into a new scene, and an edit asked for during a run, which waits
// for Back to Start.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';
import { newScene, chooseTool, drag, bodies, joints, position, shot } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const sceneText = (page) => page.evaluate(() => JSON.stringify({ bodies: tessary.scene.bodies, joints: tessary.scene.joints }));

// Two balls joined by a spring, tapped in.
async function springPair(page, at) {
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(-1, 0));
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(1, 0));
  await chooseTool(page, 'Ελατήριο');
  await page.mouse.click(...at(-1, 0));
  await page.mouse.click(...at(1, 0));
}

test('every change undoes back to the empty scene and redoes to the same scene', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  assert.equal(await page.isDisabled('#undoButton'), true);
  const empty = await sceneText(page);
  await chooseTool(page, 'Έδαφος');
  await page.mouse.click(...at(0, -2));
  await springPair(page, at);
  await drag(page, at(1, 0), at(2, 1)); // a move is a change too
  const built = await sceneText(page);
  assert.equal((await bodies(page)).length, 3);

  for (let k = 0; k < 4; k++) await page.keyboard.press('Control+z');
  await page.click('#undoButton');
  assert.equal(await sceneText(page), empty);
  assert.equal(await page.isDisabled('#undoButton'), true);
  await shot(page, 'bench-undone');

  for (let k = 0; k < 4; k++) await page.keyboard.press('Control+Shift+z');
  await page.click('#redoButton');
  assert.equal(await sceneText(page), built);
  assert.equal(await page.isDisabled('#redoButton'), true);
  await shot(page, 'bench-redone');
  assert.deepEqual(errors, []);
});

test('a connected pair copied with the area selection pastes into a new scene with its spring', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  let at = await newScene(page);
  await springPair(page, at);
  await drag(page, at(-2, 1.5), at(2, -1.5));
  await page.keyboard.press('Control+c');
  at = await newScene(page);
  assert.equal((await bodies(page)).length, 0);
  await page.keyboard.press('Control+v');
  assert.deepEqual((await bodies(page)).map((b) => b.name), ['Κύκλος', 'Κύκλος 2']);
  assert.deepEqual(await joints(page), [{ type: 'spring', bodyA: 0, bodyB: 1 }]);
  await page.keyboard.press('Control+d');
  assert.equal((await bodies(page)).length, 4, 'duplicated with its spring');
  assert.equal((await joints(page)).length, 2);
  await shot(page, 'bench-pasted');
  assert.deepEqual(errors, []);
});

test('an edit asked for during a run waits for Back to Start', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await chooseTool(page, 'Κύκλος');
  await page.mouse.click(...at(0, 0));
  await page.click('#run');
  await page.waitForFunction(() => tessary.state.t > 0.2);
  await page.keyboard.press('Delete');
  assert.equal(await page.textContent('#status'), 'Η αλλαγή θα γίνει με την «Αρχή».');
  await page.click('#run');
  assert.equal((await bodies(page)).length, 1, 'the scene did not change while away from the start');
  await page.mouse.dblclick(...at(...(await position(page, 0)))); // where the ball has fallen to
  await page.waitForSelector('#inspector .back-to-start');
  assert.equal(await page.isDisabled('#inspector input[name="mass"]'), true, 'the inspector is locked');
  await shot(page, 'bench-waiting');
  await page.click('#reset');
  assert.equal((await bodies(page)).length, 0, 'the waiting removal was made at the start');
  assert.deepEqual(errors, []);
});
