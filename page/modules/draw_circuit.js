// Draws the circuit of the scene description: every part as its symbol
// between its two terminals, dots that move along each part in the direction
// of its current with an arrowhead beside the symbol, and each part's name
// and reading. Values come from the frame's "circuit" member; without one the
// parts are drawn at rest and without readings.
import { worldText } from './draw_text.js';
import { pointOf, caseOf } from './domain_values.js';
import { formatQuantity } from './readings.js';

const INK = '#1c1c1e';
const WIRE = '#3a3a3c';
const CHARGE = '#0a84ff';
const WARNING = '#d70015';
const DOT_SPACING = 0.25; // m between moving charge dots
const MAX_DOTS = 200; // per part: a part kilometres long still draws in a moment
const STILL = 1e-6; // A; below this a part shows no current
const LED_COLOURS = { Red: '#ff3b30', Yellow: '#ffcc00', Green: '#34c759', Blue: '#007aff' };
const SHORT_CIRCUIT = 'Βραχυκύκλωμα!';
const OVERLOADED = 'Υπερφόρτωση';

const prepared = new WeakMap(); // description.lab.circuit → parts with their geometry

// Geometry of each part, worked out once per description.
function prepare(parts) {
  let list = prepared.get(parts);
  if (list) return list;
  list = [];
  for (const part of parts) {
    const a = pointOf(part && part.a);
    const b = pointOf(part && part.b);
    if (!a || !b) {
      list.push(null);
      continue;
    }
    const [kind, params] = caseOf(part.kind);
    const length = Math.hypot(b[0] - a[0], b[1] - a[1]);
    list.push({ kind, params, name: typeof part.name === 'string' ? part.name : '', a, b, length,
      angle: Math.atan2(b[1] - a[1], b[0] - a[0]), side: 1 });
  }
  // Captions go on the side of each part that faces away from the circuit's middle.
  let cx = 0;
  let cy = 0;
  let n = 0;
  for (const part of list) {
    if (!part) continue;
    cx += part.a[0] + part.b[0];
    cy += part.a[1] + part.b[1];
    n += 2;
  }
  for (const part of list) {
    if (!part || n === 0) continue;
    const outX = (part.a[0] + part.b[0]) / 2 - cx / n;
    const outY = (part.a[1] + part.b[1]) / 2 - cy / n;
    part.side = -Math.sin(part.angle) * outX + Math.cos(part.angle) * outY < 0 ? -1 : 1;
  }
  prepared.set(parts, list);
  return list;
}

// `frame` is the frame's "circuit" member or null; `time` (s) moves the dots.
export function drawCircuit(ctx, pixel, parts, frame, time) {
  if (!Array.isArray(parts) || parts.length === 0) return;
  const list = prepare(parts);
  const values = frame && Array.isArray(frame.current) && frame.current.length === list.length ? frame : null;
  const overloaded = values && Array.isArray(values.overloaded) ? values.overloaded : [];
  list.forEach((part, i) => {
    if (!part || !(part.length > 0) || !Number.isFinite(part.length)) return;
    const current = values ? values.current[i] : 0;
    const power = values && Array.isArray(values.power) ? values.power[i] : 0;
    ctx.save();
    ctx.translate(part.a[0], part.a[1]);
    ctx.rotate(part.angle);
    ctx.strokeStyle = WIRE;
    ctx.fillStyle = WIRE;
    ctx.lineWidth = 2 * pixel;
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    // The symbol covers the dots where it is solid (a resistor's box), so they run on the leads.
    const flowing = part.kind !== 'voltmeter' && Number.isFinite(current) && Math.abs(current) > STILL;
    if (flowing) charges(ctx, pixel, part.length, current, time);
    symbol(ctx, pixel, part, current, power);
    if (flowing) arrowhead(ctx, pixel, part.length, current);
    ctx.restore();
    terminal(ctx, pixel, part.a);
    terminal(ctx, pixel, part.b);
    caption(ctx, pixel, part, values, i, overloaded.includes(i));
  });
  if (values && values.shortCircuit) warnAt(ctx, pixel, list);
}

// The half-length of the symbol drawn in the middle of a part; leads fill the rest.
function symbolHalf(length) { return Math.min(0.22, 0.3 * length); }

function lead(ctx, length, half) {
  ctx.beginPath();
  ctx.moveTo(0, 0);
  ctx.lineTo(length / 2 - half, 0);
  ctx.moveTo(length / 2 + half, 0);
  ctx.lineTo(length, 0);
  ctx.stroke();
}

