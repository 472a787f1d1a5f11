// The drawing of the domain objects: a circuit with its currents and values,
// gas containers with their molecules and lid, and the optics bench with
// light traced by the engine. The circuit and gas frames in fixtures/ were
// written by the engine's own frame writers (encode_circuit_frame and
// gas_frames_json) for the scenes of the same names at t = 1 s and t = 0.5 s;
// the descriptions' domain members are the scenes' own arrays.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';
import { drawIn as drawPage } from './draw_in.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const sceneFile = (name) => JSON.parse(fs.readFileSync(path.join(root, 'content/scenes', `${name}.psim`), 'utf8')).scene;
const fixture = (name) => JSON.parse(fs.readFileSync(path.join(root, 'page/tests/fixtures', name), 'utf8'));

const drawIn = (draw, argument) => drawPage(session, draw, argument);

const BACKGROUND = [242, 242, 242];
const CHARGE = [10, 132, 255];

test('a circuit: symbols, current direction and readable values', { timeout: TEST_TIMEOUT }, async () => {
  const parts = sceneFile('capacitor-charging').circuit;
  const frame = fixture('capacitor-charging-frame.json');
  const { page, errors, result } = await drawIn(async ({ show, at, argument }) => {
    const description = { title: 'κύκλωμα', bodies: [], joints: [], lab: { circuit: argument.parts } };
    const atRest = show(description, null);
    const restArrow = at(0, 0.39, 3, 4.5);
    const shorted = show(description, { ...argument.frame, shortCircuit: true, overloaded: [] });
    const texts = show(description, { circuit: argument.frame }, 0);
    // The battery runs from (0, 0) up to (0, 2) and its current is positive (a → b):
    // the arrowhead on its lower lead is wide below its centre and narrow above it.
    return {
      atRest, restArrow, shorted, texts,
      arrowBase: at(0, 0.39, 3, 4.5), arrowTip: at(0, 0.39, 3, -4.5),
      resistor: at(1.5, 0), bulbRim: at(3, 2, 0, 0),
    };
  }, { parts, frame });
  await page.screenshot({ path: path.join(root, 'build/page-circuit.png') });
  assert.deepEqual(errors, []);
  assert.ok(!result.atRest.some((t) => / A| V/.test(t)), 'without a frame no values are shown');
  assert.notDeepEqual(result.restArrow, CHARGE, 'without a frame no current is drawn');
  assert.ok(!result.shorted.includes('Βραχυκύκλωμα!'), 'a frame member given in the wrong place is ignored');
  assert.deepEqual(result.arrowBase, CHARGE);
  assert.notDeepEqual(result.arrowTip, CHARGE, 'the arrow points from a to b with the current');
  assert.deepEqual(result.resistor, [255, 255, 255], 'the resistor is its white box');
  for (const text of ['Μπαταρία', 'A', 'V', '0,1731 A', '2,192 V', '0,1731 A · 6 V']) {
    assert.ok(result.texts.includes(text), `"${text}" is shown: ${JSON.stringify(result.texts)}`);
  }
});

test('a short circuit and an overloaded LED are shown in words', { timeout: TEST_TIMEOUT }, async () => {
  const parts = [
    { id: '1', name: 'E', kind: { battery: { emf: 9, internalResistance: 0 } }, a: { x: 0, y: 0 }, b: { x: 0, y: 1 } },
    { id: '2', name: 'LED', kind: { led: { color: 'Green' } }, a: { x: 0, y: 1 }, b: { x: 1, y: 1 } },
    { id: '3', name: 'Σ', kind: { wire: {} }, a: { x: 1, y: 1 }, b: { x: 0, y: 0 } },
  ];
  const frame = { current: [200, 200, 200], voltage: [-9, 9, 0], power: [1800, 1800, 0], shortCircuit: true, overloaded: [1] };
  const { errors, result } = await drawIn(({ show, argument }) => show(
    { bodies: [], joints: [], lab: { circuit: argument.parts } }, { circuit: argument.frame }), { parts, frame });
  assert.deepEqual(errors, []);
  assert.ok(result.includes('Βραχυκύκλωμα!'));
  assert.ok(result.includes('Υπερφόρτωση'));
});

