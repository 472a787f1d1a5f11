// Draws the wave objects of the description's "lab" part in their own frames
// (centre and angle): a string with the displacements of the frame, a ripple
// tank as a shaded height field of the field read with lab_tank, with its
// walls and sources, and a Doppler set-up with its track, source, fronts and
// listeners; the marks of strings and tanks over them. Photocells are drawn
// with the optics (draw_optics.js).
import { worldText } from './draw_text.js';
import { pointOf, caseOf } from './domain_values.js';
import { formatQuantity } from './readings.js';

const INK = '#1c1c1e';
const STRING = '#c2410c';
const NODE = '#1d6fd8';
const ANTINODE = '#d70015';
const TRACK = '#8e8e93';
const FRONT = 'rgba(29,111,216,0.55)';
const SOURCE = '#ff9500';
const LISTENER = '#30b0c7';
const MAXIMUM_LINE = 'rgba(255,214,10,0.95)';
const ZERO_LINE = 'rgba(28,28,30,0.75)';
const WALL = [72, 72, 80];
const SOURCE_INSET = 0.6; // m from a tank's left edge to its sources
const TANK_COLUMNS = 200;

// Half sizes (and the vertical offset of the middle) of a wave object's
// drawing in its own frame, for framing the scene; null when not known.
export function waveExtent(wave) {
  const [kind, payload] = caseOf(wave && wave.kind);
  const p = payload._0 && typeof payload._0 === 'object' ? payload._0 : {};
  const positive = (v, fallback) => (Number.isFinite(v) && v > 0 ? v : fallback);
  switch (kind) {
    case 'string': return { halfW: positive(p.length, 6) / 2 + 0.3, halfH: 1, dy: 0 };
    case 'tank': return { halfW: positive(p.width, 8) / 2, halfH: positive(p.height, 5) / 2 + 0.3, dy: -0.15 };
    case 'doppler': {
      const reach = Math.max(1.5, Math.abs(Number.isFinite(p.listenerOffset) ? p.listenerOffset : 0) + 0.6);
      return { halfW: positive(p.length, 12) / 2 + 0.3, halfH: reach, dy: 0 };
    }
    case 'photocell': return { halfW: 2.2, halfH: 1.5, dy: -0.3 };
    default: return null;
  }
}

// `tankFields[i]` is the field of wave object i when it is a tank, row-major.
export function drawWaves(ctx, pixel, lab, waveFrames, tankFields) {
  if (!lab || !Array.isArray(lab.waves)) return;
  const tanks = lab.tanks && typeof lab.tanks === 'object' ? lab.tanks : {};
  const marks = lab.marks && typeof lab.marks === 'object' ? lab.marks : {};
  lab.waves.forEach((wave, i) => {
    const center = pointOf(wave && wave.center);
    const [kind, payload] = caseOf(wave && wave.kind);
    const p = payload._0 && typeof payload._0 === 'object' ? payload._0 : null;
    if (!center || !p) return;
    const frame = Array.isArray(waveFrames) && waveFrames[i] && typeof waveFrames[i] === 'object' ? waveFrames[i] : {};
    const mark = typeof wave.id === 'string' && marks[wave.id] && typeof marks[wave.id] === 'object' ? marks[wave.id] : null;
    const angle = Number.isFinite(wave.angle) ? wave.angle : 0;
    ctx.save();
    ctx.translate(center[0], center[1]);
    ctx.rotate(angle);
    if (kind === 'string') drawString(ctx, pixel, p, frame.string, mark);
    else if (kind === 'tank') drawTank(ctx, pixel, wave, p, tanks[wave.id], tankFields && tankFields[i], mark);
    else if (kind === 'doppler') drawTrack(ctx, pixel, p);
    ctx.restore();
    // Fronts, source and listeners come in world coordinates or carry upright text.
    if (kind === 'doppler') drawDoppler(ctx, pixel, p, center, angle, frame);
    if (kind !== 'photocell' && typeof wave.name === 'string') {
      const half = waveExtent(wave);
      worldText(ctx, pixel, center[0], center[1] + (half ? half.halfH + half.dy : 1), wave.name, { bold: true, dy: -8 });
    }
  });
}