function symbol(ctx, pixel, part, current, power) {
  const L = part.length;
  const h = symbolHalf(L);
  const m = L / 2;
  const p = part.params;
  switch (part.kind) {
    case 'battery': { // the long plate is the positive terminal, b
      lead(ctx, L, h * 0.25);
      ctx.beginPath();
      ctx.moveTo(m - h * 0.25, -h * 0.45);
      ctx.lineTo(m - h * 0.25, h * 0.45);
      ctx.lineWidth = 5 * pixel;
      ctx.stroke();
      ctx.beginPath();
      ctx.moveTo(m + h * 0.25, -h);
      ctx.lineTo(m + h * 0.25, h);
      ctx.lineWidth = 2 * pixel;
      ctx.stroke();
      sign(ctx, pixel, m + h * 0.25 + 8 * pixel, -part.side * h, '+'); // away from the caption
      break;
    }
    case 'capacitor':
      lead(ctx, L, h * 0.2);
      ctx.beginPath();
      ctx.moveTo(m - h * 0.2, -h);
      ctx.lineTo(m - h * 0.2, h);
      ctx.moveTo(m + h * 0.2, -h);
      ctx.lineTo(m + h * 0.2, h);
      ctx.lineWidth = 3 * pixel;
      ctx.stroke();
      break;
    case 'resistor':
      lead(ctx, L, h);
      ctx.fillStyle = '#ffffff';
      ctx.fillRect(m - h, -h * 0.35, 2 * h, h * 0.7);
      ctx.strokeRect(m - h, -h * 0.35, 2 * h, h * 0.7);
      break;
    case 'bulb': {
      const r = h * 0.8;
      lead(ctx, L, r);
      const glow = Number.isFinite(power) && power > 0 ? 1 - Math.exp(-power / 2) : 0;
      ctx.beginPath();
      ctx.arc(m, 0, r, 0, 2 * Math.PI);
      ctx.fillStyle = `rgba(255,214,10,${(0.1 + 0.9 * glow).toFixed(3)})`;
      ctx.fill();
      ctx.stroke();
      const d = r * Math.SQRT1_2;
      ctx.beginPath();
      ctx.moveTo(m - d, -d);
      ctx.lineTo(m + d, d);
      ctx.moveTo(m - d, d);
      ctx.lineTo(m + d, -d);
      ctx.stroke();
      break;
    }
    case 'switchPart':
      lead(ctx, L, h);
      ctx.beginPath();
      ctx.moveTo(m - h, 0);
      if (p.closed) ctx.lineTo(m + h, 0);
      else ctx.lineTo(m - h + 2 * h * Math.cos(0.5), 2 * h * Math.sin(0.5));
      ctx.lineWidth = 3 * pixel; // the blade, heavier than the leads
      ctx.stroke();
      for (const x of [m - h, m + h]) { // the two contacts as rings
        ctx.beginPath();
        ctx.arc(x, 0, 4 * pixel, 0, 2 * Math.PI);
        ctx.fillStyle = '#ffffff';
        ctx.fill();
        ctx.lineWidth = 1.5 * pixel;
        ctx.stroke();
      }
      break;
    case 'ammeter':
    case 'voltmeter':
      lead(ctx, L, h * 0.8);
      meterFace(ctx, pixel, m, h * 0.8, part.kind === 'ammeter' ? 'A' : 'V');
      break;
    case 'acSource': {
      const r = h * 0.8;
      lead(ctx, L, r);
      ctx.beginPath();
      ctx.arc(m, 0, r, 0, 2 * Math.PI);
      ctx.fillStyle = '#ffffff';
      ctx.fill();
      ctx.stroke();
      ctx.beginPath();
      for (let k = 0; k <= 16; k++) {
        const x = m - r * 0.6 + (1.2 * r * k) / 16;
        const y = r * 0.35 * Math.sin((2 * Math.PI * k) / 16);
        if (k === 0) ctx.moveTo(x, y);
        else ctx.lineTo(x, y);
      }
      ctx.stroke();
      break;
    }
    case 'inductor': {
      lead(ctx, L, h);
      const turns = 4;
      const r = h / turns;
      ctx.beginPath();
      for (let k = 0; k < turns; k++) ctx.arc(m - h + r * (2 * k + 1), 0, r, Math.PI, 0, true);
      ctx.stroke();
      break;
    }
    case 'diode':
    case 'led': {
      const s = h * 0.6;
      lead(ctx, L, s);
      const on = part.kind === 'led' && Number.isFinite(current) && current > 1e-4;
      const colour = part.kind === 'led' ? LED_COLOURS[p.color] || LED_COLOURS.Red : INK;
      ctx.beginPath(); // conducts from a to b: the triangle points at b
      ctx.moveTo(m - s, -s);
      ctx.lineTo(m - s, s);
      ctx.lineTo(m + s, 0);
      ctx.closePath();
      ctx.fillStyle = part.kind === 'led' ? colour : '#ffffff';
      ctx.globalAlpha = part.kind === 'led' && !on ? 0.35 : 1;
      ctx.fill();
      ctx.globalAlpha = 1;
      ctx.stroke();
      ctx.beginPath();
      ctx.moveTo(m + s, -s);
      ctx.lineTo(m + s, s);
      ctx.stroke();
      if (on) {
        ctx.beginPath();
        ctx.arc(m, 0, 1.8 * s, 0, 2 * Math.PI);
        ctx.fillStyle = colour;
        ctx.globalAlpha = 0.25;
        ctx.fill();
        ctx.globalAlpha = 1;
      }
      break;
    }
    default: // wire and kinds this page does not know: a plain conductor
      ctx.beginPath();
      ctx.moveTo(0, 0);
      ctx.lineTo(L, 0);
      ctx.stroke();
  }
}

