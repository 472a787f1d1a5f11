// A new meter or control in the scene: the scene document with one more
// record, applied again through the engine (a change of the scene, so only
// at its start). The meter reads the first moving body's speed; the control
// sets gravity. Both are then set up by a double-click (their settings).

const DOWN = 0.1; // each new instrument a little lower than the last

function uuid() {
  return crypto.randomUUID().toUpperCase();
}

// The record of a new instrument of `kind` ("meter" or "control") for the
// scene object `scene`; null when a meter has no moving body to read.
export function newInstrument(kind, scene) {
  const count = (scene.meters || []).length + (scene.controls || []).length;
  const position = { x: 0.05, y: Math.min(0.05 + DOWN * count, 0.9) };
  if (kind === 'meter') {
    const body = (scene.bodies || []).find((b) => b && b.type === 2); // 2: a moving (dynamic) body
    if (!body) return null;
    return { id: uuid(), target: body.id, quantity: 'Speed', style: 'digital', position };
  }
  const g = scene.worldSettings && scene.worldSettings.gravity ? Math.hypot(scene.worldSettings.gravity.x, scene.worldSettings.gravity.y) : 9.81;
  return { id: uuid(), property: 'Gravity g', minimum: 0, maximum: Math.max(2 * g, 20), position, style: 'Slider' };
}

// Applies the scene with the new instrument: the engine's answer (status 0
// with the description), or a refusal with its message.
export function addInstrument(engine, kind) {
  let scene;
  try {
    scene = JSON.parse(engine.sceneJson());
  } catch {
    return { status: 2, message: 'Η σκηνή δεν διαβάστηκε.' };
  }
  const record = newInstrument(kind, scene);
  if (!record) return { status: 2, message: 'Ο μετρητής χρειάζεται ένα κινητό σώμα.' };
  const list = kind === 'meter' ? 'meters' : 'controls';
  scene[list] = [...(scene[list] || []), record];
  return engine.openScene(JSON.stringify({ scene }));
}
