// Draws the optics bench: the optical elements of the scene description, the
// traced rays (the frame's "optics" member while the light moves, else the
// description's own trace) coloured by wavelength with their intensity as
// opacity, the spots on screens, lit detectors, and the photocells among the
// wave objects with the electrons of the frame's "waves" member.
import { worldText } from './draw_text.js';
import { pointOf, caseOf } from './domain_values.js';
import { formatQuantity } from './readings.js';

const INK = '#1c1c1e';
const MIRROR = '#5a5f66';
const GLASS_FILL = 'rgba(120,180,230,0.25)';
const GLASS_EDGE = 'rgba(40,110,170,0.9)';
const SOURCE = '#2c2c2e';
const LIT = '#ffd60a';
const RAY_TRACK = 'rgba(28,28,34,0.9)';
// Light of one colour among white light has intensity 2.5/7 (0.357): this
// much brighter, a parted colour shows clearly and seven together saturate to white.
const ADDED_BRIGHTNESS = 2.2;
const ELECTRON = '#0a84ff';
const RETURNING = '#ff9500';

const styles = new Map(); // (wavelength, alpha) → CSS colour, so that frames build no colour strings

// The colour of light of wavelength λ (nm): the glow ramp the engine uses for spectra.
export function wavelengthRgb(lambda) {
  const clamp = (v) => Math.min(1, Math.max(0, v));
  if (!Number.isFinite(lambda)) return [1, 1, 1];
  if (lambda < 440) return [clamp((440 - lambda) / 60), 0, 1];
  if (lambda < 490) return [0, clamp((lambda - 440) / 50), 1];
  if (lambda < 510) return [0, 1, clamp((510 - lambda) / 20)];
  if (lambda < 580) return [clamp((lambda - 510) / 70), 1, 0];
  if (lambda < 645) return [1, clamp((645 - lambda) / 65), 0];
  return [1, 0, 0];
}

function lightStyle(lambda, intensity) {
  const alpha = Math.round(20 * Math.min(1, Math.max(0.15, Number.isFinite(intensity) ? intensity : 1))) / 20;
  const key = Math.round(lambda) * 32 + alpha * 20;
  let style = styles.get(key);
  if (!style) {
    const [r, g, b] = wavelengthRgb(lambda);
    style = `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${alpha})`;
    styles.set(key, style);
  }
  return style;
}

// `optics` is the description's "optics" member; `light` the frame's, or null.
export function drawOptics(ctx, pixel, optics, light) {
  if (!optics || typeof optics !== 'object') return;
  const elements = Array.isArray(optics.elements) ? optics.elements : [];
  const trace = light && Array.isArray(light.segments) ? light : optics;
  const lit = Array.isArray(trace.lit) ? trace.lit : [];
  elements.forEach((element, i) => drawElement(ctx, pixel, element, lit.includes(i)));
  drawSegments(ctx, pixel, trace.segments);
  drawHits(ctx, pixel, trace.hits);
}

// Light is added, colour on colour, over a dark trace of its path: where the
// colours of white light run together they add up to white again, and where
// a prism has parted them each shows its own colour.
function drawSegments(ctx, pixel, segments) {
  if (!Array.isArray(segments) || segments.length === 0) return;
  ctx.save();
  ctx.lineCap = 'round';
  ctx.beginPath();
  for (const s of segments) {
    if (!Array.isArray(s) || s.length < 6) continue;
    ctx.moveTo(s[0], s[1]);
    ctx.lineTo(s[2], s[3]);
  }
  ctx.strokeStyle = RAY_TRACK;
  ctx.lineWidth = 3 * pixel;
  ctx.stroke();
  ctx.globalCompositeOperation = 'lighter';
  ctx.lineWidth = 2 * pixel;
  for (const s of segments) {
    if (!Array.isArray(s) || s.length < 6) continue;
    ctx.beginPath();
    ctx.moveTo(s[0], s[1]);
    ctx.lineTo(s[2], s[3]);
    ctx.strokeStyle = lightStyle(s[4], ADDED_BRIGHTNESS * s[5]);
    ctx.stroke();
  }
  ctx.restore();
}

function drawHits(ctx, pixel, hits) {
  if (!Array.isArray(hits)) return;
  for (const h of hits) {
    if (!Array.isArray(h) || h.length < 3) continue;
    ctx.beginPath();
    ctx.arc(h[0], h[1], 4 * pixel, 0, 2 * Math.PI);
    ctx.fillStyle = lightStyle(h[2], 1);
    ctx.fill();
  }
}

const prepared = new WeakMap(); // element or wave object → its centre, kind and parameters

