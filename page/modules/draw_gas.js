// Draws the gas containers of the scene description: the box (heat-bath
// walls in warm red, insulating walls grey), the lid at the height of the
// frame's "gases" member (a held lid on its rod, a free piston as a heavier
// block), the molecules coloured from cold blue to hot red by their "heat",
// and the measured temperature and pressure under the box. Box coordinates
// are nm with the origin at the bottom-left corner; `drawScale` gives metres
// per nm, and the box at its start height is centred on the container's
// centre.
import { worldText } from './draw_text.js';
import { pointOf } from './domain_values.js';
import { formatQuantity } from './readings.js';

const INSULATED = '#636366';
const HEAT_BATH = '#d0452f';
const LID = '#3a3a3c';
const MOLECULE_RADIUS = 0.05; // nm
const HEAT_CLASSES = 8; // molecules are filled in this many colour classes, one path each
const HEAT_STYLES = Array.from({ length: HEAT_CLASSES }, (_, k) => {
  const h = k / (HEAT_CLASSES - 1);
  return `rgb(${Math.round(40 + 215 * h)},${Math.round(90 + 40 * Math.sin(Math.PI * h))},${Math.round(255 - 215 * h)})`;
});

const prepared = new WeakMap(); // container → its drawing geometry

function prepare(container) {
  let box = prepared.get(container);
  if (box !== undefined) return box;
  box = null;
  const center = pointOf(container && container.center);
  const scale = container && container.drawScale;
  const width = container && container.width;
  const start = container && container.startHeight;
  if (center && [scale, width, start].every((v) => Number.isFinite(v) && v > 0)) {
    box = { scale, width, start, left: center[0] - (width * scale) / 2, bottom: center[1] - (start * scale) / 2,
      heatBath: container.walls === 'Heat Bath', free: container.lid === 'Free Piston',
      name: typeof container.name === 'string' ? container.name : '',
      held: Number.isFinite(container.height) ? container.height : start };
  }
  prepared.set(container, box);
  return box;
}

// `frames` is the frame's "gases" member (one entry per container) or null.
export function drawGases(ctx, pixel, containers, frames) {
  if (!Array.isArray(containers)) return;
  containers.forEach((container, i) => {
    const box = prepare(container);
    if (!box) return;
    const frame = Array.isArray(frames) && frames[i] && typeof frames[i] === 'object' ? frames[i] : null;
    drawContainer(ctx, pixel, box, frame);
  });
}

function drawContainer(ctx, pixel, box, frame) {
  const lid = frame && Number.isFinite(frame.lid) ? frame.lid : box.start;
  const s = box.scale;
  const w = box.width * s;
  const wallTop = Math.max(box.start, lid, box.held) * s + 12 * pixel;
  ctx.save();
  ctx.translate(box.left, box.bottom);
  ctx.fillStyle = 'rgba(255,255,255,0.85)';
  ctx.fillRect(0, 0, w, lid * s);
  if (frame) molecules(ctx, pixel, frame, s);
  ctx.beginPath();
  ctx.moveTo(0, wallTop);
  ctx.lineTo(0, 0);
  ctx.lineTo(w, 0);
  ctx.lineTo(w, wallTop);
  ctx.strokeStyle = box.heatBath ? HEAT_BATH : INSULATED;
  ctx.lineWidth = 5 * pixel;
  ctx.lineJoin = 'miter';
  ctx.stroke();
  // The lid: a free piston is a thick block, a held lid a bar on a rod.
  const y = lid * s;
  const thick = (box.free ? 10 : 5) * pixel;
  ctx.fillStyle = LID;
  ctx.fillRect(2.5 * pixel, y, w - 5 * pixel, thick);
  if (!box.free) ctx.fillRect(w / 2 - 2 * pixel, y + thick, 4 * pixel, wallTop - y + 10 * pixel);
  ctx.restore();
  const x = box.left + w / 2;
  worldText(ctx, pixel, x, box.bottom, box.name, { bold: true, dy: 14 });
  if (frame) {
    const values = `T = ${formatQuantity(frame.temperature, 'K')} · P = ${formatQuantity(frame.pressure, 'kPa')}`;
    worldText(ctx, pixel, x, box.bottom, values, { dy: 30 });
  }
}

function molecules(ctx, pixel, frame, s) {
  const xs = frame.x;
  const ys = frame.y;
  const heat = frame.heat;
  if (!Array.isArray(xs) || !Array.isArray(ys)) return;
  const n = Math.min(xs.length, ys.length);
  const r = Math.max(MOLECULE_RADIUS * s, 2.5 * pixel);
  for (let k = 0; k < HEAT_CLASSES; k++) {
    ctx.beginPath();
    for (let i = 0; i < n; i++) {
      const h = Array.isArray(heat) && Number.isFinite(heat[i]) ? Math.min(1, Math.max(0, heat[i])) : 0;
      if (Math.round(h * (HEAT_CLASSES - 1)) !== k) continue;
      const x = xs[i] * s;
      const y = ys[i] * s;
      ctx.moveTo(x + r, y);
      ctx.arc(x, y, r, 0, 2 * Math.PI);
    }
    ctx.fillStyle = HEAT_STYLES[k];
    ctx.fill();
  }
}
