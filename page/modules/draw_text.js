// Text in the world drawing: placed at a world point, sized in pixels and
// kept upright although the world transform flips y.

const FONT = 'px system-ui, sans-serif';
const fonts = new Map(); // size → font text, so that frames build no strings for it

function font(size) {
  let text = fonts.get(size);
  if (!text) {
    text = `${size}${FONT}`;
    fonts.set(size, text);
  }
  return text;
}

// `dy` moves the text down by that many pixels (lines under a point).
export function worldText(ctx, pixel, x, y, text, { color = '#1c1c1e', size = 12, align = 'center', dy = 0, bold = false } = {}) {
  ctx.save();
  ctx.translate(x, y);
  ctx.scale(pixel, -pixel);
  ctx.font = bold ? `bold ${font(size)}` : font(size);
  ctx.fillStyle = color;
  ctx.textAlign = align;
  ctx.textBaseline = 'middle';
  ctx.fillText(text, 0, dy);
  ctx.restore();
}
