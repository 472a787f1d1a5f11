// The reading hand of a graph card: at a point of the plotted series it
// reads the value, the slope of the tangent (from the neighbouring samples)
// and the area under the curve from the first sample up to that point.

// Half the width, in samples, of the window the tangent is taken over.
const TANGENT_REACH = 2;

export function readAt(xs, ys, index) {
  const count = Math.min(xs.length, ys.length);
  if (!(index >= 0 && index < count)) return null;
  const lo = Math.max(0, index - TANGENT_REACH);
  const hi = Math.min(count - 1, index + TANGENT_REACH);
  const run = xs[hi] - xs[lo];
  const slope = hi > lo && run !== 0 ? (ys[hi] - ys[lo]) / run : NaN;
  let area = 0;
  for (let i = 1; i <= index; i++) area += ((ys[i] + ys[i - 1]) / 2) * (xs[i] - xs[i - 1]);
  return { x: xs[index], y: ys[index], slope, area };
}

// The index of the sample whose x lies nearest to `x` (xs rising).
export function nearestIndex(xs, x) {
  if (xs.length === 0 || !Number.isFinite(x)) return -1;
  let lo = 0;
  let hi = xs.length - 1;
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (xs[mid] < x) lo = mid;
    else hi = mid;
  }
  return Math.abs(xs[lo] - x) <= Math.abs(xs[hi] - x) ? lo : hi;
}
