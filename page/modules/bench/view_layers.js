// The View options drawn from the engine's readouts: paths (fading),
// strobe images, velocity, acceleration and force arrows with their values,
// the net force, field lines, centres of mass, Kepler orbits and the
// energy bars.
import { bodyPose } from '../draw.js';
import { worldText } from '../draw_text.js';
import { formatNumber, sceneNumberStyle } from '../format.js';
import { arrows, path, strobe, orbits } from './engine_calls.js';
import { drawFieldLayers } from './field_layers.js';

const COLORS = { velocity: '#0a84ff', acceleration: '#ff9f0a', force: '#34c759', net: '#ff2d55', path: '#5e5ce6' };
const VELOCITY_METRES = 0.25; // m of arrow per m/s, times the view's velocity scale
const FORCE_METRES = 1; // m of arrow for the weight of the heaviest moving body
const FADE_PIECES = 8;

// The readouts change only with the engine's state and the scene: they are
// asked once per state, however often the frame is drawn (a drag at the
// start draws many frames of one state).
const readouts = { state: null, description: null, values: new Map() };
export function once(key, state, description, compute) {
  if (readouts.state !== state || readouts.description !== description) {
    readouts.state = state;
    readouts.description = description;
    readouts.values.clear();
  }
  if (!readouts.values.has(key)) readouts.values.set(key, compute());
  return readouts.values.get(key);
}

// Arrows gathered by colour and stroked once per colour: a scene of a
// hundred bodies draws hundreds of them every frame.
class Arrows {
  constructor(pixel) {
    this.pixel = pixel;
    this.byColor = new Map();
  }

  add([x, y], [dx, dy], color) {
    const length = Math.hypot(dx, dy);
    if (!(length > 2 * this.pixel)) return;
    if (!this.byColor.has(color)) this.byColor.set(color, []);
    this.byColor.get(color).push(x, y, dx, dy, length);
  }

  stroke(ctx) {
    for (const [color, list] of this.byColor) {
      ctx.beginPath();
      for (let k = 0; k < list.length; k += 5) {
        const x = list[k], y = list[k + 1], dx = list[k + 2], dy = list[k + 3], length = list[k + 4];
        const head = Math.min(10 * this.pixel, length / 2);
        const ux = dx / length;
        const uy = dy / length;
        ctx.moveTo(x, y);
        ctx.lineTo(x + dx, y + dy);
        ctx.moveTo(x + dx - head * (ux - 0.5 * uy), y + dy - head * (uy + 0.5 * ux));
        ctx.lineTo(x + dx, y + dy);
        ctx.lineTo(x + dx - head * (ux + 0.5 * uy), y + dy - head * (uy - 0.5 * ux));
      }
      ctx.strokeStyle = color;
      ctx.lineWidth = 2 * this.pixel;
      ctx.stroke();
    }
    this.byColor.clear();
  }
}

function label(ctx, pixel, [x, y], [dx, dy], text, color) {
  worldText(ctx, pixel, x + dx, y + dy, text, { color, size: 11, dy: -10 });
}

function drawPath(ctx, pixel, points, fade) {
  const n = points.length / 2;
  if (n < 2) return;
  const pieces = fade ? FADE_PIECES : 1;
  for (let p = 0; p < pieces; p++) {
    const from = Math.floor((p * (n - 1)) / pieces);
    const to = Math.floor(((p + 1) * (n - 1)) / pieces);
    ctx.beginPath();
    ctx.moveTo(points[2 * from], points[2 * from + 1]);
    for (let k = from + 1; k <= to; k++) ctx.lineTo(points[2 * k], points[2 * k + 1]);
    ctx.globalAlpha = fade ? (p + 1) / pieces : 1;
    ctx.strokeStyle = COLORS.path;
    ctx.lineWidth = 1.5 * pixel;
    ctx.stroke();
  }
  ctx.globalAlpha = 1;
}

