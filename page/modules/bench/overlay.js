// Drawn over the scene: the selection, the red outline of set-up problems,
// the preview of the tool in use and the selection rectangle.
import { bodyPose } from '../draw.js';
import { jointAnchors } from './hit.js';

const SELECTED = '#0a84ff';
const PROBLEM = '#ff3b30';
const PREVIEW = 'rgba(10,132,255,0.25)';

function piecePath(ctx, piece) {
  const [ox, oy] = piece.offset || [0, 0];
  const a = piece.angle || 0;
  const c = Math.cos(a);
  const s = Math.sin(a);
  if (Number.isFinite(piece.radius)) {
    ctx.moveTo(ox + piece.radius, oy);
    ctx.arc(ox, oy, piece.radius, 0, 2 * Math.PI);
  } else if (Array.isArray(piece.points) && piece.points.length > 1) {
    piece.points.forEach(([x, y], k) => {
      const wx = ox + c * x - s * y;
      const wy = oy + s * x + c * y;
      if (k === 0) ctx.moveTo(wx, wy);
      else ctx.lineTo(wx, wy);
    });
    ctx.closePath();
  }
}

function outlineBody(ctx, body, pose, color, width) {
  ctx.save();
  ctx.translate(pose.x, pose.y);
  ctx.rotate(pose.angle);
  ctx.beginPath();
  for (const piece of body.pieces || []) piecePath(ctx, piece);
  ctx.strokeStyle = color;
  ctx.lineWidth = width;
  ctx.stroke();
  ctx.restore();
}

function polyline(ctx, points, close) {
  ctx.beginPath();
  points.forEach(([x, y], k) => (k === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
  if (close) ctx.closePath();
}

// A drawn-shape preview of the engine (points, circle, or a box's size).
function drawShapePreview(ctx, shape, pixel) {
  if (!shape) return;
  ctx.beginPath();
  if (Array.isArray(shape.circle)) {
    const [x, y, r] = shape.circle;
    ctx.arc(x, y, r, 0, 2 * Math.PI);
  } else if (Array.isArray(shape.points)) {
    polyline(ctx, shape.points, true);
  }
  ctx.fillStyle = PREVIEW;
  ctx.fill();
  ctx.strokeStyle = SELECTED;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
}

function knob(ctx, [x, y], pixel) {
  ctx.beginPath();
  ctx.arc(x, y, 5 * pixel, 0, 2 * Math.PI);
  ctx.fillStyle = '#ffffff';
  ctx.fill();
  ctx.strokeStyle = SELECTED;
  ctx.lineWidth = 2 * pixel;
  ctx.stroke();
}

// Velocity arrows as a line to the knob; the dragged handle where it lands.
function drawHandles(ctx, pixel, handles, dragged) {
  for (const handle of handles) {
    const at = dragged && dragged.handle === handle ? dragged.at : handle.at;
    if (handle.from) {
      polyline(ctx, [handle.from, at], false);
      ctx.setLineDash(handle.kind === 'turn' ? [3 * pixel, 3 * pixel] : []);
      ctx.strokeStyle = SELECTED;
      ctx.lineWidth = 1.5 * pixel;
      ctx.stroke();
      ctx.setLineDash([]);
    }
    knob(ctx, at, pixel);
  }
}

export function drawOverlay(ctx, pixel, { description, state, selection, input, issues }) {
  const bodies = description.bodies || [];
  for (const issue of issues) {
    for (const b of issue.bodies || []) {
      const pose = bodyPose(state, b);
      if (pose && bodies[b]) outlineBody(ctx, bodies[b], pose, PROBLEM, 3 * pixel);
    }
  }
  for (const b of selection.bodies) {
    const pose = bodyPose(state, b);
    if (pose && bodies[b]) outlineBody(ctx, bodies[b], pose, SELECTED, 3 * pixel);
  }
  if (selection.joint >= 0) {
    const [a, b] = jointAnchors(description, state, selection.joint);
    const ends = [a, b].filter((p) => Number.isFinite(p[0]) && Number.isFinite(p[1]));
    if (ends.length > 0) {
      polyline(ctx, ends.length === 2 ? ends : [ends[0], ends[0]], false);
      ctx.strokeStyle = SELECTED;
      ctx.lineWidth = 5 * pixel;
      ctx.globalAlpha = 0.5;
      ctx.stroke();
      ctx.globalAlpha = 1;
    }
  }
  drawHandles(ctx, pixel, input.handles(), input.handleDrag);
  if (input.handleDrag && input.handleDrag.outline) drawShapePreview(ctx, { points: input.handleDrag.outline }, pixel);
  const preview = input.preview;
  if (preview) {
    if (preview.shape) drawShapePreview(ctx, preview.shape, pixel);
    const line = preview.line || preview.corners;
    if (line && line.length > 1) {
      polyline(ctx, line, false);
      ctx.setLineDash([6 * pixel, 4 * pixel]);
      ctx.strokeStyle = SELECTED;
      ctx.lineWidth = 1.5 * pixel;
      ctx.stroke();
      ctx.setLineDash([]);
    }
  }
  if (input.area) {
    const [[x0, y0], [x1, y1]] = input.area;
    ctx.beginPath();
    ctx.rect(x0, y0, x1 - x0, y1 - y0);
    ctx.fillStyle = 'rgba(10,132,255,0.08)';
    ctx.fill();
    ctx.strokeStyle = SELECTED;
    ctx.lineWidth = pixel;
    ctx.stroke();
  }
}
