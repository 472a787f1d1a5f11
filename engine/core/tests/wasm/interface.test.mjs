import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';

test('memory calls', () => {
  const e = new Engine();
  assert.equal(e.x.lab_result_len(), 0, 'no result before the first call');
  const p = e.x.lab_alloc(0);
  assert.ok(p > 0, 'a size of 0 still gives a valid block');
  e.memory[p] = 7;
  e.x.lab_free(p);
  e.x.lab_free(0);
  const q = e.x.lab_alloc(-5);
  assert.ok(q > 0);
  e.x.lab_free(q);
});

test('a second _initialize traps', () => {
  const e = new Engine();
  assert.throws(() => e.x._initialize(), WebAssembly.RuntimeError);
});

test('the first scene is untitled and new scenes are "New Scene"', () => {
  const e = new Engine();
  assert.equal(JSON.parse(e.sceneJson()).metadata.title, 'Untitled Scene');
  assert.equal(e.x.lab_new_scene(), 0);
  const scene = JSON.parse(e.sceneJson());
  assert.equal(scene.metadata.title, 'New Scene');
  assert.equal(scene.metadata.version, '1.0');
  assert.equal(scene.units, 'metric');
  assert.deepEqual(scene.viewSettings.fadeTrajectory, true);
});

test('an empty or null text is refused and the scene stays', () => {
  const e = new Engine();
  e.x.lab_new_scene();
  const before = e.sceneJson();
  assert.equal(e.x.lab_open_scene(0, 0), 2);
  assert.ok(e.resultText().length > 0, 'a text result describes the failure');
  assert.equal(e.callText('lab_open_scene', ''), 2);
  assert.equal(e.sceneJson(), before);
});

test('translation table: set, replaced and removed', () => {
  const e = new Engine();
  e.callText('lab_set_translations', JSON.stringify({ 'New Scene': 'Νέα σκηνή' }));
  e.callText('lab_set_translations', '[]');
  e.callText('lab_set_translations', '{"a": 1}');
  // Nothing is written to the result buffer by any of these.
  assert.equal(e.x.lab_result_len(), 0);
});

test('memory exhaustion reports on standard error and aborts the module', async () => {
  const fs = await import('node:fs');
  const os = await import('node:os');
  const path = await import('node:path');
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'lab-')), 'stderr');
  const fd = fs.openSync(log, 'w');
  const e = new Engine({ stderr: fd });
  assert.throws(() => e.x.lab_alloc(0x7fffffff), WebAssembly.RuntimeError);
  fs.closeSync(fd);
  assert.match(fs.readFileSync(log, 'utf8'), /^Fatal error: failed to allocate 2147483647 bytes of memory with alignment 8\n/);
});