test('a gas container: walls, lid, molecules coloured by their speed, and its values', { timeout: TEST_TIMEOUT }, async () => {
  const containers = sceneFile('gas-heat-bath').gases;
  const frames = fixture('gas-heat-bath-frame.json');
  const { page, errors, result } = await drawIn(({ show, at, argument }) => {
    const description = { title: 'αέριο', bodies: [], joints: [], lab: { gases: argument.containers } };
    const g = argument.containers[0];
    const f = argument.frames[0];
    const left = g.center.x - (g.width * g.drawScale) / 2;
    const bottom = g.center.y - (g.startHeight * g.drawScale) / 2;
    const world = (x, y) => [left + x * g.drawScale, bottom + y * g.drawScale];
    const empty = show(description, null);
    const emptyLid = at(...world(g.width / 2, g.startHeight), 0, -2);
    const texts = show(description, { gases: argument.frames }, 0.5);
    // The fastest and the slowest molecule, each drawn in its colour class.
    let hot = 0;
    let cold = 0;
    f.heat.forEach((h, i) => {
      if (h > f.heat[hot]) hot = i;
      if (h < f.heat[cold]) cold = i;
    });
    return {
      empty, emptyLid, texts,
      lid: at(...world(g.width / 4, f.lid), 0, -2),
      wall: at(...world(0, 1)),
      hot: at(...world(f.x[hot], f.y[hot])), cold: at(...world(f.x[cold], f.y[cold])),
    };
  }, { containers, frames });
  await page.screenshot({ path: path.join(root, 'build/page-gas.png') });
  assert.deepEqual(errors, []);
  assert.deepEqual(result.emptyLid, [58, 58, 60], 'without a frame the lid stands at its start height');
  assert.deepEqual(result.empty, ['Αέριο']);
  assert.deepEqual(result.lid, [58, 58, 60]);
  assert.deepEqual(result.wall, [208, 69, 47], 'heat-bath walls are drawn warm');
  assert.ok(result.hot[0] > result.hot[2], `a fast molecule is red: ${result.hot}`);
  assert.ok(result.cold[2] > result.cold[0], `a slow molecule is blue: ${result.cold}`);
  const values = result.texts.find((t) => t.startsWith('T = '));
  assert.match(values, /^T = [\d.,]+ K · P = [\d.,]+ kPa$/);
});

test('optics: rays traced by the engine, a mirror, a lit detector and a photocell', { timeout: TEST_TIMEOUT }, async () => {
  const circuitScene = fs.readFileSync(path.join(root, 'content/scenes/capacitor-charging.psim'), 'utf8');
  const { page, errors, result } = await drawIn(async ({ show, at, argument, loadEngine }) => {
    const engine = await loadEngine();
    // Traced among no bodies: a red laser turned up by a plane mirror onto a detector.
    engine.openScene(argument.circuitScene);
    const bench = [
      { id: 'L', name: 'Laser', kind: { ray: {} }, center: { x: -3, y: 0 }, angle: 0, white: false, wavelength: 650 },
      { id: 'M', name: 'Mirror', kind: { planeMirror: { length: 1 } }, center: { x: 0, y: 0 }, angle: 3 * Math.PI / 4, white: false, wavelength: 589 },
      { id: 'D', name: 'Detector', kind: { detector: { length: 0.6 } }, center: { x: 0, y: 2 }, angle: -Math.PI / 2, white: false, wavelength: 589 },
      { id: 'U', name: 'Unlit', kind: { detector: { length: 0.6 } }, center: { x: 2, y: 2 }, angle: -Math.PI / 2, white: false, wavelength: 589 },
    ];
    engine.callText('lab_trace_optics', JSON.stringify(bench));
    const light = JSON.parse(engine.resultText());
    const waves = [{ id: 'P', name: 'Φωτοκύτταρο', angle: 0, center: { x: 3, y: -2 },
      kind: { photocell: { _0: { metal: 'Caesium', wavelength: 400, intensity: 0.6, voltage: 1 } } } }];
    const waveFrames = [{ electrons: [0, 0, 0, 1, 0.4, 1], current: 6e-7 }];
    const description = { bodies: [], joints: [], lab: { optics: { elements: bench, segments: [], hits: [], lit: [], moving: true }, waves } };
    const texts = show(description, { optics: light, waves: waveFrames });
    return {
      light, texts,
      upward: at(0, 1), across: at(-1.5, 0), lit: at(0.2, 2), unlit: at(2.2, 2), mirror: at(0.2, 0.2),
      electron: at(3, -2), returning: at(4, -1.6),
    };
  }, { circuitScene });
  await page.screenshot({ path: path.join(root, 'build/page-optics-bench.png') });
  assert.deepEqual(errors, []);
  assert.deepEqual(result.light.lit, [2]);
  const red = ([r, g, b]) => r > 220 && g < 80 && b < 80;
  assert.ok(red(result.across), `the red laser runs to the mirror: ${result.across}`);
  assert.ok(red(result.upward), `and from the mirror up to the detector: ${result.upward}`);
  assert.deepEqual(result.lit, [255, 214, 10], 'the lit detector is drawn lit');
  assert.deepEqual(result.unlit, [142, 142, 147]);
  assert.deepEqual(result.mirror, [90, 95, 102]);
  assert.deepEqual(result.electron, [10, 132, 255]);
  assert.deepEqual(result.returning, [255, 149, 0], 'a returning electron has its own colour');
  assert.ok(result.texts.includes('I = 0,6 µA') && result.texts.includes('U = 1 V'), JSON.stringify(result.texts));
});

