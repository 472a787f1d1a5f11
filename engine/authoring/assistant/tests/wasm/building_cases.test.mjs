// The scene-building tools on the wasm build: the case table's calls through
// lab_assistant give byte-identical answers, a refused call leaves
// lab_scene_json as it was, and the textbook scenes built through the tools
// run to their figures.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../../../../tests/wasm/engine.mjs';

const data = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../data');
const table = (name) => JSON.parse(fs.readFileSync(path.join(data, name), 'utf8'));
const callText = (call) => (typeof call === 'string' ? call : JSON.stringify(call));

for (const c of table('building_cases.json')) {
  test(c.name, () => {
    const e = new Engine();
    if (c.scene === 'new') assert.equal(e.x.lab_new_scene(), 0);
    else assert.equal(e.callText('lab_open_scene', fs.readFileSync(path.join(data, c.scene), 'utf8')), 0, e.resultText());
    for (const setup of c.setup) assert.equal(e.callText('lab_assistant', callText(setup)), 0, e.resultText());
    if (c.ticks) e.x.lab_step(c.ticks);
    const before = e.sceneJson();
    const status = e.callText('lab_assistant', callText(c.call));
    let text = e.resultText();
    assert.equal(status, c.status, text);
    if (status === 0) {
      const answer = JSON.parse(text);
      assert.ok(answer.scene, 'the changed scene comes with the answer');
      assert.equal(answer.kept === true, c.kept === true);
      text = answer.text;
    } else {
      assert.equal(e.sceneJson(), before);
    }
    assert.equal(text, c.text);
  });
}

function bodyState(e, name) {
  const index = JSON.parse(e.sceneJson()).bodies.findIndex((b) => b.name === name);
  const state = new Float64Array(e.x.memory.buffer, e.x.lab_state(), 6 + 6 * (index + 1));
  const at = 6 + 6 * index;
  return { x: state[at], y: state[at + 1], vx: state[at + 3], vy: state[at + 4] };
}

for (const s of table('textbook_tool_scenes.json')) {
  test(`textbook through the tools: ${s.name}`, () => {
    const e = new Engine();
    for (const call of s.calls) assert.equal(e.callText('lab_assistant', callText(call)), 0, e.resultText());
    const built = e.sceneJson();
    const other = new Engine();
    assert.equal(other.callText('lab_open_scene', built), 0);
    assert.equal(other.sceneJson(), built);
    for (const check of s.checks) {
      if (check.ticks) e.x.lab_step(check.ticks);
      const value = bodyState(e, check.body)[check.read];
      assert.ok(Math.abs(value - check.expected) <= check.tolerance,
        `${check.read} of ${check.body}: ${value}, expected ${check.expected} ± ${check.tolerance}`);
    }
  });
}

test('every tool offered to assistants is one the engine dispatches', async () => {
  const { ASSISTANT_TOOLS } = await import('../../../../../page/modules/assistant_tools.js');
  const e = new Engine();
  assert.equal(e.x.lab_new_scene(), 0);
  for (const tool of ASSISTANT_TOOLS) {
    e.callText('lab_assistant', JSON.stringify({ tool: tool.name, arguments: {} }));
    assert.doesNotMatch(e.resultText(), /^Unknown tool|is not available in this version/, tool.name);
  }
});
