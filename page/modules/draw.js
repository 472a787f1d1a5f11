// Draws the scene description at the positions of the state vector: grid and
// axes, bodies (circles, polygons and the pieces of compound bodies), ground
// and ceiling hatching, joints, the domain objects (optics, photocells,
// circuit, gases, waves, liquids) with the values of the lab frame and the
// liquid's particles, and the scene's labels.
import { drawCircuit } from './draw_circuit.js';
import { drawOptics, drawPhotocells } from './draw_optics.js';
import { drawGases } from './draw_gas.js';
import { drawLiquids } from './draw_liquid.js';
import { drawWaves } from './draw_waves.js';

const BACKGROUND = '#f2f2f2';
const GRID = 'rgba(0,0,0,0.08)';
const AXES = 'rgba(0,0,0,0.35)';
const JOINT = '#3a3a3c';
const NO_FRAME = Object.freeze({});
const MAX_GRID_LINES = 400; // a tiny grid step on a wide view would draw forever

export class Renderer {
  constructor(canvas, view) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d');
    this.view = view;
    this.pixelRatio = 1;
  }

  // Matches the backing store to the canvas's CSS size; true when it changed.
  fit() {
    const ratio = window.devicePixelRatio || 1;
    const rect = this.canvas.getBoundingClientRect();
    const w = Math.max(1, Math.round(rect.width * ratio));
    const h = Math.max(1, Math.round(rect.height * ratio));
    if (w === this.canvas.width && h === this.canvas.height && ratio === this.pixelRatio) return false;
    this.canvas.width = w;
    this.canvas.height = h;
    this.pixelRatio = ratio;
    this.view.resize(rect.width || 1, rect.height || 1);
    return true;
  }

  // `frame` is the engine's lab frame for this state, or null without one;
  // its `tankFields` (added by the page) hold the ripple tanks' fields by wave
  // index; `liquid` is the liquid's particles (Engine.liquid()), or null.
  draw(description, state, frame = null, liquid = null) {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = BACKGROUND;
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    if (!description) return;
    ctx.setTransform(...this.view.matrix(this.pixelRatio));
    this.pixel = 1 / this.view.scale;
    const view = description.view || {};
    if (view.grid) this.drawGrid(view.gridSize);
    if (view.worldAxes) this.drawAxes();
    const bodies = description.bodies || [];
    bodies.forEach((body, i) => this.drawBody(body, bodyPose(state, i)));
    const joints = description.joints || [];
    const base = 6 + 6 * bodies.length;
    joints.forEach((joint, j) => this.drawJoint(joint, state.subarray(base + 4 * j, base + 4 * j + 4), bodies, state));
    if (description.lab) this.drawLab(description.lab, frame || NO_FRAME, state[0], liquid);
    for (const label of description.labels || []) this.drawLabel(label);
  }

  drawLab(lab, frame, time, liquid) {
    const ctx = this.ctx;
    drawLiquids(ctx, this.pixel, lab, liquid);
    drawGases(ctx, this.pixel, lab.gases, frame.gases);
    drawCircuit(ctx, this.pixel, lab.circuit, frame.circuit, time);
    drawWaves(ctx, this.pixel, lab, frame.waves, frame.tankFields);
    drawOptics(ctx, this.pixel, lab.optics, frame.optics);
    drawPhotocells(ctx, this.pixel, lab.waves, frame.waves);
  }

  drawGrid(size) {
    const step = Number.isFinite(size) && size > 0 ? size : 1;
    const box = this.view.visible();
    if ((box.maxX - box.minX) / step + (box.maxY - box.minY) / step > MAX_GRID_LINES) return;
    const ctx = this.ctx;
    ctx.beginPath();
    for (let x = Math.ceil(box.minX / step) * step; x <= box.maxX; x += step) {
      ctx.moveTo(x, box.minY);
      ctx.lineTo(x, box.maxY);
    }
    for (let y = Math.ceil(box.minY / step) * step; y <= box.maxY; y += step) {
      ctx.moveTo(box.minX, y);
      ctx.lineTo(box.maxX, y);
    }
    ctx.strokeStyle = GRID;
    ctx.lineWidth = this.pixel;
    ctx.stroke();
  }

  drawAxes() {
    const box = this.view.visible();
    const ctx = this.ctx;
    ctx.beginPath();
    ctx.moveTo(box.minX, 0);
    ctx.lineTo(box.maxX, 0);
    ctx.moveTo(0, box.minY);
    ctx.lineTo(0, box.maxY);
    ctx.strokeStyle = AXES;
    ctx.lineWidth = 1.5 * this.pixel;
    ctx.stroke();
  }

  drawBody(body, pose) {
    if (!pose) return; // removed from the world: no snapshot, no drawing
    const ctx = this.ctx;
    ctx.save();
    ctx.translate(pose.x, pose.y);
    ctx.rotate(pose.angle);
    ctx.globalAlpha = body.sensor ? 0.5 : 1;
    ctx.fillStyle = rgba(body.fill, 'rgba(120,120,128,1)');
    ctx.strokeStyle = rgba(body.stroke, 'rgba(0,0,0,1)');
    ctx.lineWidth = Math.max(body.strokeWidth || 1, 0.5) * this.pixel;
    ctx.setLineDash(body.sensor ? [4 * this.pixel, 3 * this.pixel] : []);
    for (const piece of body.pieces || []) this.drawPiece(piece);
    if (body.ground && Array.isArray(body.size)) this.drawHatching(body.size, body.ground);
    if (body.pivot) this.drawPivotDot();
    ctx.restore();
  }

  drawPiece(piece) {
    const ctx = this.ctx;
    ctx.save();
    const [ox, oy] = piece.offset || [0, 0];
    ctx.translate(ox, oy);
    ctx.rotate(piece.angle || 0);
    ctx.beginPath();
    if (Number.isFinite(piece.radius)) {
      ctx.arc(0, 0, piece.radius, 0, 2 * Math.PI);
      ctx.fill();
      ctx.stroke();
      // A radius line shows the circle turning.
      ctx.beginPath();
      ctx.moveTo(0, 0);
      ctx.lineTo(piece.radius, 0);
      ctx.stroke();
    } else if (Array.isArray(piece.points) && piece.points.length > 1) {
      piece.points.forEach(([x, y], k) => (k === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
      ctx.closePath();
      ctx.fill();
      ctx.stroke();
    }
    ctx.restore();
  }

  // Slanted strokes along the free edge of a ground ("top") or ceiling ("bottom").
  drawHatching([w, h], edge) {
    const ctx = this.ctx;
    const y = edge === 'top' ? h / 2 : -h / 2;
    const depth = Math.min(h, 12 * this.pixel);
    const inward = edge === 'top' ? -depth : depth;
    const gap = 10 * this.pixel;
    ctx.save();
    ctx.beginPath();
    ctx.rect(-w / 2, -h / 2, w, h);
    ctx.clip();
    ctx.beginPath();
    for (let x = -w / 2; x < w / 2 + depth; x += gap) {
      ctx.moveTo(x, y);
      ctx.lineTo(x - depth, y + inward);
    }
    ctx.globalAlpha = 0.35;
    ctx.stroke();
    ctx.restore();
    ctx.beginPath();
    ctx.moveTo(-w / 2, y);
    ctx.lineTo(w / 2, y);
    ctx.lineWidth = 2 * this.pixel;
    ctx.stroke();
  }

  drawPivotDot() {
    const ctx = this.ctx;
    ctx.beginPath();
    ctx.arc(0, 0, 2.5 * this.pixel, 0, 2 * Math.PI);
    ctx.fillStyle = JOINT;
    ctx.fill();
  }

  drawJoint(joint, anchors, bodies, state) {
    const [ax, ay, bx, by] = anchors;
    const haveA = Number.isFinite(ax) && Number.isFinite(ay);
    const haveB = Number.isFinite(bx) && Number.isFinite(by);
    if (!haveA && !haveB) return; // broken
    const ctx = this.ctx;
    ctx.save();
    ctx.strokeStyle = JOINT;
    ctx.fillStyle = JOINT;
    ctx.lineWidth = 1.5 * this.pixel;
    switch (joint.type) {
      case 'spring':
      case 'torsionSpring':
        if (haveA && haveB) this.spring(ax, ay, bx, by);
        break;
      case 'damper':
        if (haveA && haveB) this.damper(ax, ay, bx, by);
        break;
      case 'pulley':
        this.pulley(joint, haveA && [ax, ay], haveB && [bx, by]);
        break;
      case 'gear':
        this.gear(joint, bodies, state);
        break;
      case 'revolute':
      case 'motor':
      case 'weld':
        this.pin(haveA ? ax : bx, haveA ? ay : by, joint.type);
        break;
      case 'slot':
      case 'prismatic':
        if (joint.slot) this.slot(joint.slot);
        this.pin(haveB ? bx : ax, haveB ? by : ay, 'revolute');
        break;
      default: // rope, distance (rod), actuators, separator
        if (haveA && haveB) this.line(ax, ay, bx, by, joint.type === 'rope' ? 1.5 : 3);
    }
    ctx.restore();
  }

  line(ax, ay, bx, by, width) {
    const ctx = this.ctx;
    ctx.beginPath();
    ctx.moveTo(ax, ay);
    ctx.lineTo(bx, by);
    ctx.lineWidth = width * this.pixel;
    ctx.stroke();
  }

  spring(ax, ay, bx, by) {
    const ctx = this.ctx;
    const dx = bx - ax;
    const dy = by - ay;
    const length = Math.hypot(dx, dy);
    if (length === 0) return;
    const coils = 12;
    const width = Math.min(0.15, length / 4) ;
    const nx = -dy / length;
    const ny = dx / length;
    ctx.beginPath();
    ctx.moveTo(ax, ay);
    for (let k = 1; k < 2 * coils; k++) {
      const f = k / (2 * coils);
      const side = k % 2 ? width : -width;
      ctx.lineTo(ax + dx * f + nx * side / 2, ay + dy * f + ny * side / 2);
    }
    ctx.lineTo(bx, by);
    ctx.stroke();
  }

  damper(ax, ay, bx, by) {
    const mx = (ax + bx) / 2;
    const my = (ay + by) / 2;
    this.line(ax, ay, mx, my, 3);
    this.line(mx, my, bx, by, 1.5);
    this.pin(mx, my, 'weld');
  }

  pulley(joint, a, b) {
    const ctx = this.ctx;
    const center = joint.pulleyCenter;
    const r = joint.pulleyRadius;
    if (!Array.isArray(center) || !Number.isFinite(r)) {
      if (a && b) this.line(a[0], a[1], b[0], b[1], 1.5);
      return;
    }
    const [cx, cy] = center;
    // The rope leaves the wheel on the side of each anchor.
    for (const end of [a, b]) {
      if (!end) continue;
      const side = end[0] < cx ? -r : r;
      this.line(cx + side, cy, end[0], end[1], 1.5);
    }
    ctx.beginPath();
    ctx.arc(cx, cy, r, 0, 2 * Math.PI);
    ctx.fillStyle = 'rgba(200,200,205,1)';
    ctx.fill();
    ctx.stroke();
    this.pin(cx, cy, 'revolute');
  }

  gear(joint, bodies, state) {
    const radii = joint.gearRadii;
    if (!Array.isArray(radii)) return;
    [joint.bodyA, joint.bodyB].forEach((index, k) => {
      const pose = Number.isInteger(index) ? bodyPose(state, index) : null;
      if (!pose || !(radii[k] > 0)) return;
      this.ctx.beginPath();
      this.ctx.setLineDash([3 * this.pixel, 3 * this.pixel]);
      this.ctx.arc(pose.x, pose.y, radii[k], 0, 2 * Math.PI);
      this.ctx.stroke();
    });
  }

  slot(slot) {
    if (!Array.isArray(slot.point) || !Array.isArray(slot.axis)) return;
    const [px, py] = slot.point;
    const [ux, uy] = slot.axis;
    const n = Math.hypot(ux, uy) || 1;
    const half = 10; // metres either way: a slot is drawn as a long guide line
    this.ctx.setLineDash([6 * this.pixel, 4 * this.pixel]);
    this.line(px - ux / n * half, py - uy / n * half, px + ux / n * half, py + uy / n * half, 1);
    this.ctx.setLineDash([]);
  }

  pin(x, y, type) {
    const ctx = this.ctx;
    const r = 4 * this.pixel;
    ctx.beginPath();
    if (type === 'weld') ctx.rect(x - r, y - r, 2 * r, 2 * r);
    else ctx.arc(x, y, r, 0, 2 * Math.PI);
    ctx.fillStyle = '#ffffff';
    ctx.fill();
    ctx.stroke();
    if (type === 'motor') {
      ctx.beginPath();
      ctx.arc(x, y, 2 * r, -0.3 * Math.PI, 0.8 * Math.PI);
      ctx.stroke();
    }
  }

  drawLabel(label) {
    if (!Array.isArray(label.position) || typeof label.text !== 'string') return;
    const ctx = this.ctx;
    ctx.save();
    const [x, y] = label.position;
    ctx.translate(x, y);
    ctx.scale(this.pixel, -this.pixel); // text in pixels, upright
    const size = Number.isFinite(label.fontSize) && label.fontSize > 0 ? label.fontSize : 14;
    ctx.font = `${size}px system-ui, sans-serif`;
    ctx.fillStyle = /^#[0-9A-F]{6}$/i.test(label.color || '') ? label.color : '#000000';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(label.text, 0, 0);
    ctx.restore();
  }
}

// Position and angle (radians) of body i, or null when it has no snapshot.
export function bodyPose(state, i) {
  const at = 6 + 6 * i;
  const x = state[at];
  const y = state[at + 1];
  if (!Number.isFinite(x) || !Number.isFinite(y)) return null;
  const angle = state[at + 2];
  return { x, y, angle: Number.isFinite(angle) ? angle : 0 };
}

function rgba(color, fallback) {
  if (!Array.isArray(color) || color.length < 3) return fallback;
  const c = color.map((v) => (Number.isFinite(v) ? Math.min(Math.max(v, 0), 1) : 0));
  const alpha = color.length > 3 ? c[3] : 1;
  return `rgba(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)},${alpha})`;
}
