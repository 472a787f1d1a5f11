// The editing tables (data/editing/*.json) through the wasm exports, as the
// page calls them; the native suite runs the same tables
// (editing_tables_test.cpp, which describes a case).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { Engine, dataPath } from './engine.mjs';
import { sceneDocument, mismatch } from './table_scenes.mjs';

const read = (name) => JSON.parse(fs.readFileSync(dataPath(`editing/${name}.json`), 'utf8'));
const scenes = read('scenes');

// The value at a JSON pointer, or undefined when it leads nowhere.
function at(value, pointer) {
  for (const part of pointer.split('/').slice(1)) {
    const key = part.replaceAll('~1', '/').replaceAll('~0', '~');
    if (value === null || typeof value !== 'object' || !(key in value)) return undefined;
    value = value[key];
  }
  return value;
}

function pointerMismatch(want, got) {
  for (const [pointer, value] of Object.entries(want)) {
    const found = at(got, pointer);
    const absent = value !== null && typeof value === 'object' && '$absent' in value;
    if (found === undefined) {
      if (absent) continue;
      return `${pointer}: missing`;
    }
    if (absent) return `${pointer}: expected nothing, got ${JSON.stringify(found).slice(0, 200)}`;
    const m = mismatch(value, found, 1e-5, pointer);
    if (m) return m;
  }
  return '';
}

function state(engine) {
  const address = engine.x.lab_state();
  const head = new Float64Array(engine.x.memory.buffer, address, 6);
  return Array.from(new Float64Array(engine.x.memory.buffer, address, 6 + 6 * head[4] + 4 * head[5]));
}

for (const table of ['edits', 'views', 'copies', 'refusals']) {
  test(`${table}: every case of its table holds in wasm`, () => {
    const engine = new Engine();
    const refusal = table === 'refusals';
    for (const c of read(table).cases) {
      const doc = sceneDocument(engine, scenes, c.scene ?? 'workshop');
      assert.equal(engine.callText('lab_open_scene', doc), 0, `${c.name}: ${engine.resultText()}`);
      for (const before of c.before ?? []) {
        assert.equal(engine.callText('lab_edit', JSON.stringify(before)), 0, `${c.name}: ${engine.resultText()}`);
      }
      engine.x.lab_step(c.steps ?? (refusal ? 12 : 0));
      const sceneBefore = engine.sceneJson();
      const stateBefore = state(engine);
      const text = typeof c.request === 'string' ? c.request : JSON.stringify(c.request);
      const status = engine.callText(c.call ?? 'lab_edit', text);
      const result = engine.resultText();
      assert.equal(status, c.status ?? (refusal ? 1 : 0), `${c.name}: ${result.slice(0, 300)}`);
      if ('message' in c) assert.equal(result, c.message, c.name);
      if ('result' in c) assert.equal(pointerMismatch(c.result, JSON.parse(result)), '', c.name);
      if ('made' in c) {
        engine.x.lab_made();
        assert.equal(mismatch(c.made, JSON.parse(engine.resultText()), 0), '', c.name);
      }
      const stateAfter = state(engine);
      if (refusal || c.unchanged) {
        assert.equal(engine.sceneJson(), sceneBefore, `${c.name}: the scene changed`);
        assert.deepEqual(stateAfter, stateBefore, `${c.name}: the state changed`);
      }
      if (c.keepsTime) assert.equal(stateAfter[0], stateBefore[0], c.name);
      if ('document' in c) assert.equal(pointerMismatch(c.document, JSON.parse(engine.sceneJson())), '', c.name);
    }
  });
}
