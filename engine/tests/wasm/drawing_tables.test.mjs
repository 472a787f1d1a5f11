// The drawing and snapping tables (data/drawing/<export>.json) through the
// wasm exports, as the page calls them; the native suite runs the same
// tables (drawing_tables_test.cpp, which describes a case; table_scenes.mjs
// builds the fixtures).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { Engine, dataPath } from './engine.mjs';
import { sceneDocument, mismatch } from './table_scenes.mjs';

const read = (name) => JSON.parse(fs.readFileSync(dataPath(`drawing/${name}.json`), 'utf8'));
const scenes = read('scenes');
const tables = ['lab_drawn_shape', 'lab_shape_options', 'lab_wedge_corner', 'lab_snapped_velocity', 'lab_made',
  'lab_drawing_snap', 'lab_grid_snap', 'lab_snap_body', 'lab_snapped_anchor', 'lab_end_target', 'lab_loose_ends',
  'lab_carried_links'];

const number = (v) => ({ nan: NaN, inf: Infinity, '-inf': -Infinity })[v] ?? v;
const call = (engine, [name, ...args]) => engine.x[name](...args.map(number));

for (const name of tables) {
  test(`${name}: every case of its table holds in wasm`, () => {
    const engine = new Engine();
    const { cases } = read(name);
    for (const c of cases) {
      const doc = sceneDocument(engine, scenes, c.scene ?? 'empty');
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