function ghost(ctx, pixel, body, x, y, angle) {
  ctx.save();
  ctx.translate(x, y);
  ctx.rotate(angle);
  ctx.beginPath();
  for (const piece of body.pieces || []) {
    const [ox, oy] = piece.offset || [0, 0];
    if (Number.isFinite(piece.radius)) {
      ctx.moveTo(ox + piece.radius, oy);
      ctx.arc(ox, oy, piece.radius, 0, 2 * Math.PI);
    } else if (Array.isArray(piece.points)) {
      const c = Math.cos(piece.angle || 0);
      const s = Math.sin(piece.angle || 0);
      piece.points.forEach(([px, py], k) => ctx[k ? 'lineTo' : 'moveTo'](ox + c * px - s * py, oy + s * px + c * py));
      ctx.closePath();
    }
  }
  ctx.strokeStyle = 'rgba(60,60,67,0.45)';
  ctx.lineWidth = pixel;
  ctx.stroke();
  ctx.restore();
}

function ellipse(ctx, pixel, orbit) {
  const { focus, a, e, periapsisAngle } = orbit;
  if (!Array.isArray(focus) || !(a > 0) || !(e >= 0 && e < 1)) return;
  const c = a * e;
  const b = a * Math.sqrt(1 - e * e);
  const cx = focus[0] - c * Math.cos(periapsisAngle || 0);
  const cy = focus[1] - c * Math.sin(periapsisAngle || 0);
  ctx.beginPath();
  ctx.ellipse(cx, cy, a, b, periapsisAngle || 0, 0, 2 * Math.PI);
  ctx.setLineDash([5 * pixel, 4 * pixel]);
  ctx.strokeStyle = COLORS.path;
  ctx.lineWidth = pixel;
  ctx.stroke();
  ctx.setLineDash([]);
}

// Draws in world coordinates (the view's transform set). `is(key)` says
// whether an option is on; `selected` is the body of the free-body diagram.
export function drawViewLayers(ctx, pixel, { engine, description, state, engineState, is, selected }) {
  const ask = (key, compute) => once(key, engineState, description, compute);
  const bodies = description.bodies || [];
  const view = description.view || {};
  const moving = bodies.map((b, i) => (!b.fixed && bodyPose(state, i) ? i : -1)).filter((i) => i >= 0);
  // A View option, or the body's own display switch of that name.
  const own = (i, key) => Array.isArray(bodies[i].vectors) && bodies[i].vectors.includes(key);
  const shows = (i, option, key = option) => is(option) || own(i, key);
  for (const i of moving) if (shows(i, 'paths', 'path')) drawPath(ctx, pixel, ask(`path ${i}`, () => path(engine, i)), view.fadePaths !== false);
  for (const i of moving) {
    if (shows(i, 'strobe')) {
      const images = ask(`strobe ${i}`, () => strobe(engine, i, view.strobeInterval || 0));
      for (let k = 0; k + 2 < images.length; k += 3) ghost(ctx, pixel, bodies[i], images[k], images[k + 1], images[k + 2]);
    }
  }
  const arrow = new Arrows(pixel);
  const values = is('values');
  const number = (value, unit) => formatNumber(value, { ...sceneNumberStyle(view), unit });
  const scale = VELOCITY_METRES * (view.velocityScale > 0 ? view.velocityScale : 1);
  for (const i of moving) {
    if (shows(i, 'velocity')) {
      const pose = bodyPose(state, i);
      const v = [state[9 + 6 * i], state[10 + 6 * i]];
      if (!Number.isFinite(v[0]) || !Number.isFinite(v[1])) continue;
      const d = [v[0] * scale, v[1] * scale];
      arrow.add([pose.x, pose.y], d, COLORS.velocity);
      if (values) label(ctx, pixel, [pose.x, pose.y], d, `υ = ${number(Math.hypot(...v), 'm/s')}`, COLORS.velocity);
    }
  }
  const anyBody = (key) => moving.some((i) => own(i, key));
  const forces = is('forces') || is('freeBody') || anyBody('forces') || anyBody('freeBody');
  if (!(forces || is('acceleration') || is('netForce') || anyBody('acceleration') || anyBody('netForce'))) {
    arrow.stroke(ctx);
    return;
  }
  const weight = Math.max(1e-9, ...moving.map((i) => bodies[i].mass * Math.hypot(...(description.gravity || [0, 9.81]))));
  const forceScale = (FORCE_METRES / weight) * (view.forceScale > 0 ? view.forceScale : 1);
  for (const entry of ask(`arrows ${forces}`, () => arrows(engine, forces))) {
    const pose = bodyPose(state, entry.body);
    if (!pose) continue;
    const at = [pose.x, pose.y];
    if (!bodies[entry.body]) continue;
    if (shows(entry.body, 'acceleration') && Array.isArray(entry.acceleration)) {
      const d = entry.acceleration.map((v) => v * VELOCITY_METRES);
      arrow.add(at, d, COLORS.acceleration);
      if (values) label(ctx, pixel, at, d, `α = ${number(Math.hypot(...entry.acceleration), 'm/s²')}`, COLORS.acceleration);
    }
    const freeBody = (is('freeBody') && entry.body === selected) || own(entry.body, 'freeBody');
    const showForces = shows(entry.body, 'forces') || freeBody;
    for (const force of showForces ? entry.forces || [] : []) {
      const d = [force.x * forceScale, force.y * forceScale];
      arrow.add(at, d, COLORS.force);
      if (values || freeBody) label(ctx, pixel, at, d, `${force.symbol || ''} = ${number(Math.hypot(force.x, force.y), 'N')}`, COLORS.force);
    }
    if (shows(entry.body, 'netForce') && Array.isArray(entry.net)) {
      const d = entry.net.map((v) => v * forceScale);
      arrow.add(at, d, COLORS.net);
      if (values) label(ctx, pixel, at, d, `ΣF = ${number(Math.hypot(...entry.net), 'N')}`, COLORS.net);
    }
  }
  arrow.stroke(ctx);
}

