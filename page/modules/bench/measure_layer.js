// Rulers, protractors, photogates and the field probe drawn on the canvas with what
// they read, as the engine measures them at the state shown. The last
// readings stay on `tessary.measures`, `tessary.photogates` and
// `tessary.probe` for the tests.
import { worldText } from '../draw_text.js';
import { formatNumber } from '../format.js';
import { measuresAt, probe, photogateReadings } from './engine_calls.js';

const COLOR = '#8e5a00';
const PROBE_COLOR = '#5e5ce6';
const TICK = 0.1; // m between a ruler's ticks

export const measureReadings = { measures: { rulers: [], protractors: [] }, probe: null, photogates: [] };

function drawRuler(ctx, pixel, ruler) {
  const [x0, y0] = ruler.start;
  const [x1, y1] = ruler.end;
  const length = Math.hypot(x1 - x0, y1 - y0);
  ctx.beginPath();
  ctx.moveTo(x0, y0);
  ctx.lineTo(x1, y1);
  if (length > 0) {
    const [ux, uy] = [(x1 - x0) / length, (y1 - y0) / length];
    const ticks = Math.min(200, Math.floor(length / TICK));
    for (let k = 0; k <= ticks; k++) {
      const size = (k % 10 === 0 ? 8 : k % 5 === 0 ? 5 : 3) * pixel;
      const [x, y] = [x0 + ux * k * TICK, y0 + uy * k * TICK];
      ctx.moveTo(x, y);
      ctx.lineTo(x - uy * size, y + ux * size);
    }
  }
  ctx.strokeStyle = COLOR;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
  worldText(ctx, pixel, (x0 + x1) / 2, (y0 + y1) / 2, formatNumber(ruler.length, { digits: 3, unit: 'm' }), { color: COLOR, dy: -12, bold: true });
}

function drawProtractor(ctx, pixel, protractor) {
  const [vx, vy] = protractor.vertex;
  const arms = [protractor.a, protractor.b];
  ctx.beginPath();
  for (const [x, y] of arms) {
    ctx.moveTo(vx, vy);
    ctx.lineTo(x, y);
  }
  const [from, to] = arms.map(([x, y]) => Math.atan2(y - vy, x - vx));
  let sweep = to - from;
  while (sweep > Math.PI) sweep -= 2 * Math.PI;
  while (sweep < -Math.PI) sweep += 2 * Math.PI;
  const radius = 24 * pixel;
  ctx.moveTo(vx + radius * Math.cos(from), vy + radius * Math.sin(from));
  ctx.arc(vx, vy, radius, from, from + sweep, sweep < 0);
  ctx.strokeStyle = COLOR;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
  const middle = from + sweep / 2;
  worldText(ctx, pixel, vx + 2 * radius * Math.cos(middle), vy + 2 * radius * Math.sin(middle),
    `${formatNumber(protractor.degrees, { digits: 3 })}°`, { color: COLOR, bold: true });
}

// The probe's lines: the electric field and potential where there are
// charges, else the gravitational field.
export function probeLines(reading) {
  if (!reading) return [];
  const lines = [];
  if (Array.isArray(reading.electric)) {
    lines.push(`E = ${formatNumber(Math.hypot(...reading.electric), { digits: 3, unit: 'N/C' })}`);
    if (Number.isFinite(reading.potential)) lines.push(`V = ${formatNumber(reading.potential, { digits: 3, unit: 'V' })}`);
  }
  if (Array.isArray(reading.gravity)) lines.push(`g = ${formatNumber(Math.hypot(...reading.gravity), { digits: 3, unit: 'm/s²' })}`);
  if (Array.isArray(reading.magnetic)) lines.push(`B = ${formatNumber(Math.hypot(...reading.magnetic), { digits: 3, unit: 'T' })}`);
  if (Number.isFinite(reading.pressure)) lines.push(`p = ${formatNumber(reading.pressure, { digits: 4, unit: 'Pa' })}`);
  return lines;
}

function drawProbe(ctx, pixel, [x, y], lines) {
  const r = 6 * pixel;
  ctx.beginPath();
  ctx.arc(x, y, r, 0, 2 * Math.PI);
  ctx.moveTo(x - 2 * r, y);
  ctx.lineTo(x + 2 * r, y);
  ctx.moveTo(x, y - 2 * r);
  ctx.lineTo(x, y + 2 * r);
  ctx.strokeStyle = PROBE_COLOR;
  ctx.lineWidth = 1.5 * pixel;
  ctx.stroke();
  lines.forEach((line, k) => worldText(ctx, pixel, x + 3 * r, y, line, { color: PROBE_COLOR, align: 'left', dy: 14 * k - 7 * (lines.length - 1) }));
}

// Each light detector's count of interruptions and timings beside it.
function drawPhotogates(ctx, pixel, engine, description, ask) {
  const elements = (description.lab && description.lab.optics && description.lab.optics.elements) || [];
  const gates = [];
  elements.forEach((element, index) => {
    if (!element.kind || !('detector' in element.kind) || !element.center) return;
    const reading = ask(`photogate ${index}`, () => photogateReadings(engine, index));
    const lines = reading.rows.map((row) => `${row.name}: ${formatNumber(row.value, { style: row.unit ? 'decimals' : 'significant', digits: row.digits, unit: row.unit })}`);
    lines.forEach((line, k) => worldText(ctx, pixel, element.center.x, element.center.y, line, { color: COLOR, align: 'left', dy: 28 + 14 * k }));
    gates.push({ index, ...reading, lines });
  });
  measureReadings.photogates = gates;
}

// `probeAt`: the field probe's point (scene units) or null; `ask(key,
// compute)` keeps one answer per state.
// `version` changes with every measure edit.
export function drawMeasures(ctx, pixel, { engine, description, state, probeAt, version, ask }) {
  const measures = engine.has('lab_measures_at') ? ask(`measures ${version}`, () => measuresAt(engine, state)) : measureReadings.measures;
  for (const ruler of measures.rulers) drawRuler(ctx, pixel, ruler);
  for (const protractor of measures.protractors) drawProtractor(ctx, pixel, protractor);
  measureReadings.measures = measures;
  if (engine.has('lab_lab_readings')) drawPhotogates(ctx, pixel, engine, description, ask);
  measureReadings.probe = null;
  if (probeAt && engine.has('lab_probe')) {
    const unit = (description.view && description.view.lengthUnit) || 1;
    const reading = ask(`probe ${probeAt}`, () => probe(engine, probeAt[0] * unit, probeAt[1] * unit));
    measureReadings.probe = { at: probeAt, reading, lines: probeLines(reading) };
    drawProbe(ctx, pixel, probeAt, measureReadings.probe.lines);
  }
}
