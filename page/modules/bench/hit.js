// What lies under the pointer: bodies by their drawn pieces at the pose of
// the state shown, connections by the line between their anchors.
import { bodyPose } from '../draw.js';

// World point p in the frame of a pose.
function toBody(pose, p) {
  const dx = p[0] - pose.x;
  const dy = p[1] - pose.y;
  const c = Math.cos(pose.angle);
  const s = Math.sin(pose.angle);
  return [c * dx + s * dy, -s * dx + c * dy];
}

function insidePolygon(points, [x, y]) {
  let inside = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
    const [xi, yi] = points[i];
    const [xj, yj] = points[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

function insidePiece(piece, local, slack) {
  const [ox, oy] = piece.offset || [0, 0];
  const a = piece.angle || 0;
  const dx = local[0] - ox;
  const dy = local[1] - oy;
  const p = [Math.cos(a) * dx + Math.sin(a) * dy, -Math.sin(a) * dx + Math.cos(a) * dy];
  if (Number.isFinite(piece.radius)) return Math.hypot(p[0], p[1]) <= piece.radius + slack;
  return Array.isArray(piece.points) && piece.points.length > 2 && insidePolygon(piece.points, p);
}

export function bodyContains(body, pose, point, slack = 0) {
  const local = toBody(pose, point);
  return (body.pieces || []).some((piece) => insidePiece(piece, local, slack));
}

// The index of the topmost body under the world point, or -1. Pivot markers
// are small: they are found within `slack` metres.
export function bodyAt(description, state, point, slack = 0) {
  const bodies = (description && description.bodies) || [];
  for (let i = bodies.length - 1; i >= 0; i--) {
    const pose = bodyPose(state, i);
    if (pose && bodyContains(bodies[i], pose, point, bodies[i].pivot ? slack : 0)) return i;
  }
  return -1;
}

function segmentDistance([px, py], [ax, ay], [bx, by]) {
  const dx = bx - ax;
  const dy = by - ay;
  const length2 = dx * dx + dy * dy;
  const t = length2 > 0 ? Math.min(Math.max(((px - ax) * dx + (py - ay) * dy) / length2, 0), 1) : 0;
  return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}

// The anchors of connection j in the state: [[ax, ay], [bx, by]].
export function jointAnchors(description, state, j) {
  const base = 6 + 6 * ((description.bodies || []).length) + 4 * j;
  return [[state[base], state[base + 1]], [state[base + 2], state[base + 3]]];
}

// The index of the connection whose line passes within `reach` metres, or -1.
export function jointAt(description, state, point, reach) {
  const joints = (description && description.joints) || [];
  let best = -1;
  let bestDistance = reach;
  joints.forEach((joint, j) => {
    const [a, b] = jointAnchors(description, state, j);
    const haveA = Number.isFinite(a[0]) && Number.isFinite(a[1]);
    const haveB = Number.isFinite(b[0]) && Number.isFinite(b[1]);
    if (!haveA && !haveB) return;
    const d = segmentDistance(point, haveA ? a : b, haveB ? b : a);
    if (d <= bestDistance) {
      best = j;
      bestDistance = d;
    }
  });
  return best;
}

// The bodies whose positions lie in the world rectangle between two corners.
export function bodiesInRect(description, state, a, b) {
  const [minX, maxX] = [Math.min(a[0], b[0]), Math.max(a[0], b[0])];
  const [minY, maxY] = [Math.min(a[1], b[1]), Math.max(a[1], b[1])];
  const found = [];
  ((description && description.bodies) || []).forEach((body, i) => {
    const pose = bodyPose(state, i);
    if (pose && !body.pivot && pose.x >= minX && pose.x <= maxX && pose.y >= minY && pose.y <= maxY) found.push(i);
  });
  return found;
}