test('white light through the prism scene spreads into coloured spots on the screen', { timeout: TEST_TIMEOUT }, async () => {
  const prism = sceneFile('prism-white-light');
  const { page, errors, result } = await drawIn(async ({ show, at, argument, loadEngine }) => {
    const engine = await loadEngine();
    engine.openScene(JSON.stringify({ scene: argument.prism }));
    engine.callText('lab_trace_optics', JSON.stringify(argument.prism.optics));
    const white = JSON.parse(engine.resultText());
    show({ bodies: [], joints: [], lab: { optics: { elements: argument.prism.optics, ...white } } }, null);
    return { white, spots: white.hits.map(([x, y]) => at(x, y)) };
  }, { prism });
  await page.screenshot({ path: path.join(root, 'build/page-optics.png') });
  assert.deepEqual(errors, []);
  assert.ok(result.white.hits.length > 3, 'white light reaches the screen');
  for (const spot of result.spots) assert.notDeepEqual(spot, BACKGROUND, 'every spot on the screen is drawn');
  assert.ok(new Set(result.spots.map(String)).size > 2, 'the spots show different colours');
});

test('the circuit and gas scenes open and run in the page', { timeout: TEST_TIMEOUT }, async () => {
  for (const name of ['capacitor-charging', 'gas-heat-bath']) {
    const { page, errors } = await session.open({ query: `?template=${name}` });
    await sceneLoaded(page);
    await page.click('#run');
    await page.waitForFunction(() => globalThis.tessary.state.t > 0.2, null, { timeout: 20000 });
    assert.deepEqual(errors, [], name);
    await page.close();
  }
});

// Runs only against an engine whose scene description carries the domain
// members; `colour` is drawn only by that domain's drawing.
const fromEngine = [
  ['capacitor-charging', 'circuit', CHARGE, 'the moving charges and current arrows'],
  ['gas-heat-bath', 'gases', [208, 69, 47], 'the heat-bath walls'],
];
for (const [name, member, colour, what] of fromEngine) {
  test(`the page draws ${name} from the engine's description and frame`, { timeout: TEST_TIMEOUT }, async () => {
    const { page, errors } = await session.open({ query: `?template=${name}` });
    await sceneLoaded(page);
    const present = await page.evaluate((m) => {
      const lab = globalThis.tessary.scene.lab;
      return Boolean(lab && Array.isArray(lab[m]) && lab[m].length > 0);
    }, member);
    assert.ok(present, `the description carries "${member}"`);
    await page.click('#run');
    await page.waitForFunction(() => globalThis.tessary.state.t > 0.3, null, { timeout: 20000 });
    const count = await page.evaluate((rgb) => {
      const canvas = document.getElementById('canvas');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (Math.abs(data[i] - rgb[0]) + Math.abs(data[i + 1] - rgb[1]) + Math.abs(data[i + 2] - rgb[2]) < 12) n++;
      }
      return n;
    }, colour);
    await page.screenshot({ path: path.join(root, `build/page-${name}.png`) });
    assert.deepEqual(errors, []);
    assert.ok(count > 50, `${what} are drawn (${count} pixels)`);
  });
}
