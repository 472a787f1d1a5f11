// The mapping between world metres (y up) and canvas pixels (y down).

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
// domain objects (circuit terminals, gas boxes, optical elements), or null.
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
  const points = [];
  const add = (p) => {
    if (Array.isArray(p) && Number.isFinite(p[0]) && Number.isFinite(p[1])) points.push(p);
    else if (p && Number.isFinite(p.x) && Number.isFinite(p.y)) points.push([p.x, p.y]);
  };
  // Terminals, with room around them for the parts' captions.
  const CAPTION = 0.6; // m
  for (const part of Array.isArray(lab.circuit) ? lab.circuit : []) {
    for (const end of [part && part.a, part && part.b]) {
      if (!end || !Number.isFinite(end.x) || !Number.isFinite(end.y)) continue;
      add({ x: end.x - CAPTION, y: end.y - CAPTION });
      add({ x: end.x + CAPTION, y: end.y + CAPTION });
    }
  }
  for (const gas of Array.isArray(lab.gases) ? lab.gases : []) {
    if (!gas || !gas.center || !(gas.drawScale > 0)) continue;
    const w = (gas.width * gas.drawScale) / 2;
    const h = (gas.startHeight * gas.drawScale) / 2;
    add({ x: gas.center.x - w, y: gas.center.y - h - 0.5 }); // room for the values under the box
    add({ x: gas.center.x + w, y: gas.center.y + h });
  }
  const elements = lab.optics && Array.isArray(lab.optics.elements) ? lab.optics.elements : [];
  for (const element of elements) add(element && element.center);
  // A wave object's own frame spans a few metres about its centre (a photocell ±2.1 × ±1.2).
  for (const wave of Array.isArray(lab.waves) ? lab.waves : []) {
    if (!wave || !wave.center) continue;
    add({ x: wave.center.x - 2.2, y: wave.center.y - 1.8 });
    add({ x: wave.center.x + 2.2, y: wave.center.y + 1.2 });
  }
  if (points.length === 0) return null;
  const box = { minX: Infinity, maxX: -Infinity, minY: Infinity, maxY: -Infinity };
  for (const [x, y] of points) {
    box.minX = Math.min(box.minX, x);
    box.maxX = Math.max(box.maxX, x);
    box.minY = Math.min(box.minY, y);
    box.maxY = Math.max(box.maxY, y);
  }
  return box;
}
