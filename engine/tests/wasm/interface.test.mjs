import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Engine } from './engine.mjs';
import { body } from './scene_parts.mjs';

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

test('translation table: texts are translated when produced, until the table is removed', () => {
  const e = new Engine();
  e.x.lab_new_scene();
  const scene = JSON.parse(e.sceneJson());
  const rope = { id: 'R', name: 'Rope', type: 'rope', bodyA: 'Hook', bodyB: 'Ball',
    anchorA: { x: 0, y: 0 }, anchorB: { x: 1.2, y: 0 }, restLength: 1 };
  const bodies = [body('Hook', { type: 'rectangle', width: 0.2, height: 0.2 }, 0, 0, 0),
    body('Ball', { type: 'circle', radius: 0.1 }, 1.2, 0)];
  const ropeScene = JSON.stringify({ ...scene, bodies, joints: [rope] });
  const pulleyScene = JSON.stringify({ ...scene, bodies, joints: [{ ...rope, type: 'pulley' }] });
  const issueMessage = () => {
    assert.equal(e.callText('lab_open_scene', ropeScene), 0);
    e.x.lab_setup_issues();
    return JSON.parse(e.resultText())[0].message;
  };
  const worldError = () => {
    assert.equal(e.callText('lab_open_scene', pulleyScene), 3);
    return e.resultText();
  };
  const table = JSON.stringify({
    'Rope <name> is <length> m long but its ends are <separation> m apart': 'Το σχοινί <name> έχει μήκος <length> m',
    'Invalid parameter: A pulley needs a wheel': 'Η τροχαλία χρειάζεται τροχό',
  });

  const before = e.sceneJson();
  e.callText('lab_set_translations', table);
  assert.equal(e.resultText(), before, 'setting the table leaves the result buffer alone');
  assert.equal(issueMessage(), 'Το σχοινί Rope έχει μήκος 1 m');
  assert.equal(worldError(), 'Η τροχαλία χρειάζεται τροχό');
  assert.equal(e.x.lab_new_scene(), 0);
  assert.equal(issueMessage(), 'Το σχοινί Rope έχει μήκος 1 m', 'the table survives scene changes');

  // Anything but an object of strings removes the table.
  for (const bad of ['[]', '{"a": 1}', 'not json', '']) {
    e.callText('lab_set_translations', table);
    e.callText('lab_set_translations', bad);
    assert.equal(issueMessage(), 'Rope Rope is 1 m long but its ends are 1.2 m apart', bad);
    assert.equal(worldError(), 'Invalid parameter: A pulley needs a wheel', bad);
  }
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
