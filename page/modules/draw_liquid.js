// Draws the particle liquids from the frame lab_liquid gives: each material
// (water, honey, jelly, dry sand, wet sand) as one smooth filled surface, the
// level set of a sum of small bumps around its particles traced by marching
// squares; fast particles as drops in the material's spray colour; and the
// taps at their mouths, with a note when one closed because the liquid is full.
import { worldText } from './draw_text.js';
import { pointOf } from './domain_values.js';

const MATERIAL = 63;
const WET = 64;
const FAST = 128;
const SAND = 3;
const WET_SAND = 4; // the class drawn in the wet-sand colour
const CLASSES = 5;
const ALPHA = [0.78, 0.9, 0.9, 1, 1];
const REACH = 1.2; // bump radius, in spacings
const LEVEL = 0.7; // the surface: half a spacing beyond a flat layer, a lone particle a disc of half a spacing
const STEP = 0.5; // grid step, in spacings
const MAX_CELLS = 400000; // a spread wider than this is drawn as discs
const TAP = '#3a3a3c';
const FULL_NOTE = 'γέμισε: δεν χωράει άλλο υγρό';

let field = new Float32Array(0);
const members = Array.from({ length: CLASSES }, () => []);

function classOf(kind) {
  const material = kind & MATERIAL;
  if (material === SAND && kind & WET) return WET_SAND;
  return material < CLASSES - 1 ? material : 0;
}

// `liquid` is engine.liquid(): { count, spacing, taps, positions, kinds }, or null.
export function drawLiquids(ctx, pixel, lab, liquid) {
  if (!lab || !Array.isArray(lab.liquids)) return;
  if (liquid && liquid.count > 0 && liquid.spacing > 0) drawParticles(ctx, pixel, lab, liquid);
  lab.liquids.forEach((model, i) => {
    if (model && model.form === 'tap') drawTap(ctx, pixel, model, liquid ? liquid.taps[i] : 0);
  });
}

function colours(lab) {
  const materials = Array.isArray(lab.liquidMaterials) ? lab.liquidMaterials : [];
  const fill = [];
  const spray = [];
  for (let m = 0; m < CLASSES - 1; m++) {
    fill.push((materials[m] && materials[m].color) || '#1f6fd1');
    spray.push((materials[m] && materials[m].spray) || '#8cc4ff');
  }
  fill.push(typeof lab.wetSandColor === 'string' ? lab.wetSandColor : fill[SAND]);
  spray.push(spray[SAND]);
  return { fill, spray };
}

function drawParticles(ctx, pixel, lab, liquid) {
  const { fill, spray } = colours(lab);
  const S = liquid.spacing;
  const p = liquid.positions;
  for (const list of members) list.length = 0;
  const drops = [];
  for (let i = 0; i < liquid.count; i++) {
    if (!Number.isFinite(p[2 * i]) || !Number.isFinite(p[2 * i + 1])) continue;
    const kind = liquid.kinds[i] | 0;
    if (kind & FAST) drops.push(i);
    else members[classOf(kind)].push(i);
  }
  ctx.save();
  for (let c = 0; c < CLASSES; c++) {
    if (members[c].length === 0) continue;
    ctx.globalAlpha = ALPHA[c];
    ctx.fillStyle = fill[c];
    ctx.fill(surface(members[c], p, S));
  }
  ctx.globalAlpha = 0.9;
  const r = Math.max(0.4 * S, 1.5 * pixel);
  for (const i of drops) {
    ctx.fillStyle = spray[classOf(liquid.kinds[i] | 0)];
    ctx.beginPath();
    ctx.arc(p[2 * i], p[2 * i + 1], r, 0, 2 * Math.PI);
    ctx.fill();
  }
  ctx.restore();
}

