// The handles of the selection: a moving body's starting-velocity arrow
// (catching half metres per second and the usual angles) and its turning
// handle (15° steps), the size of a box or a circle (grown away from what it
// stands on, its mass following its area), a slope's corners (the top catches the textbook
// angles), a connection's two ends (dragged onto bodies by the engine's end
// rule). Alt moves the velocity and turning handles freely.
import { bodyPose } from '../draw.js';
import { jointAnchors } from './hit.js';
import { snappedVelocity, endTarget, wedgeCorner } from './engine_calls.js';

export const VELOCITY_METRES = 0.25; // m of handle per m/s
const TURN_GAP = 0.35; // m beyond the body's reach
const TURN_STEP = Math.PI / 12;
const END_TOLERANCE = 0.1; // m

// How far the body's pieces reach from its origin.
function reach(body) {
  let r = 0;
  for (const piece of body.pieces || []) {
    const [ox, oy] = piece.offset || [0, 0];
    if (Number.isFinite(piece.radius)) r = Math.max(r, Math.hypot(ox, oy) + piece.radius);
    for (const [x, y] of piece.points || []) r = Math.max(r, Math.hypot(ox + x, oy + y));
  }
  return r;
}

// The handles shown for the selection, in world coordinates.
export function handlesOf(description, state, selection) {
  const handles = [];
  if (selection.bodies.length === 1) {
    const b = selection.bodies[0];
    const body = description.bodies[b];
    const pose = bodyPose(state, b);
    if (body && pose && !body.fixed) {
      const v = body.velocity || [0, 0];
      handles.push({ kind: 'velocity', body: b, from: [pose.x, pose.y], at: [pose.x + v[0] * VELOCITY_METRES, pose.y + v[1] * VELOCITY_METRES] });
      const r = reach(body) + TURN_GAP;
      handles.push({ kind: 'turn', body: b, from: [pose.x, pose.y], at: [pose.x - Math.sin(pose.angle) * r, pose.y + Math.cos(pose.angle) * r] });
    }
    const size = sizeOf(body);
    if (body && pose && size) {
      const corner = size.radius ? [size.radius, 0] : [size.width / 2, size.height / 2];
      handles.push({ kind: 'size', body: b, pose, size, at: toWorld(pose, corner) });
    }
    if (body && pose && Array.isArray(body.wedge)) {
      body.wedge.forEach((corner, index) => handles.push({ kind: 'wedge', body: b, index, pose, at: toWorld(pose, corner) }));
    }
  }
  if (selection.joint >= 0) {
    jointAnchors(description, state, selection.joint).forEach((at, end) => {
      if (Number.isFinite(at[0]) && Number.isFinite(at[1])) handles.push({ kind: 'end', joint: selection.joint, end, at });
    });
  }
  return handles;
}

// A box's width and height or a circle's radius; null for other shapes.
function sizeOf(body) {
  if (!body || body.ground) return null;
  if (Array.isArray(body.size)) return { width: body.size[0], height: body.size[1] };
  const pieces = body.pieces || [];
  if (pieces.length === 1 && Number.isFinite(pieces[0].radius)) return { radius: pieces[0].radius };
  return null;
}

function toBody(pose, [x, y]) {
  const c = Math.cos(pose.angle);
  const s = Math.sin(pose.angle);
  return [c * (x - pose.x) + s * (y - pose.y), -s * (x - pose.x) + c * (y - pose.y)];
}

const MIN_SIZE = 0.05; // m

