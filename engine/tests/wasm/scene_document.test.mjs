// The same golden documents as the native suite, through the wasm exports:
// both builds must write byte-identical text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { Engine, dataPath } from './engine.mjs';

const golden = (name) => fs.readFileSync(dataPath(`golden/${name}`), 'utf8');

for (const name of ['every_record', 'legacy_minimal']) {
  test(`golden round trip: ${name}`, () => {
    const e = new Engine();
    assert.equal(e.callText('lab_open_scene', golden(`${name}.psim`)), 0, e.resultText());
    assert.equal(e.sceneJson(), golden(`${name}.expected.json`).replace(/\n+$/, ''));
  });
}

const fresh = () => {
  const e = new Engine();
  e.x.lab_new_scene();
  return e;
};

const replaceIn = (text, from, to) => {
  assert.ok(text.includes(from), from);
  return text.replace(from, to);
};

test('hostile documents give status 2 and leave the scene as it was', () => {
  const e = fresh();
  const scene = e.sceneJson();
  const cases = [
    ['non-finite', replaceIn(scene, '"gridSize":1', '"gridSize":1e400'), 'viewSettings.gridSize'],
    ['float overflow', replaceIn(scene, '"gridSize":1', '"gridSize":1e39'), 'viewSettings.gridSize'],
    ['wrong type', replaceIn(scene, '"showGrid":true', '"showGrid":"yes"'), 'viewSettings.showGrid'],
    ['missing member', replaceIn(scene, '"units":"metric",', ''), 'units'],
    ['unknown case', replaceIn(scene, '"units":"metric"', '"units":"cubits"'), 'units'],
    ['deep nesting', replaceIn(scene, '"bodies":[]', '"bodies":' + '['.repeat(200000)), 'nested'],
    ['50 MB', ' '.repeat(50 * 1024 * 1024), 'larger than'],
    ['not JSON', '\u00ff\u00fe{', 'parse error'],
  ];
  for (const [what, text, fragment] of cases) {
    assert.equal(e.callText('lab_open_scene', text), 2, what);
    assert.ok(e.resultText().includes(fragment), `${what}: ${e.resultText()}`);
    assert.equal(e.sceneJson(), scene, `${what}: the scene is unchanged`);
  }
});

test('a wrapped file and its bare scene decode alike', () => {
  const e = fresh();
  const scene = e.sceneJson();
  assert.equal(e.callText('lab_open_scene', `{"cards":[],"scene":${scene},"graphs":[]}`), 0);
  assert.equal(e.sceneJson(), scene);
  assert.equal(e.x.lab_reset(), 0);
  assert.equal(e.sceneJson(), scene);
});
