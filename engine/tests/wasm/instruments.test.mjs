// The instrument exports as the page calls them: meters, controls, labels,
// measures, photogates, details and the probe. A page slider can hand the
// engine NaN or an infinity; none of them may reach the document.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';
import { body } from './scene_parts.mjs';

const v = (x, y) => ({ x, y });

function openLab() {
  const e = new Engine();
  e.x.lab_new_scene();
  const doc = JSON.parse(e.sceneJson());
  Object.assign(doc, {
    bodies: [body('ball', { type: 'circle', radius: 0.1 }, 0, 1)],
    meters: [{ id: 'M', target: 'ball', quantity: 'Speed', style: 'digital', position: v(0.1, 0.1), condition: 'y < 0' }],
    controls: [{ id: 'C', property: 'Gravity g', minimum: 0, maximum: 20, position: v(0.1, 0.3) }],
    annotations: [{ id: 'A', text: 'g = {g}', position: v(0, 2), fontSize: 14, color: { red: 0, green: 0, blue: 0, alpha: 1 }, anchorX: 0.5, anchorY: 0.5 }],
  });
  assert.equal(e.callText('lab_open_scene', JSON.stringify(doc)), 0, e.resultText());
  return e;
}

function instruments(e, time = -1) {
  e.x.lab_instruments(time);
  return JSON.parse(e.resultText());
}

test('a control refuses NaN, infinities and values outside its range', () => {
  const e = openLab();
  const before = e.sceneJson();
  for (const value of [NaN, Infinity, -Infinity, 25, -1]) {
    assert.equal(e.x.lab_set_control(0, value, 1), 0, String(value));
    assert.equal(e.sceneJson(), before, String(value));
  }
  assert.equal(e.x.lab_set_control(0, 5, 1), 1, 'at the start the scene is applied again');
  assert.equal(JSON.parse(e.sceneJson()).worldSettings.gravity.y, -5);
  assert.equal(instruments(e).labels[0], 'g = 5');
});

test('moving an instrument keeps it in the view and never stores NaN', () => {
  const e = openLab();
  e.x.lab_move_instrument(0, 0, NaN, 0.5);
  e.x.lab_move_instrument(1, 0, 0.5, Infinity);
  assert.deepEqual(instruments(e).meters[0].position, [0.1, 0.1]);
  assert.deepEqual(instruments(e).controls[0].position, [0.1, 0.3]);
  e.x.lab_move_instrument(1, 0, 2, -3);
  assert.deepEqual(instruments(e).controls[0].position, [1, 0]);
});

test('a meter catches its condition and a gravity control turns the running world', () => {
  const e = openLab();
  for (let i = 0; i < 60; i++) e.x.lab_step(1);
  const m = instruments(e).meters[0];
  assert.ok(Math.abs(m.caught - Math.sqrt(2 * 9.81)) < 0.05, String(m.caught));
  assert.deepEqual(m.choices.slice(0, 3), ['Pos X', 'Pos Y', 'Vel X']);
  assert.equal(e.x.lab_set_control(0, 0, 1), 0, 'mid-run nothing is rebuilt');
  const vy = () => { e.x.lab_state(); return new Float64Array(e.x.memory.buffer, e.x.lab_state(), 12)[10]; };
  const before = vy();
  for (let i = 0; i < 30; i++) e.x.lab_step(1);
  assert.ok(Math.abs(vy() - before) < 1e-3);
  assert.equal(e.callText('lab_instrument_edit', '{"meter":0,"formula":"2 +"}'), 1);
  assert.equal(e.resultText(), 'The formula ends too soon');
});

test('measures, photogate readings, details and the probe answer in their shapes', () => {
  const e = openLab();
  assert.equal(e.callText('lab_measure_edit', '{"ruler":[{"point":[0,1],"body":0},{"point":[1,1]}]}'), 0);
  e.x.lab_measures();
  const measures = JSON.parse(e.resultText());
  assert.equal(measures.rulers[0].label, 'Ruler 1');
  assert.deepEqual(measures.rulers[0].fixed, [true, false]);
  e.callText('lab_measures_at', '[0,0.5,0,0,0,0]');
  assert.equal(JSON.parse(e.resultText()).rulers[0].dy, 0.5);

  e.x.lab_lab_readings(3, 0);
  assert.equal(e.resultText(), '{"rows":[]}');

  assert.equal(e.x.lab_details(1), 1);
  assert.equal(e.resultText(), '{}');
  assert.equal(e.x.lab_details(0), 0);
  assert.ok(JSON.parse(e.resultText()).rows.some((r) => r.name === 'Pos Y' && r.value === 1));

  e.x.lab_probe(0, 0);
  assert.deepEqual(Object.keys(JSON.parse(e.resultText())), ['gravity']);
  assert.ok(Number.isNaN(e.callText('lab_measure', '{')));
});