function drawString(ctx, pixel, p, displacements, mark) {
  const length = Number.isFinite(p.length) && p.length > 0 ? p.length : 0;
  if (!length) return;
  const left = -length / 2;
  // The ends: a driver on the left, the far end fixed to a post, free on a ring, or running on.
  ctx.fillStyle = INK;
  ctx.fillRect(left - 0.12, -0.25, 0.12, 0.5);
  ctx.strokeStyle = INK;
  ctx.lineWidth = 2 * pixel;
  if (p.right === 'Fixed') {
    ctx.fillRect(-left, -0.5, 0.1, 1);
  } else if (p.right === 'Free') {
    ctx.beginPath();
    ctx.moveTo(-left + 0.04, -0.8);
    ctx.lineTo(-left + 0.04, 0.8);
    ctx.stroke();
  } else {
    ctx.setLineDash([4 * pixel, 4 * pixel]);
    ctx.beginPath();
    ctx.moveTo(-left, 0);
    ctx.lineTo(-left + 0.4, 0);
    ctx.stroke();
    ctx.setLineDash([]);
  }
  const ys = Array.isArray(displacements) && displacements.length > 1 ? displacements : null;
  ctx.beginPath();
  if (ys) {
    const step = length / (ys.length - 1);
    ys.forEach((y, k) => {
      const v = Number.isFinite(y) ? y : 0;
      if (k === 0) ctx.moveTo(left, v);
      else ctx.lineTo(left + k * step, v);
    });
  } else {
    ctx.moveTo(left, 0);
    ctx.lineTo(-left, 0);
  }
  ctx.strokeStyle = STRING;
  ctx.lineWidth = 2.5 * pixel;
  ctx.stroke();
  if (mark) {
    dots(ctx, pixel, mark.nodes, left, NODE);
    dots(ctx, pixel, mark.antinodes, left, ANTINODE);
  }
  if (Number.isFinite(p.probe)) probeMark(ctx, pixel, left + Math.min(Math.max(p.probe, 0), length), 0);
}

function dots(ctx, pixel, xs, left, color) {
  if (!Array.isArray(xs)) return;
  ctx.beginPath();
  for (const x of xs) {
    if (!Number.isFinite(x)) continue;
    ctx.moveTo(left + x + 4 * pixel, 0);
    ctx.arc(left + x, 0, 4 * pixel, 0, 2 * Math.PI);
  }
  ctx.fillStyle = color;
  ctx.fill();
}

function probeMark(ctx, pixel, x, y) {
  ctx.beginPath();
  ctx.arc(x, y, 6 * pixel, 0, 2 * Math.PI);
  ctx.strokeStyle = INK;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
  worldText(ctx, pixel, x, y, 'P', { size: 11, dy: -14 });
}

// One offscreen canvas per tank object: its pixels are the grid's cells.
const tankImages = new WeakMap();

function tankImage(wave, columns, rows) {
  let item = tankImages.get(wave);
  if (!item || item.canvas.width !== columns || item.canvas.height !== rows) {
    const canvas = document.createElement('canvas');
    canvas.width = columns;
    canvas.height = rows;
    const context = canvas.getContext('2d');
    item = { canvas, context, image: context.createImageData(columns, rows), scale: 0 };
    tankImages.set(wave, item);
  }
  return item;
}

// Water shaded by its height, lit from the upper left: crests bright, troughs dark.
function shadeTank(item, field, walls, columns, rows) {
  const data = item.image.data;
  // Heights are shown against three times their spread, so that the waves
  // away from the sources show as clearly as near them (the source cells
  // saturate); the scale eases down when the waves calm.
  let sum = 0;
  if (field) for (let k = 0; k < field.length; k++) sum += field[k] * field[k];
  const spread = field && field.length ? 3 * Math.sqrt(sum / field.length) : 0;
  item.scale = Math.max(spread, item.scale * 0.98, 1e-6);
  const s = 1 / item.scale;
  for (let j = 0; j < rows; j++) {
    // Image row 0 is drawn at the tank's bottom edge, like grid row 0.
    for (let i = 0; i < columns; i++) {
      const c = j * columns + i;
      const u = field && c < field.length && Number.isFinite(field[c]) ? field[c] * s : 0;
      const east = field && i + 1 < columns ? field[c + 1] * s : u;
      const north = field && j + 1 < rows ? field[c + columns] * s : u;
      const light = Math.min(1, Math.max(0, 0.55 + 0.35 * u + 0.9 * ((u - east) + (north - u))));
      const o = 4 * c;
      data[o] = 20 + 150 * light;
      data[o + 1] = 90 + 140 * light;
      data[o + 2] = 150 + 105 * light;
      data[o + 3] = 255;
    }
  }
  for (const c of walls) {
    if (!Number.isInteger(c) || c < 0 || c >= columns * rows) continue;
    data.set(WALL, 4 * c);
  }
  item.context.putImageData(item.image, 0, 0);
}

function drawTank(ctx, pixel, wave, p, grid, field, mark) {
  const width = Number.isFinite(p.width) && p.width > 0 ? p.width : 0;
  const height = Number.isFinite(p.height) && p.height > 0 ? p.height : 0;
  if (!width || !height) return;
  const columns = grid && Number.isInteger(grid.columns) && grid.columns > 0 ? grid.columns : TANK_COLUMNS;
  const rows = grid && Number.isInteger(grid.rows) && grid.rows > 0 ? grid.rows : Math.max(10, Math.round(height / (width / columns)));
  const item = tankImage(wave, columns, rows);
  shadeTank(item, field && field.length === columns * rows ? field : null, grid && Array.isArray(grid.walls) ? grid.walls : [], columns, rows);
  ctx.imageSmoothingEnabled = true;
  ctx.drawImage(item.canvas, -width / 2, -height / 2, width, height);
  ctx.strokeStyle = INK;
  ctx.lineWidth = 1.5 * pixel;
  ctx.strokeRect(-width / 2, -height / 2, width, height);
  if (mark && Array.isArray(mark.lines)) drawLines(ctx, pixel, mark.lines, Array.isArray(mark.maxima) ? mark.maxima : []);
  const x = -width / 2 + SOURCE_INSET;
  const sources = p.sources === 1 ? [0] : p.sources === 2 ? [p.sourceSeparation / 2, -p.sourceSeparation / 2] : [];
  ctx.fillStyle = SOURCE;
  for (const y of sources) {
    if (!Number.isFinite(y)) continue;
    ctx.beginPath();
    ctx.arc(x, y, 4 * pixel, 0, 2 * Math.PI);
    ctx.fill();
  }
  if (p.sources === 0) {
    ctx.fillRect(x - 1.5 * pixel, -height / 2, 3 * pixel, height);
  }
  const probe = pointOf(p.probe);
  if (probe) probeMark(ctx, pixel, probe[0], probe[1]);
}

