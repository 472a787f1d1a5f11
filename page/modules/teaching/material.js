// The teaching material of the current scene (statement, solution, exercise,
// lesson, checks) as the engine's scene document holds it, and changes to it.
// A change goes to the engine as an edit request when the engine takes edits;
// otherwise the changed document is opened in its place. Either way the scene
// is installed afresh and starts at t = 0.

// Statistics of a measured answer, in the document's spelling.
export const STATISTICS = [
  ['maximum', 'Μέγιστη τιμή'],
  ['minimum', 'Ελάχιστη τιμή'],
  ['valueAtTime', 'Τιμή σε χρονική στιγμή'],
  ['atFirstContact', 'Τιμή στην πρώτη επαφή'],
  ['firstContactTime', 'Χρόνος πρώτης επαφής'],
  ['period', 'Περίοδος'],
  ['final', 'Τελική τιμή'],
];

export const QUESTION_KINDS = [
  ['choice', 'Πολλαπλής επιλογής'],
  ['number', 'Αριθμητική απάντηση'],
  ['measured', 'Μέτρηση από την κίνηση'],
  ['text', 'Γραπτή απάντηση'],
];

const text = (value) => (typeof value === 'string' ? value : '');
const list = (value) => (Array.isArray(value) ? value : []);
const object = (value) => (value && typeof value === 'object' && !Array.isArray(value) ? value : null);

// The material of a scene object (what lab_scene_json returns).
export function materialOf(sceneText) {
  let scene = null;
  try {
    scene = object(JSON.parse(sceneText));
  } catch {
    // no scene: no material
  }
  scene = scene || {};
  const lesson = object(scene.lesson);
  return {
    problem: text(scene.problem),
    solution: text(scene.solution),
    about: scene.problemKind === 'about', // the statement explains rather than asks
    exercise: object(scene.exercise),
    lesson: lesson && { title: text(lesson.title), steps: list(lesson.steps).filter(object) },
    checks: list(scene.checks).filter(object),
    bodies: list(scene.bodies).filter(object).filter((b) => b.type !== 0)
      .map((b) => ({ id: text(b.id), name: text(b.name) })),
  };
}

// A lesson question as [kind, payload]: {"choice": {...}} → ['choice', {...}];
// a measured question's payload is its exercise record.
export function questionOf(step) {
  const question = object(step && step.question);
  if (!question) return null;
  const [kind] = Object.keys(question);
  const payload = object(question[kind]);
  if (!payload) return null;
  return kind === 'measured' ? [kind, object(payload._0) || {}] : [kind, payload];
}

export function questionRecord(kind, payload) {
  return { [kind]: kind === 'measured' ? { _0: payload } : payload };
}

// Applies one change, given as the members of an edit request ({ problem },
// { exercise }, { removeExercise: true }, { lesson }, { removeLesson: true },
// { checks }); answers as the engine's scene-applying calls do.
export function changeMaterial(engine, change) {
  if (engine.has('lab_edit')) {
    const status = engine.callText('lab_edit', JSON.stringify(change));
    const answer = engine.resultText();
    return status === 0 ? { status, description: JSON.parse(answer) } : { status, message: answer };
  }
  const scene = JSON.parse(engine.sceneJson());
  for (const [name, value] of Object.entries(change)) {
    if (name === 'removeExercise') delete scene.exercise;
    else if (name === 'removeLesson') delete scene.lesson;
    else if ((name === 'problem' || name === 'solution') && value === '') delete scene[name];
    else if (name === 'checks' && value.length === 0) delete scene.checks;
    else scene[name] = value;
  }
  return engine.openScene(JSON.stringify({ scene }));
}

// A fresh identifier for a lesson step (a version 4 UUID in capitals).
export function newStepId() {
  const b = crypto.getRandomValues(new Uint8Array(16));
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const hex = Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('').toUpperCase();
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