// The new size from the dragged corner; the bottom (in the body's frame)
// stays where it is, so a body resting on a surface grows away from it.
function resized(handle, point) {
  const { pose, size } = handle;
  const [lx, ly] = toBody(pose, point);
  const up = [-Math.sin(pose.angle), Math.cos(pose.angle)];
  if (size.radius) {
    const radius = Math.max(Math.hypot(lx, ly), MIN_SIZE);
    const rise = radius - size.radius;
    return { spec: { radius }, centre: [pose.x + up[0] * rise, pose.y + up[1] * rise], corner: [radius, 0] };
  }
  const width = Math.max(2 * Math.abs(lx), MIN_SIZE);
  const height = Math.max(ly + size.height / 2, MIN_SIZE);
  const rise = (height - size.height) / 2;
  return { spec: { width, height }, centre: [pose.x + up[0] * rise, pose.y + up[1] * rise], corner: [width / 2, height / 2] };
}

function toWorld(pose, [x, y]) {
  const c = Math.cos(pose.angle);
  const s = Math.sin(pose.angle);
  return [pose.x + c * x - s * y, pose.y + s * x + c * y];
}

// The preview outline of a resized box (corners) or circle (a polygon of it).
function outline(pose, spec) {
  const corners = spec.radius
    ? Array.from({ length: 32 }, (_, k) => [spec.radius * Math.cos((k * Math.PI) / 16), spec.radius * Math.sin((k * Math.PI) / 16)])
    : [[-1, -1], [1, -1], [1, 1], [-1, 1]].map(([sx, sy]) => [(sx * spec.width) / 2, (sy * spec.height) / 2]);
  return corners.map((c) => toWorld(pose, c));
}

export function handleAt(handles, point, radius) {
  return handles.find((h) => Math.hypot(h.at[0] - point[0], h.at[1] - point[1]) <= radius) || null;
}

// Where a dragged handle lands, and the edit that sets it there.
export function dragHandle(engine, description, handle, point, free) {
  if (handle.kind === 'velocity') {
    let v = [(point[0] - handle.from[0]) / VELOCITY_METRES, (point[1] - handle.from[1]) / VELOCITY_METRES];
    if (!free) v = snappedVelocity(engine, Math.hypot(...v), Math.atan2(v[1], v[0]));
    const body = description.bodies[handle.body];
    return {
      at: [handle.from[0] + v[0] * VELOCITY_METRES, handle.from[1] + v[1] * VELOCITY_METRES],
      request: { update: { body: handle.body, spec: { name: body.name, vx: v[0], vy: v[1] } } },
    };
  }
  if (handle.kind === 'turn') {
    let angle = Math.atan2(point[1] - handle.from[1], point[0] - handle.from[0]) - Math.PI / 2;
    if (!free) angle = Math.round(angle / TURN_STEP) * TURN_STEP;
    const r = Math.hypot(handle.at[0] - handle.from[0], handle.at[1] - handle.from[1]);
    return {
      at: [handle.from[0] - Math.sin(angle) * r, handle.from[1] + Math.cos(angle) * r],
      angle,
      request: { move: { body: handle.body, x: handle.from[0], y: handle.from[1], angle } },
    };
  }
  if (handle.kind === 'size') {
    const body = description.bodies[handle.body];
    const { spec, centre, corner } = resized(handle, point);
    const pose = { ...handle.pose, x: centre[0], y: centre[1] };
    return {
      at: toWorld(pose, corner),
      outline: outline(pose, spec),
      request: { update: { body: handle.body, spec: { name: body.name, ...spec, x: centre[0], y: centre[1], density: body.density } } },
    };
  }
  if (handle.kind === 'wedge') {
    const corners = wedgeCorner(engine, handle.body, handle.index, point[0], point[1]);
    if (!Array.isArray(corners)) return { at: handle.at, request: null };
    return {
      at: toWorld(handle.pose, corners[handle.index]),
      outline: corners.map((corner) => toWorld(handle.pose, corner)),
      request: { polygon: { body: handle.body, vertices: corners } },
    };
  }
  const target = endTarget(engine, handle.joint, handle.end, point[0], point[1], END_TOLERANCE);
  const at = target && Array.isArray(target.at) ? target.at : point;
  return { at, request: { moveJointEnd: { index: handle.joint, end: handle.end, at: point, tolerance: END_TOLERANCE } } };
}
