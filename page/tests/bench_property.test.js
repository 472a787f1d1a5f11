// "Property +" of the body inspector: each addition chosen from the list
// reaches the scene, one that asks takes the user's text.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';
import { newScene, inspectedBall, addProperty } from './bench_helpers.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const ADDITIONS = [
  ['Σώμα δοκιμής', (b) => b.probe === true],
  ['Ρευματοφόρος αγωγός', (b) => b.wire && b.wire.current === 1],
  ['Κολλάει όταν χτυπά', (b) => b.impact === 'stick'],
  ['Αναπηδά όταν χτυπά', (b) => b.impact === 'bounce'],
  ['Φεύγει από τη σκηνή όταν…', (b) => b.removeCondition === 'y < -5', 'y < -5'],
];

test('Property + adds a test body, a wire, a collision behaviour and a leaving condition', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  const at = await newScene(page);
  await inspectedBall(page, at, 0, 0);
  for (const [label, holds, answer] of ADDITIONS) {
    if (answer) page.once('dialog', (dialog) => dialog.accept(answer));
    await addProperty(page, label);
    const body = await page.evaluate(() => tessary.scene.bodies[0]);
    assert.ok(holds(body), `${label}: ${JSON.stringify(body)}`);
  }
  page.once('dialog', (dialog) => dialog.dismiss());
  await addProperty(page, 'Φεύγει από τη σκηνή όταν…');
  assert.equal(await page.evaluate(() => tessary.scene.bodies[0].removeCondition), 'y < -5', 'a dismissed question changes nothing');
  assert.deepEqual(errors, []);
});