function prepare(object) {
  if (!object || typeof object !== 'object') return null;
  let item = prepared.get(object);
  if (item !== undefined) return item;
  const center = pointOf(object.center);
  const [kind, params] = caseOf(object.kind);
  item = center ? { center, kind, params, angle: Number.isFinite(object.angle) ? object.angle : 0 } : null;
  prepared.set(object, item);
  return item;
}

function drawElement(ctx, pixel, element, lit) {
  const item = prepare(element);
  if (!item) return;
  const { center, kind, params: p, angle } = item;
  ctx.save();
  ctx.translate(center[0], center[1]);
  ctx.rotate(angle); // local x is the element's axis, local y runs along a flat element
  ctx.lineCap = 'round';
  const half = Number.isFinite(p.length) ? p.length / 2 : 0;
  switch (kind) {
    case 'planeMirror':
      flat(ctx, pixel, half, MIRROR, 4);
      hatching(ctx, pixel, half);
      break;
    case 'curvedMirror':
      curvedMirror(ctx, pixel, p);
      break;
    case 'lens':
      lens(ctx, pixel, half, p.focalLength);
      break;
    case 'glass':
      glass(ctx, pixel, p.vertices);
      break;
    case 'screen':
      flat(ctx, pixel, half, '#48484a', 5);
      break;
    case 'detector':
      ctx.fillStyle = lit ? LIT : '#8e8e93';
      ctx.fillRect(-4 * pixel, -half, 8 * pixel, 2 * half);
      ctx.strokeStyle = INK;
      ctx.lineWidth = pixel;
      ctx.strokeRect(-4 * pixel, -half, 8 * pixel, 2 * half);
      break;
    case 'ray':
    case 'beam':
    case 'lamp':
      source(ctx, pixel, kind, p, element);
      break;
    default:
      break;
  }
  ctx.restore();
}

function flat(ctx, pixel, half, colour, width) {
  ctx.beginPath();
  ctx.moveTo(0, -half);
  ctx.lineTo(0, half);
  ctx.strokeStyle = colour;
  ctx.lineWidth = width * pixel;
  ctx.stroke();
}

// Short strokes on the back (−axis side) of a mirror.
function hatching(ctx, pixel, half) {
  const gap = Math.max(8 * pixel, half / 100); // at most about 200 strokes
  if (!(half > 0) || !Number.isFinite(half)) return;
  ctx.beginPath();
  for (let y = -half; y <= half; y += gap) {
    ctx.moveTo(-2 * pixel, y);
    ctx.lineTo(-8 * pixel, y - 6 * pixel);
  }
  ctx.strokeStyle = MIRROR;
  ctx.lineWidth = pixel;
  ctx.stroke();
}

// The arc of a curved mirror: vertex at the centre, centre of curvature at −R along the axis.
function curvedMirror(ctx, pixel, p) {
  const R = p.radius;
  if (!Number.isFinite(R) || Math.abs(R) <= 1e-9 || !Number.isFinite(p.length)) return;
  const r = Math.abs(R);
  const spread = Math.min(Math.PI, p.length / 2 / r);
  const toward = R > 0 ? 0 : Math.PI; // direction from the centre of curvature to the vertex
  ctx.beginPath();
  ctx.arc(-R, 0, r, toward - spread, toward + spread);
  ctx.strokeStyle = MIRROR;
  ctx.lineWidth = 4 * pixel;
  ctx.stroke();
}

// A thin lens: its line with arrowheads pointing out (converging) or in (diverging).
function lens(ctx, pixel, half, focal) {
  ctx.beginPath();
  ctx.ellipse(0, 0, 6 * pixel, half, 0, 0, 2 * Math.PI);
  ctx.fillStyle = GLASS_FILL;
  ctx.fill();
  flat(ctx, pixel, half, GLASS_EDGE, 2);
  const out = Number.isFinite(focal) && focal < 0 ? -1 : 1;
  const s = 7 * pixel;
  ctx.beginPath();
  for (const end of [-1, 1]) {
    const y = end * half;
    ctx.moveTo(-s, y - end * out * s);
    ctx.lineTo(0, y);
    ctx.lineTo(s, y - end * out * s);
  }
  ctx.lineWidth = 2 * pixel;
  ctx.stroke();
}

function glass(ctx, pixel, vertices) {
  if (!Array.isArray(vertices) || vertices.length < 3) return;
  ctx.beginPath();
  let first = true;
  for (const v of vertices) {
    if (!v || !Number.isFinite(v.x) || !Number.isFinite(v.y)) continue;
    if (first) ctx.moveTo(v.x, v.y);
    else ctx.lineTo(v.x, v.y);
    first = false;
  }
  ctx.closePath();
  ctx.fillStyle = GLASS_FILL;
  ctx.fill();
  ctx.strokeStyle = GLASS_EDGE;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
}

