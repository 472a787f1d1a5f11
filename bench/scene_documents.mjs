// Scene documents built in code for the benchmarks: bodies with the
// document's every member, numbered ids, and the document around them.
const grey = { red: 0.6, green: 0.6, blue: 0.6, alpha: 1 };
let counter = 0;

export const nextId = () => `00000000-0000-4000-8000-${String(++counter).padStart(12, '0')}`;
export const box = (width, height) => ({ type: 'rectangle', width, height });
export const circle = (radius) => ({ type: 'circle', radius });

// A body (dynamic unless `type` says otherwise) with `members` merged in.
export function sceneBody(shape, x, y, { type = 2, angle = 0, material = {}, ...members } = {}) {
  const id = nextId();
  return {
    id, name: `Body ${counter}`, type, shape, transform: { position: { x, y }, angle },
    material: { density: 1, friction: 0.6, restitution: 0.1, ...material },
    style: { fillColor: grey, strokeColor: grey, strokeWidth: 1 },
    isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0,
    isAwake: true, allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0, ...members,
  };
}

// The scene document of `bodies` and `joints` under Earth's gravity, with
// `worldSettings` merged into the world settings.
export function sceneDocument(title, bodies, joints = [], worldSettings = {}) {
  const now = '2026-12-19T00:00:00Z';
  return {
    schemaVersion: 1,
    metadata: { title, author: '', description: '', learningObjective: '', createdAt: now, modifiedAt: now,
      version: '1.0', tags: [] },
    units: 'metric',
    worldSettings: { gravity: { x: 0, y: -9.81 }, linearDamping: 0, angularDamping: 0, allowSleep: true,
      warmStarting: true, continuousPhysics: true, subStepping: false, velocityIterations: 8,
      positionIterations: 3, conserveEnergy: false, ...worldSettings },
    viewSettings: { showGrid: true, gridSize: 1, showAxes: true, showVelocityVectors: false,
      velocityVectorScale: 0.5, showForceVectors: false, forceVectorScale: 1, backgroundColor: grey,
      gridColor: grey, axisColor: grey },
    bodies, joints,
  };
}
