// The textbook cases of data/physics_cases.json on the wasm build, through
// the exports as the page calls them: lab_open_scene, lab_step one tick at a
// time, lab_state, lab_series, lab_arrows and lab_setup_issues. The native
// suite runs the same table (physics_cases_test.cpp). Each case is a subtest.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { Engine, dataPath } from './engine.mjs';

const table = JSON.parse(fs.readFileSync(dataPath('physics_cases.json'), 'utf8'));

// RFC 7386 merge patch, as the native runner's nlohmann merge_patch.
function mergePatch(target, patch) {
  if (patch === null || typeof patch !== 'object' || Array.isArray(patch)) return patch;
  const out = target !== null && typeof target === 'object' && !Array.isArray(target) ? { ...target } : {};
  for (const [key, value] of Object.entries(patch)) {
    if (value === null) delete out[key];
    else out[key] = mergePatch(out[key], value);
  }
  return out;
}

function sceneText(engine, c) {
  engine.x.lab_new_scene();
  const scene = JSON.parse(engine.sceneJson());
  if (c.world) scene.worldSettings = mergePatch(scene.worldSettings, c.world);
  for (const list of ['bodies', 'joints', 'contactPairs', 'fieldRegions', 'forces']) {
    if (c[list]) scene[list] = c[list].map((r) => mergePatch(list === 'bodies' ? table.body : {}, r));
  }
  return JSON.stringify(scene);
}

function state(engine) {
  const address = engine.x.lab_state();
  const head = new Float64Array(engine.x.memory.buffer, address, 6);
  return Array.from(new Float64Array(engine.x.memory.buffer, address, 6 + 6 * head[4] + 4 * head[5]));
}

const bodyValues = {
  x: (b) => b[0], y: (b) => b[1], angle: (b) => b[2], vx: (b) => b[3], vy: (b) => b[4], omega: (b) => b[5],
  speed: (b) => Math.hypot(b[3], b[4]),
};

function read(engine, check) {
  const s = state(engine);
  switch (check.read) {
    case 'issues':
      engine.x.lab_setup_issues();
      return JSON.parse(engine.resultText()).filter((issue) => issue.kind === check.kind).length;
    case 'broken':
      return Number.isNaN(s[6 + 6 * s[4] + 4 * check.joint]) ? 1 : 0;
    case 'quantity': {
      const pairs = engine.x.lab_series(check.body, 0, check.quantity, 0);
      const values = engine.resultNumbers();
      let value = NaN;
      for (let i = 0; i < pairs; i++) if (values[1 + 2 * i] <= s[0] + 1e-9) value = values[2 + 2 * i];
      return value;
    }
    case 'arrow': {
      engine.x.lab_arrows(1);
      const arrows = JSON.parse(engine.resultText()).find((a) => a.body === check.body);
      return (arrows ? arrows.forces : []).filter((f) => f.kind === check.kind)
        .reduce((size, f) => size + Math.hypot(f.x, f.y), 0);
    }
    default:
      return bodyValues[check.read](s.slice(6 + 6 * check.body, 12 + 6 * check.body));
  }
}

for (const c of table.cases) {
  test(c.name, () => {
    const e = new Engine();
    assert.equal(e.callText('lab_open_scene', sceneText(e, c)), 0, e.resultText());
    for (const check of c.checks) {
      while (state(e)[0] + 1e-9 < check.t) e.x.lab_step(1);
      const value = read(e, check);
      assert.ok(Math.abs(value - check.expected) <= check.tolerance,
        `${check.read} at t = ${check.t}: ${value}, expected ${check.expected} ± ${check.tolerance}`);
    }
  });
}