function meterFace(ctx, pixel, m, r, letter) {
  ctx.beginPath();
  ctx.arc(m, 0, r, 0, 2 * Math.PI);
  ctx.fillStyle = '#ffffff';
  ctx.fill();
  ctx.stroke();
  sign(ctx, pixel, m, 0, letter, Math.max(10, Math.round(r / pixel)));
}

// Upright text at a point of the part's rotated frame, sized in CSS pixels.
function sign(ctx, pixel, x, y, text, size = 12) {
  ctx.save();
  ctx.translate(x, y);
  const t = ctx.getTransform();
  const k = Math.hypot(t.a, t.b) * pixel; // device pixels per CSS pixel
  ctx.setTransform(k, 0, 0, k, t.e, t.f);
  ctx.font = `bold ${size}px system-ui, sans-serif`;
  ctx.fillStyle = INK;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(text, 0, 0);
  ctx.restore();
}

// Dots spaced along the part that move with the conventional current.
function charges(ctx, pixel, length, current, time) {
  const spacing = Math.max(DOT_SPACING, length / MAX_DOTS);
  const speed = Math.sign(current) * (0.15 + 0.6 * Math.min(1, Math.abs(current))) * (spacing / DOT_SPACING);
  const t = Number.isFinite(time) ? time : 0;
  let phase = (t * speed) % spacing;
  if (phase < 0) phase += spacing;
  ctx.beginPath();
  for (let x = phase; x < length; x += spacing) {
    ctx.moveTo(x + 2.5 * pixel, 0);
    ctx.arc(x, 0, 2.5 * pixel, 0, 2 * Math.PI);
  }
  ctx.fillStyle = CHARGE;
  ctx.fill();
}

// An arrowhead on the first lead showing which way the current flows.
function arrowhead(ctx, pixel, length, current) {
  const x = (length / 2 - symbolHalf(length)) / 2;
  const s = 7 * pixel * Math.sign(current);
  ctx.beginPath();
  ctx.moveTo(x + s, 0);
  ctx.lineTo(x - s, 5 * pixel);
  ctx.lineTo(x - s, -5 * pixel);
  ctx.closePath();
  ctx.fillStyle = CHARGE;
  ctx.fill();
}

function terminal(ctx, pixel, p) { dot(ctx, p[0], p[1], 3 * pixel, INK); }

function dot(ctx, x, y, r, colour) {
  ctx.beginPath();
  ctx.arc(x, y, r, 0, 2 * Math.PI);
  ctx.fillStyle = colour;
  ctx.fill();
}

// Below this (A or V) a value is what the solver's 1 µΩ conductors leave, shown as 0.
const NEGLIGIBLE = 1e-6;
const shown = (v) => (Math.abs(v) < NEGLIGIBLE ? 0 : v);

// The reading a part shows: what a meter measures, else current and voltage.
function reading(part, values, i) {
  if (!values) return '';
  const current = shown(values.current[i]);
  const voltage = shown(Array.isArray(values.voltage) ? values.voltage[i] : NaN);
  switch (part.kind) {
    case 'wire': return '';
    case 'ammeter': return formatQuantity(Math.abs(current), 'A');
    case 'voltmeter': return formatQuantity(Math.abs(voltage), 'V');
    default: return `${formatQuantity(Math.abs(current), 'A')} · ${formatQuantity(Math.abs(voltage), 'V')}`;
  }
}

// Name and reading beside the middle of the part, outside the circuit.
function caption(ctx, pixel, part, values, i, overloaded) {
  if (part.kind === 'wire') return;
  const mx = (part.a[0] + part.b[0]) / 2;
  const my = (part.a[1] + part.b[1]) / 2;
  const nx = -Math.sin(part.angle) * part.side;
  const ny = Math.cos(part.angle) * part.side;
  // Beside an upright part the text starts at the part and runs away from it.
  const align = nx > 0.7 ? 'left' : nx < -0.7 ? 'right' : 'center';
  const away = symbolHalf(part.length) + (align === 'center' ? 22 : 8) * pixel;
  const x = mx + nx * away;
  const y = my + ny * away;
  const text = reading(part, values, i);
  worldText(ctx, pixel, x, y, part.name, { bold: true, dy: text ? -7 : 0, align });
  if (text) worldText(ctx, pixel, x, y, text, { dy: 8, align });
  if (overloaded) worldText(ctx, pixel, x, y, OVERLOADED, { color: WARNING, bold: true, dy: 22, align });
}

// The short-circuit warning above the circuit's highest terminal.
function warnAt(ctx, pixel, list) {
  let top = -Infinity;
  let sum = 0;
  let n = 0;
  for (const part of list) {
    if (!part) continue;
    top = Math.max(top, part.a[1], part.b[1]);
    sum += part.a[0] + part.b[0];
    n += 2;
  }
  if (n === 0) return;
  worldText(ctx, pixel, sum / n, top + 50 * pixel, SHORT_CIRCUIT, { color: WARNING, size: 16, bold: true });
}
