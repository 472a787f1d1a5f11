// Field lines and equipotentials of the charges (or, with universal
// gravitation, of the masses), traced over what the engine's field probe
// answers at each point: the page computes no field of its own.
import { bodyPose } from '../draw.js';
import { probe } from './engine_calls.js';

const LINES_PER_SOURCE = 12;
const STEPS = 160;
const STEP_PIXELS = 6;
const GRID = 36; // equipotential samples across the wider side of the view
const LEVELS = 9;
const COLORS = { line: 'rgba(255,45,85,0.75)', equipotential: 'rgba(10,132,255,0.7)' };

// What the last frame drew, for the page's tests.
export const fieldDrawn = { lines: 0, contours: 0 };

function visibleBounds(ctx) {
  const inverse = ctx.getTransform().inverse();
  const corners = [[0, 0], [ctx.canvas.width, ctx.canvas.height]].map(([x, y]) => inverse.transformPoint({ x, y }));
  return {
    left: Math.min(corners[0].x, corners[1].x), right: Math.max(corners[0].x, corners[1].x),
    bottom: Math.min(corners[0].y, corners[1].y), top: Math.max(corners[0].y, corners[1].y),
  };
}

// The bodies whose field is drawn, with the sign a line leaves them by:
// lines leave positive charges and end on negative ones; gravity's lines
// end on every mass, so they are traced outwards against the field.
export function fieldSources(description, state) {
  const bodies = description.bodies || [];
  const charged = bodies.some((b) => b.charge);
  const gravitation = !charged && Boolean(description.view && description.view.gravitation);
  const sources = [];
  bodies.forEach((body, i) => {
    const pose = bodyPose(state, i);
    if (!pose) return;
    const sign = charged ? Math.sign(body.charge || 0) : gravitation && body.mass > 0 && !body.fixed ? -1 : 0;
    if (!sign) return;
    const radius = Math.max(0.05, ...(body.pieces || []).map((p) => (Number.isFinite(p.radius) ? p.radius : 0)));
    sources.push({ x: pose.x, y: pose.y, sign, radius, field: charged ? 'electric' : 'gravity', potential: charged ? 'potential' : 'gravitationalPotential' });
  });
  return sources;
}

// The field's direction at a point (scene units in, the engine asked in metres).
function direction(engine, unit, kind, x, y) {
  const answer = probe(engine, x * unit, y * unit);
  const v = answer && answer[kind];
  if (!Array.isArray(v)) return null;
  const length = Math.hypot(v[0], v[1]);
  return length > 0 && Number.isFinite(length) ? [v[0] / length, v[1] / length] : null;
}

function traceLines(engine, unit, sources, bounds, step) {
  const lines = [];
  const inside = (x, y) => x >= bounds.left && x <= bounds.right && y >= bounds.bottom && y <= bounds.top;
  const leaving = sources.some((s) => s.sign > 0) ? sources.filter((s) => s.sign > 0) : sources;
  for (const source of leaving) {
    for (let k = 0; k < LINES_PER_SOURCE; k++) {
      const a = (2 * Math.PI * (k + 0.5)) / LINES_PER_SOURCE;
      let x = source.x + 1.2 * source.radius * Math.cos(a);
      let y = source.y + 1.2 * source.radius * Math.sin(a);
      const line = [x, y];
      for (let n = 0; n < STEPS && inside(x, y); n++) {
        const d = direction(engine, unit, source.field, x, y);
        if (!d) break;
        // Midpoint step: lines bend smoothly past the sources.
        const m = direction(engine, unit, source.field, x + 0.5 * step * source.sign * d[0], y + 0.5 * step * source.sign * d[1]) || d;
        x += step * source.sign * m[0];
        y += step * source.sign * m[1];
        line.push(x, y);
        if (sources.some((s) => s !== source && Math.hypot(x - s.x, y - s.y) < s.radius)) break;
      }
      if (line.length > 2) lines.push(line);
    }
  }
  return lines;
}