// A laser box, a beam's bar across its width, or a lamp's bulb, in the light's colour.
function source(ctx, pixel, kind, p, element) {
  const colour = element.white ? '#ffffff' : lightStyle(element.wavelength, 1);
  ctx.strokeStyle = SOURCE;
  ctx.lineWidth = 1.5 * pixel;
  if (kind === 'lamp') {
    ctx.beginPath();
    ctx.arc(0, 0, 9 * pixel, 0, 2 * Math.PI);
    ctx.fillStyle = colour;
    ctx.fill();
    ctx.stroke();
    return;
  }
  const halfWidth = kind === 'beam' && Number.isFinite(p.width) ? Math.max(p.width / 2, 6 * pixel) : 5 * pixel;
  ctx.fillStyle = SOURCE;
  ctx.fillRect(-24 * pixel, -halfWidth - 3 * pixel, 24 * pixel, 2 * halfWidth + 6 * pixel);
  ctx.fillStyle = colour;
  ctx.fillRect(-4 * pixel, -halfWidth, 4 * pixel, 2 * halfWidth);
}

// Photocells among the wave objects: the tube, the cathode (x = −1.5 in the
// cell's frame) lit in the light's colour, the anode (x = +1.5), the electrons
// of `waveFrames[i]` and the current and voltage.
export function drawPhotocells(ctx, pixel, waves, waveFrames) {
  if (!Array.isArray(waves)) return;
  waves.forEach((wave, i) => {
    const item = prepare(wave);
    if (!item || item.kind !== 'photocell') return;
    const cell = item.params._0 && typeof item.params._0 === 'object' ? item.params._0 : {};
    const { center } = item;
    const frame = Array.isArray(waveFrames) && waveFrames[i] && typeof waveFrames[i] === 'object' ? waveFrames[i] : null;
    ctx.save();
    ctx.translate(center[0], center[1]);
    ctx.rotate(item.angle);
    photocell(ctx, pixel, cell, frame);
    ctx.restore();
    const current = frame && Number.isFinite(frame.current) ? frame.current * 1e6 : NaN;
    const lines = [`${typeof wave.name === 'string' ? wave.name : ''}`,
      `U = ${formatQuantity(cell.voltage, 'V')}`];
    if (Number.isFinite(current)) lines.push(`I = ${formatQuantity(current, 'µA')}`);
    lines.forEach((text, k) => worldText(ctx, pixel, center[0], center[1] - 1.3, text, { bold: k === 0, dy: 8 + 15 * k }));
  });
}

function photocell(ctx, pixel, cell, frame) {
  ctx.beginPath();
  ctx.ellipse(0, 0, 2.1, 1.15, 0, 0, 2 * Math.PI);
  ctx.fillStyle = 'rgba(220,235,250,0.5)';
  ctx.fill();
  ctx.strokeStyle = GLASS_EDGE;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
  // Light falling on the cathode from above the anode.
  if (cell.intensity > 0 && Number.isFinite(cell.wavelength)) {
    ctx.beginPath();
    for (let k = -1; k <= 1; k++) {
      ctx.moveTo(0.6 + 0.3 * k, 1.6);
      ctx.lineTo(-1.45, 0.5 * k);
    }
    ctx.strokeStyle = lightStyle(cell.wavelength, Math.min(1, 0.3 + cell.intensity));
    ctx.lineWidth = 2 * pixel;
    ctx.stroke();
  }
  ctx.beginPath();
  ctx.arc(-0.6, 0, 0.9, Math.PI - 0.98, Math.PI + 0.98); // the curved cathode around x = −1.5
  ctx.strokeStyle = INK;
  ctx.lineWidth = 5 * pixel;
  ctx.stroke();
  ctx.beginPath();
  ctx.moveTo(1.5, -0.6);
  ctx.lineTo(1.5, 0.6);
  ctx.lineWidth = 3 * pixel;
  ctx.stroke();
  const electrons = frame && Array.isArray(frame.electrons) ? frame.electrons : [];
  for (let returning = 0; returning <= 1; returning++) {
    ctx.beginPath();
    for (let k = 0; k + 2 < electrons.length; k += 3) {
      if ((electrons[k + 2] ? 1 : 0) !== returning) continue;
      ctx.moveTo(electrons[k] + 3 * pixel, electrons[k + 1]);
      ctx.arc(electrons[k], electrons[k + 1], 3 * pixel, 0, 2 * Math.PI);
    }
    ctx.fillStyle = returning ? RETURNING : ELECTRON;
    ctx.fill();
  }
}
