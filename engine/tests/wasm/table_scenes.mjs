// The scene fixtures and the matching of results shared by the case tables
// run through the wasm exports (the drawing and editing tables); the native
// suite has the same in tests/table_scenes.h, which describes a fixture.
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

// The scene document of fixture `name`.
export function sceneDocument(engine, scenes, name) {
  engine.x.lab_new_scene();
  const doc = JSON.parse(engine.sceneJson());
  let fixture = scenes[name];
  if (fixture.from) {
    Object.assign(doc.viewSettings, fixture.viewSettings);
    fixture = scenes[fixture.from];
  }
  for (const [key, value] of Object.entries(fixture)) {
    if (key === 'bodies' || key === 'joints') continue;
    if (key === 'viewSettings' || key === 'worldSettings') Object.assign(doc[key], value);
    else doc[key] = value;
  }
  doc.bodies = (fixture.bodies ?? []).map(body);
  doc.joints = (fixture.joints ?? []).map(joint);
  return JSON.stringify(doc);
}

// Empty when `got` matches `want`; otherwise where it differs.
export function mismatch(want, got, close, path = '') {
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
