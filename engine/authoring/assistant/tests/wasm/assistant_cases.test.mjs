// The assistant's case table on the wasm build: the same calls through the
// exports, as the page makes them, give byte-identical answers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Engine } from '../../../../tests/wasm/engine.mjs';

const data = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../data');
const cases = JSON.parse(fs.readFileSync(path.join(data, 'assistant_cases.json'), 'utf8'));

for (const c of cases) {
  test(c.name, () => {
    const e = new Engine();
    if (c.scene === 'new') assert.equal(e.x.lab_new_scene(), 0);
    else if (c.scene !== 'none') {
      assert.equal(e.callText('lab_open_scene', fs.readFileSync(path.join(data, c.scene), 'utf8')), 0, e.resultText());
    }
    if (c.ticks) e.x.lab_step(c.ticks);
    const status = e.callText('lab_assistant', c.call);
    let text = e.resultText();
    assert.equal(status, c.status, text);
    if (status === 0) {
      const answer = JSON.parse(text);
      assert.deepEqual(Object.keys(answer), ['text']);
      text = answer.text;
    }
    if (c.text !== undefined) assert.equal(text, c.text);
    for (const part of c.contains || []) assert.ok(text.includes(part), text);
  });
}
