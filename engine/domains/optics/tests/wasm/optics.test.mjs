// lab_trace_optics and lab_photocell_voltage through the wasm module.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { Engine, dataPath } from '../../../../tests/wasm/engine.mjs';

const golden = () => fs.readFileSync(dataPath('golden/every_record.psim'), 'utf8');
const laser = (x, y, angle) => ({
  id: `L${x}`, name: 'Laser', kind: { ray: {} }, center: { x, y }, angle, white: false, wavelength: 589,
});
const mirror = { id: 'M', name: 'Mirror', kind: { planeMirror: { length: 2 } }, center: { x: 0, y: 0 },
  angle: (3 * Math.PI) / 4, white: false, wavelength: 589 };
const detector = { id: 'D', name: 'Detector', kind: { detector: { length: 0.3 } }, center: { x: 0, y: 3 },
  angle: -Math.PI / 2, white: false, wavelength: 589 };

const trace = (e, elements) => {
  e.callText('lab_trace_optics', typeof elements === 'string' ? elements : JSON.stringify(elements));
  return JSON.parse(e.resultText());
};

test('a laser on a 135° mirror turns to +y and lights the detector above', () => {
  const e = new Engine();
  e.x.lab_new_scene();
  const light = trace(e, [laser(-3, 0, 0), mirror, detector]);
  assert.equal(light.segments.length, 2);
  assert.deepEqual(light.segments[0], [-3, 0, 0, 0, 589, 1, 0]);
  const [fx, fy, tx, ty] = light.segments[1];
  assert.ok(Math.abs(fx) < 1e-6 && Math.abs(tx) < 1e-6 && Math.abs(ty - 3) < 1e-6 && fy < 1e-6);
  assert.deepEqual(light.lit, [2]);
  assert.deepEqual(light.hits, []);
});

test('bodies with a light surface stand where the scene puts them', () => {
  const e = new Engine();
  const doc = JSON.parse(golden());
  doc.scene.bodies = doc.scene.bodies.slice(0, 1);
  doc.scene.joints = [];  // they join bodies left out above
  delete doc.scene.worldSettings.unitScale;
  Object.assign(doc.scene.bodies[0], {
    light: 'opaque', shape: { type: 'rectangle', width: 1, height: 1 },
    transform: { position: { x: 2, y: 0 }, angle: 0 }, parts: [],
  });
  assert.equal(e.callText('lab_open_scene', JSON.stringify(doc)), 0, e.resultText());
  const light = trace(e, [laser(-3, 0, 0)]);
  assert.deepEqual(light.segments, [[-3, 0, 1.5, 0, 589, 1, 0]]);
  assert.deepEqual(light.hits, [], 'an opaque body leaves no spot');
});

test('text that does not decode gives the empty light', () => {
  const e = new Engine();
  for (const text of ['', 'nonsense', '{}', JSON.stringify([{ ...laser(0, 0, 0), wavelength: 0 }])]) {
    assert.deepEqual(trace(e, text), { hits: [], lit: [], segments: [] }, text);
  }
});

test('the photocell voltage is clamped to ±50 V and other objects refuse it', () => {
  const e = new Engine();
  assert.equal(e.callText('lab_open_scene', golden()), 0, e.resultText());
  const voltage = () => JSON.parse(e.sceneJson()).waves[1].kind.photocell._0.voltage;
  assert.equal(e.x.lab_photocell_voltage(1, 80), 1);
  assert.equal(voltage(), 50);
  assert.equal(e.x.lab_photocell_voltage(1, -1.25), 1);
  assert.equal(voltage(), -1.25);
  for (const [index, volts] of [[1, NaN], [1, Infinity], [0, 1], [2, 1], [-1, 1]]) {
    assert.equal(e.x.lab_photocell_voltage(index, volts), 0, `${index} ${volts}`);
  }
  assert.equal(voltage(), -1.25);
});