// The region where the bumps of these particles sum to LEVEL or more.
function surface(indices, p, S) {
  const path = new Path2D();
  const g = STEP * S;
  const reach = REACH * S;
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (const i of indices) {
    minX = Math.min(minX, p[2 * i]);
    maxX = Math.max(maxX, p[2 * i]);
    minY = Math.min(minY, p[2 * i + 1]);
    maxY = Math.max(maxY, p[2 * i + 1]);
  }
  minX -= reach + g;
  minY -= reach + g;
  const cols = Math.ceil((maxX + reach + g - minX) / g) + 1;
  const rows = Math.ceil((maxY + reach + g - minY) / g) + 1;
  if (cols * rows > MAX_CELLS) {
    for (const i of indices) {
      path.moveTo(p[2 * i] + S / 2, p[2 * i + 1]);
      path.arc(p[2 * i], p[2 * i + 1], S / 2, 0, 2 * Math.PI);
    }
    return path;
  }
  if (field.length < cols * rows) field = new Float32Array(cols * rows * 2);
  field.fill(0, 0, cols * rows);
  const span = Math.ceil(reach / g);
  const inverse = 1 / (reach * reach);
  for (const i of indices) {
    const x = p[2 * i], y = p[2 * i + 1];
    const ci = Math.round((x - minX) / g), cj = Math.round((y - minY) / g);
    for (let j = Math.max(0, cj - span); j <= Math.min(rows - 1, cj + span); j++) {
      const dy = minY + j * g - y;
      for (let k = Math.max(0, ci - span); k <= Math.min(cols - 1, ci + span); k++) {
        const dx = minX + k * g - x;
        const t = 1 - (dx * dx + dy * dy) * inverse;
        if (t > 0) field[j * cols + k] += t * t;
      }
    }
  }
  march(path, cols, rows, minX, minY, g);
  return path;
}

// Marching squares: each cell clipped to the part of it at or above LEVEL,
// corners taken counter-clockwise; whole cells in a row join into one
// rectangle. The pieces share their edges exactly, so one fill has no seams.
function march(path, cols, rows, x0, y0, g) {
  const corner = [0, 0, 0, 0];
  const cx = [0, 1, 1, 0];
  const cy = [0, 0, 1, 1];
  for (let j = 0; j < rows - 1; j++) {
    let run = -1; // first column of a run of whole cells
    for (let i = 0; i <= cols - 1; i++) {
      let inside = 0;
      if (i < cols - 1) {
        corner[0] = field[j * cols + i];
        corner[1] = field[j * cols + i + 1];
        corner[2] = field[(j + 1) * cols + i + 1];
        corner[3] = field[(j + 1) * cols + i];
        for (let k = 0; k < 4; k++) if (corner[k] >= LEVEL) inside++;
      }
      if (inside === 4) {
        if (run < 0) run = i;
        continue;
      }
      if (run >= 0) {
        path.rect(x0 + run * g, y0 + j * g, (i - run) * g, g);
        run = -1;
      }
      if (inside === 0 || i === cols - 1) continue;
      let first = true;
      for (let k = 0; k < 4; k++) {
        const a = corner[k], b = corner[(k + 1) & 3];
        const ax = x0 + (i + cx[k]) * g, ay = y0 + (j + cy[k]) * g;
        if (a >= LEVEL) {
          if (first) path.moveTo(ax, ay);
          else path.lineTo(ax, ay);
          first = false;
        }
        if ((a >= LEVEL) !== (b >= LEVEL)) {
          const t = (LEVEL - a) / (b - a);
          const bx = x0 + (i + cx[(k + 1) & 3]) * g, by = y0 + (j + cy[(k + 1) & 3]) * g;
          const px = ax + t * (bx - ax), py = ay + t * (by - ay);
          if (first) path.moveTo(px, py);
          else path.lineTo(px, py);
          first = false;
        }
      }
      path.closePath();
    }
  }
}

function drawTap(ctx, pixel, model, state) {
  const mouth = pointOf(model.center);
  if (!mouth) return;
  const angle = Number.isFinite(model.angle) ? model.angle : 0;
  const width = Math.max(Number.isFinite(model.width) ? model.width : 0.05, 0.03);
  ctx.save();
  ctx.translate(mouth[0], mouth[1]);
  ctx.rotate(angle);
  ctx.fillStyle = TAP;
  // The pipe runs back from the mouth, a little wider than the opening.
  ctx.fillRect(-0.16, -width / 2 - 0.02, 0.16, width + 0.04);
  ctx.restore();
  if (state === 2) worldText(ctx, pixel, mouth[0], mouth[1], FULL_NOTE, { color: '#b3261e', dy: -18 });
}
