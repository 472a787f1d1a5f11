// The drawing and snapping tables (data/drawing/<export>.json) through the
// wasm exports, as the page calls them; the native suite runs the same
// tables (drawing_tables_test.cpp, which describes a case).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { Engine, dataPath } from './engine.mjs';

const read = (name) => JSON.parse(fs.readFileSync(dataPath(`drawing/${name}.json`), 'utf8'));
const scenes = read('scenes');
const tables = ['lab_drawn_shape', 'lab_shape_options', 'lab_wedge_corner', 'lab_snapped_velocity', 'lab_made',
  'lab_drawing_snap', 'lab_grid_snap', 'lab_snap_body', 'lab_snapped_anchor', 'lab_end_target', 'lab_loose_ends',
  'lab_carried_links'];

const grey = { red: 0.5, green: 0.5, blue: 0.5, alpha: 1 };
function body({ x = 0, y = 0, angle = 0, ...rest }) {
  return {
    id: rest.name, type: 2, transform: { position: { x, y }, angle },
    material: { density: 1, friction: 0.3, restitution: 0 },
    style: { fillColor: grey, strokeColor: grey, strokeWidth: 1 },
    isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0,
    isAwake: true, allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0, ...rest,
  };
}
const point = ([x, y]) => ({ x, y });
const joint = (j) => ({ ...j, id: j.name, anchorA: point(j.anchorA), anchorB: point(j.anchorB) });

function sceneDocument(engine, name) {
  engine.x.lab_new_scene();
  const doc = JSON.parse(engine.sceneJson());
  let fixture = scenes[name];
  if (fixture.from) {
    Object.assign(doc.viewSettings, fixture.viewSettings);
    fixture = scenes[fixture.from];
  }
  doc.bodies = (fixture.bodies ?? []).map(body);
  doc.joints = (fixture.joints ?? []).map(joint);
  return JSON.stringify(doc);
}

const number = (v) => ({ nan: NaN, inf: Infinity, '-inf': -Infinity })[v] ?? v;
const call = (engine, [name, ...args]) => engine.x[name](...args.map(number));

// Empty when `got` matches `want`; otherwise where it differs.
function mismatch(want, got, close, path = '') {
  if (want !== null && typeof want === 'object' && '$count' in want) {
    return Array.isArray(got) && got.length === want.$count ? ''
      : `${path}: expected an array of ${want.$count}, got ${JSON.stringify(got).slice(0, 200)}`;
  }
  if (typeof want === 'number' && typeof got === 'number') {
    return Math.abs(want - got) <= close * Math.max(1, Math.abs(want)) ? '' : `${path}: expected ${want}, got ${got}`;
  }
  if (Array.isArray(want) && Array.isArray(got) && want.length === got.length) {
    for (const [k, w] of want.entries()) {
      const m = mismatch(w, got[k], close, `${path}[${k}]`);
      if (m) return m;
    }
    return '';
  }
  if (want && got && typeof want === 'object' && typeof got === 'object' && !Array.isArray(want) && !Array.isArray(got)
      && Object.keys(want).length === Object.keys(got).length) {
    for (const [key, w] of Object.entries(want)) {
      if (!(key in got)) return `${path}.${key}: missing`;
      const m = mismatch(w, got[key], close, `${path}.${key}`);
      if (m) return m;
    }
    return '';
  }
  return JSON.stringify(want) === JSON.stringify(got) ? ''
    : `${path}: expected ${JSON.stringify(want)}, got ${JSON.stringify(got).slice(0, 200)}`;
}

for (const name of tables) {
  test(`${name}: every case of its table holds in wasm`, () => {
    const engine = new Engine();
    const { cases } = read(name);
    for (const c of cases) {
      const doc = sceneDocument(engine, c.scene ?? 'empty');
      assert.equal(engine.callText('lab_open_scene', doc), 0, `${c.name}: ${engine.resultText()}`);
      for (const before of c.before ?? []) call(engine, before);
      const earlier = engine.resultBytes();
      const returned = call(engine, c.call);
      const close = c.close ?? 1e-5;
      if ('returns' in c) assert.equal(returned, c.returns, c.name);
      if (c.untouched) assert.deepEqual(engine.resultBytes(), earlier, `${c.name}: the result was replaced`);
      if ('result' in c) {
        if (c.result === null) assert.equal(engine.resultText(), 'null', c.name);
        else assert.equal(mismatch(c.result, JSON.parse(engine.resultText()), close), '', c.name);
      }
      if ('numbers' in c) assert.equal(mismatch(c.numbers, Array.from(engine.resultNumbers()), close), '', c.name);
    }
  });
}
