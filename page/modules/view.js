// The mapping between world metres (y up) and canvas pixels (y down).
import { pointOf } from './domain_values.js';
import { waveExtent } from './draw_waves.js';

const MARGIN = 0.1; // share of the canvas left free around the fitted scene
const DEFAULT_SCALE = 50; // pixels per metre when there is nothing to fit

export class View {
  constructor() {
    this.scale = DEFAULT_SCALE;
    this.center = [0, 0];
    this.width = 1;
    this.height = 1;
  }

  resize(width, height) {
    this.width = width;
    this.height = height;
  }

  // Frames the scene at its start: the scene's own centre and zoom when it sets
  // them (the zoom multiplies the fitted scale), else the bodies' extent.
  frame(description, state) {
    const box = sceneExtent(description, state);
    let scale = DEFAULT_SCALE;
    let center = [0, 0];
    if (box) {
      const w = Math.max(box.maxX - box.minX, 0.5);
      const h = Math.max(box.maxY - box.minY, 0.5);
      scale = Math.min(this.width / w, this.height / h) * (1 - 2 * MARGIN);
      center = [(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2];
    }
    if (Array.isArray(description.center)) center = description.center;
    if (Number.isFinite(description.zoom) && description.zoom > 0) scale *= description.zoom;
    this.scale = scale;
    this.center = center;
  }

  // Canvas transform for world drawing: apply with ctx.setTransform.
  matrix(pixelRatio) {
    const s = this.scale * pixelRatio;
    return [s, 0, 0, -s,
      (this.width / 2 - this.center[0] * this.scale) * pixelRatio,
      (this.height / 2 + this.center[1] * this.scale) * pixelRatio];
  }

  toCanvas(x, y) {
    return [this.width / 2 + (x - this.center[0]) * this.scale,
      this.height / 2 - (y - this.center[1]) * this.scale];
  }

  // The visible world rectangle.
  visible() {
    const halfW = this.width / 2 / this.scale;
    const halfH = this.height / 2 / this.scale;
    return { minX: this.center[0] - halfW, maxX: this.center[0] + halfW,
      minY: this.center[1] - halfH, maxY: this.center[1] + halfH };
  }
}

// Bounding box of every body's pieces at the positions of `state` and of the
// domain objects (circuit terminals, gas boxes, liquids, optical elements), or null.
export function sceneExtent(description, state) {
  const bodies = description.bodies || [];
  let box = labExtent(description.lab);
  bodies.forEach((body, i) => {
    const x = state[6 + 6 * i];
    const y = state[7 + 6 * i];
    const angle = state[8 + 6 * i];
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    for (const point of bodyOutlinePoints(body)) {
      const c = Math.cos(angle || 0);
      const s = Math.sin(angle || 0);
      const wx = x + c * point[0] - s * point[1];
      const wy = y + s * point[0] + c * point[1];
      if (!box) box = { minX: wx, maxX: wx, minY: wy, maxY: wy };
      box.minX = Math.min(box.minX, wx);
      box.maxX = Math.max(box.maxX, wx);
      box.minY = Math.min(box.minY, wy);
      box.maxY = Math.max(box.maxY, wy);
    }
  });
  return box;
}

// Points in body coordinates that enclose the body's pieces.
function bodyOutlinePoints(body) {
  const points = [];
  for (const piece of body.pieces || []) {
    const [ox, oy] = piece.offset || [0, 0];
    const a = piece.angle || 0;
    const c = Math.cos(a);
    const s = Math.sin(a);
    if (Number.isFinite(piece.radius)) {
      const r = piece.radius;
      points.push([ox - r, oy - r], [ox + r, oy + r]);
    }
    for (const [px, py] of piece.points || []) points.push([ox + c * px - s * py, oy + s * px + c * py]);
  }
  return points;
}

function labExtent(lab) {
  if (!lab || typeof lab !== 'object') return null;
  const box = { minX: Infinity, maxX: -Infinity, minY: Infinity, maxY: -Infinity };
  // Each point with room of (rx, ry) around it.
  const add = (p, rx = 0, ry = rx) => {
    if (!p) return;
    box.minX = Math.min(box.minX, p[0] - rx);
    box.maxX = Math.max(box.maxX, p[0] + rx);
    box.minY = Math.min(box.minY, p[1] - ry);
    box.maxY = Math.max(box.maxY, p[1] + ry);
  };
  const CAPTION = 0.6; // m about a terminal for the parts' captions
  for (const part of Array.isArray(lab.circuit) ? lab.circuit : []) {
    add(pointOf(part && part.a), CAPTION);
    add(pointOf(part && part.b), CAPTION);
  }
  for (const gas of Array.isArray(lab.gases) ? lab.gases : []) {
    const center = pointOf(gas && gas.center);
    if (!center || !(gas.drawScale > 0) || !(gas.width > 0) || !(gas.startHeight > 0)) continue;
    const w = (gas.width * gas.drawScale) / 2;
    const h = (gas.startHeight * gas.drawScale) / 2;
    add([center[0], center[1] - 0.25], w, h + 0.25); // and the values under the box
  }
  // A liquid's block, or the room about a tap's mouth.
  for (const liquid of Array.isArray(lab.liquids) ? lab.liquids : []) {
    const center = pointOf(liquid && liquid.center);
    if (!center) continue;
    const tap = liquid.form === 'tap';
    add(center, tap ? 0.2 : Math.abs(liquid.width) / 2 || 0, tap ? 0.2 : Math.abs(liquid.height) / 2 || 0);
  }
  const elements = lab.optics && Array.isArray(lab.optics.elements) ? lab.optics.elements : [];
  for (const element of elements) add(pointOf(element && element.center));
  // A wave object spans its own frame about its centre, turned with it.
  for (const wave of Array.isArray(lab.waves) ? lab.waves : []) {
    const center = pointOf(wave && wave.center);
    const half = waveExtent(wave);
    if (!center || !half) continue;
    const angle = Number.isFinite(wave.angle) ? wave.angle : 0;
    const c = Math.abs(Math.cos(angle));
    const s = Math.abs(Math.sin(angle));
    add([center[0] - Math.sin(angle) * half.dy, center[1] + Math.cos(angle) * half.dy],
      c * half.halfW + s * half.halfH, s * half.halfW + c * half.halfH);
  }
  return box.minX <= box.maxX ? box : null;
}