// Marching squares over a grid of the probe's potential, at levels spread
// over the values seen (potentials near a charge span orders of magnitude).
function traceEquipotentials(engine, unit, kind, bounds) {
  const width = bounds.right - bounds.left;
  const height = bounds.top - bounds.bottom;
  const cell = Math.max(width, height) / GRID;
  const nx = Math.ceil(width / cell) + 1;
  const ny = Math.ceil(height / cell) + 1;
  const values = new Float64Array(nx * ny);
  for (let j = 0; j < ny; j++) {
    for (let i = 0; i < nx; i++) {
      const answer = probe(engine, (bounds.left + i * cell) * unit, (bounds.bottom + j * cell) * unit);
      values[j * nx + i] = answer && Number.isFinite(answer[kind]) ? answer[kind] : NaN;
    }
  }
  const seen = Array.from(values).filter(Number.isFinite).sort((p, q) => p - q);
  if (seen.length < 4 || seen[0] === seen[seen.length - 1]) return [];
  const segments = [];
  for (let l = 1; l <= LEVELS; l++) {
    const level = seen[Math.floor((l * seen.length) / (LEVELS + 1))];
    for (let j = 0; j + 1 < ny; j++) {
      for (let i = 0; i + 1 < nx; i++) {
        const corner = [[i, j], [i + 1, j], [i + 1, j + 1], [i, j + 1]].map(([a, b]) => [a, b, values[b * nx + a]]);
        if (corner.some((c) => !Number.isFinite(c[2]))) continue;
        const crossings = [];
        for (let e = 0; e < 4; e++) {
          const [ai, aj, av] = corner[e];
          const [bi, bj, bv] = corner[(e + 1) % 4];
          if ((av < level) === (bv < level)) continue;
          const t = (level - av) / (bv - av);
          crossings.push(bounds.left + (ai + t * (bi - ai)) * cell, bounds.bottom + (aj + t * (bj - aj)) * cell);
        }
        for (let c = 0; c + 3 < crossings.length; c += 4) segments.push(crossings.slice(c, c + 4));
      }
    }
  }
  return segments;
}

// Draws in world coordinates; `ask(key, compute)` keeps one answer per state.
export function drawFieldLayers(ctx, pixel, { engine, description, state, is, ask }) {
  fieldDrawn.lines = 0;
  fieldDrawn.contours = 0;
  const lines = is('fieldLines');
  const equipotentials = is('equipotentials');
  if (!(lines || equipotentials) || !engine.has('lab_probe')) return;
  const sources = fieldSources(description, state);
  if (!sources.length) return;
  const bounds = visibleBounds(ctx);
  const unit = (description.view && description.view.lengthUnit) || 1;
  const frame = `${bounds.left} ${bounds.right} ${bounds.bottom} ${bounds.top}`;
  if (lines) {
    const traced = ask(`field lines ${frame}`, () => traceLines(engine, unit, sources, bounds, STEP_PIXELS * pixel));
    ctx.beginPath();
    for (const line of traced) {
      ctx.moveTo(line[0], line[1]);
      for (let k = 2; k < line.length; k += 2) ctx.lineTo(line[k], line[k + 1]);
    }
    ctx.strokeStyle = COLORS.line;
    ctx.lineWidth = 1.2 * pixel;
    ctx.stroke();
    fieldDrawn.lines = traced.length;
  }
  if (equipotentials) {
    const segments = ask(`equipotentials ${frame}`, () => traceEquipotentials(engine, unit, sources[0].potential, bounds));
    ctx.beginPath();
    for (const [x0, y0, x1, y1] of segments) {
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
    }
    ctx.setLineDash([4 * pixel, 3 * pixel]);
    ctx.strokeStyle = COLORS.equipotential;
    ctx.lineWidth = pixel;
    ctx.stroke();
    ctx.setLineDash([]);
    fieldDrawn.contours = segments.length;
  }
}