function drawLines(ctx, pixel, lines, maxima) {
  lines.forEach((line, k) => {
    if (!Array.isArray(line) || line.length < 4) return;
    ctx.beginPath();
    for (let n = 0; n + 1 < line.length; n += 2) {
      if (n === 0) ctx.moveTo(line[0], line[1]);
      else ctx.lineTo(line[n], line[n + 1]);
    }
    const maximum = maxima[k] === true;
    ctx.setLineDash(maximum ? [] : [5 * pixel, 4 * pixel]);
    ctx.strokeStyle = maximum ? MAXIMUM_LINE : ZERO_LINE;
    ctx.lineWidth = (maximum ? 2 : 1.5) * pixel;
    ctx.stroke();
  });
  ctx.setLineDash([]);
}

function drawTrack(ctx, pixel, p) {
  const length = Number.isFinite(p.length) ? p.length : 0;
  ctx.beginPath();
  ctx.moveTo(-length / 2, 0);
  ctx.lineTo(length / 2, 0);
  ctx.strokeStyle = TRACK;
  ctx.lineWidth = 3 * pixel;
  ctx.stroke();
  ctx.beginPath();
  for (const x of [-length / 2, length / 2]) {
    ctx.moveTo(x, -0.15);
    ctx.lineTo(x, 0.15);
  }
  ctx.lineWidth = 2 * pixel;
  ctx.stroke();
}

// The listeners in the set-up's own frame, as the engine places them.
export function dopplerListeners(p) {
  const length = Number.isFinite(p.length) ? p.length : 0;
  const offset = Number.isFinite(p.listenerOffset) ? p.listenerOffset : 0;
  let fromStart = [[0.75 * length, offset], [0.25 * length, offset]];
  const given = p.listenersFromStart;
  if (Array.isArray(given) && given.length === 2 && given.every((q) => Array.isArray(q) && q.length === 2
      && q.every(Number.isFinite))) fromStart = given;
  return fromStart.map(([along, off]) => [along - length / 2, off]);
}

function drawDoppler(ctx, pixel, p, center, angle, frame) {
  const c = Math.cos(angle);
  const s = Math.sin(angle);
  const world = ([x, y]) => [center[0] + c * x - s * y, center[1] + s * x + c * y];
  const fronts = Array.isArray(frame.fronts) ? frame.fronts : [];
  // The fronts are shown about the set-up only, not across the whole scene.
  const half = waveExtent({ kind: { doppler: { _0: p } } });
  ctx.save();
  ctx.translate(center[0], center[1]);
  ctx.rotate(angle);
  ctx.beginPath();
  ctx.rect(-half.halfW - 0.7, -half.halfH - 0.7, 2 * half.halfW + 1.4, 2 * half.halfH + 1.4);
  ctx.restore();
  ctx.save();
  ctx.clip();
  ctx.beginPath();
  for (const front of fronts) {
    if (!Array.isArray(front) || !front.every(Number.isFinite) || !(front[2] >= 0)) continue;
    ctx.moveTo(front[0] + front[2], front[1]);
    ctx.arc(front[0], front[1], front[2], 0, 2 * Math.PI);
  }
  ctx.strokeStyle = FRONT;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
  ctx.restore();
  const length = Number.isFinite(p.length) ? p.length : 0;
  const source = pointOf(frame.source) || world([-length / 2, 0]);
  ctx.beginPath();
  ctx.arc(source[0], source[1], 7 * pixel, 0, 2 * Math.PI);
  ctx.fillStyle = SOURCE;
  ctx.fill();
  ctx.strokeStyle = INK;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
  const heard = Array.isArray(frame.heard) ? frame.heard : [];
  dopplerListeners(p).forEach((local, k) => {
    const [x, y] = world(local);
    ctx.beginPath();
    ctx.arc(x, y, 6 * pixel, 0, 2 * Math.PI);
    ctx.fillStyle = LISTENER;
    ctx.fill();
    ctx.stroke();
    const f = heard[k];
    worldText(ctx, pixel, x, y, Number.isFinite(f) ? formatQuantity(f, 'Hz') : '–', { size: 11, dy: 16 });
  });
}