// Field lines and equipotentials, centres of mass (a crossed circle at
// each body's) and Kepler orbits.
export function drawMarks(ctx, pixel, { engine, description, state, engineState, is }) {
  drawFieldLayers(ctx, pixel, { engine, description, state, is, ask: (key, compute) => once(key, engineState, description, compute) });
  if (is('centerOfMass')) {
    (description.bodies || []).forEach((body, i) => {
      const pose = bodyPose(state, i);
      if (!pose || body.pivot || !Array.isArray(body.centerOfMass)) return;
      const [cx, cy] = body.centerOfMass;
      const x = pose.x + Math.cos(pose.angle) * cx - Math.sin(pose.angle) * cy;
      const y = pose.y + Math.sin(pose.angle) * cx + Math.cos(pose.angle) * cy;
      const r = 5 * pixel;
      ctx.beginPath();
      ctx.arc(x, y, r, 0, 2 * Math.PI);
      ctx.moveTo(x - r, y);
      ctx.lineTo(x + r, y);
      ctx.moveTo(x, y - r);
      ctx.lineTo(x, y + r);
      ctx.strokeStyle = '#1c1c1e';
      ctx.lineWidth = pixel;
      ctx.stroke();
    });
  }
  if (is('orbits')) for (const orbit of once('orbits', engineState, description, () => orbits(engine))) ellipse(ctx, pixel, orbit);
}

// The scene's kinetic, potential and total energy as bars, in pixels at
// the top left of the canvas.
export function drawEnergyBars(ctx, pixelRatio, state) {
  const bars = [['Eκ', state[1], '#0a84ff'], ['Eδ', state[2], '#ff9f0a'], ['Eολ', state[3], '#34c759']];
  const largest = Math.max(1e-9, ...bars.map(([, v]) => (Number.isFinite(v) ? Math.abs(v) : 0)));
  ctx.setTransform(pixelRatio, 0, 0, pixelRatio, 0, 0);
  ctx.font = '12px system-ui, sans-serif';
  ctx.textBaseline = 'middle';
  bars.forEach(([name, value, color], k) => {
    const y = 16 + k * 20;
    const width = Number.isFinite(value) ? (120 * Math.abs(value)) / largest : 0;
    ctx.fillStyle = color;
    ctx.fillRect(44, y - 6, width, 12);
    ctx.fillStyle = '#1c1c1e';
    ctx.textAlign = 'right';
    ctx.fillText(name, 38, y);
    ctx.textAlign = 'left';
    ctx.fillText(formatNumber(value, { digits: 3, unit: 'J' }), 170, y);
  });
}
