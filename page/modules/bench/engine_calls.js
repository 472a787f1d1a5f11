// The engine calls of the bench: edits, the view, the clipboard and the
// drawing and snapping questions asked while the pointer moves. Each takes
// the page's Engine and answers with plain values.

function json(engine) {
  try {
    return JSON.parse(engine.resultText());
  } catch {
    return null;
  }
}

// An edit request: { status: 0, description } or { status: 1, message }.
export function edit(engine, request) {
  const status = engine.callText('lab_edit', JSON.stringify(request));
  if (status === 0) return { status, description: JSON.parse(engine.resultText()) };
  return { status: 1, message: engine.resultText() };
}

// View settings that keep the run: the new description, or the message.
export function viewEdit(engine, request) {
  engine.callText('lab_view_edit', JSON.stringify(request));
  const answer = json(engine);
  return answer && typeof answer === 'object' ? { status: 0, description: answer } : { status: 1, message: engine.resultText() };
}

// The clipboard text of the bodies, or null with the engine's message.
export function copy(engine, bodies) {
  const status = engine.callText('lab_copy', JSON.stringify({ bodies }));
  const text = engine.resultText();
  return status === 0 ? { text } : { text: null, message: text };
}

// The indices of the bodies the last edit made.
export function made(engine) {
  engine.call('lab_made');
  const list = json(engine);
  return Array.isArray(list) ? list : [];
}

export function drawnShape(engine, tool, from, to) {
  engine.call('lab_drawn_shape', tool, from[0], from[1], to[0], to[1]);
  return json(engine);
}

export function shapeOptions(engine, sides, turns) {
  engine.call('lab_shape_options', sides, turns);
}

// [x, y, angle] of body resting on a surface near the pose, or null.
export function snapBody(engine, body, x, y, angle, tolerance) {
  engine.call('lab_snap_body', body, x, y, angle, tolerance);
  return json(engine);
}

export function drawingSnap(engine, x, y, radius) {
  engine.call('lab_drawing_snap', x, y, radius);
  return json(engine);
}

export function snappedVelocity(engine, speed, angle) {
  engine.call('lab_snapped_velocity', speed, angle);
  const [vx, vy] = engine.resultNumbers();
  return [vx, vy];
}

export function wedgeCorner(engine, body, corner, x, y) {
  engine.call('lab_wedge_corner', body, corner, x, y);
  return json(engine);
}

// Where a connection's end would land: { at, body } or null.
export function endTarget(engine, joint, end, x, y, tolerance) {
  return engine.call('lab_end_target', joint, end, x, y, tolerance) === 1 ? json(engine) : null;
}

// [[index, x, y, angle], …] of the bodies that follow body to that pose.
export function carriedLinks(engine, body, x, y, angle) {
  return engine.call('lab_carried_links', body, x, y, angle) === 1 ? json(engine) || [] : [];
}

export function setupIssues(engine) {
  if (!engine.has('lab_setup_issues')) return [];
  engine.call('lab_setup_issues');
  const list = json(engine);
  return Array.isArray(list) ? list : [];
}

// Arrows of every moving body at the time shown ([{ body, acceleration, net, forces }]).
export function arrows(engine, withForces) {
  engine.call('lab_arrows', withForces ? 1 : 0);
  const list = json(engine);
  return Array.isArray(list) ? list : [];
}

// A body's recorded path as a flat [x, y, x, y, …] list.
export function path(engine, body, from = 0) {
  const count = engine.call('lab_path', body, from);
  if (count <= 0) return new Float64Array(0);
  return engine.resultNumbers().slice(1, 1 + 2 * count);
}

// Strobe images [x, y, angle] × n.
export function strobe(engine, body, interval) {
  const count = engine.call('lab_strobe', body, interval, -1);
  return count > 0 ? engine.resultNumbers().slice(0, 3 * count) : new Float64Array(0);
}

export function orbits(engine) {
  engine.call('lab_orbits');
  const list = json(engine);
  return Array.isArray(list) ? list : [];
}

// The field probe at a point in metres: { electric, potential, gravity, … }.
export function probe(engine, x, y) {
  engine.call('lab_probe', x, y);
  return json(engine);
}

// Adds or removes rulers and protractors (any time: measuring never waits
// for the start); true when the scene's measures changed.
export function measureEdit(engine, request) {
  return engine.callText('lab_measure_edit', JSON.stringify(request)) === 0;
}

// The rulers and protractors with their ends where the state vector shown puts the bodies.
export function measuresAt(engine, state) {
  engine.callText('lab_measures_at', JSON.stringify(Array.from(state.subarray(6))));
  const reply = json(engine);
  return {
    rulers: Array.isArray(reply && reply.rulers) ? reply.rulers : [],
    protractors: Array.isArray(reply && reply.protractors) ? reply.protractors : [],
  };
}

// A photogate's readings: { lit, rows: [{ name, value, unit, digits }] } of
// the light detector at `index` of the scene's optics.
export function photogateReadings(engine, index) {
  engine.call('lab_lab_readings', 3, index);
  const reply = json(engine);
  return { lit: Boolean(reply && reply.lit), rows: Array.isArray(reply && reply.rows) ? reply.rows : [] };
}
