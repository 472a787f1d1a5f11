// The points a plot draws of a long curve: at most about `limit`, taken in
// runs of consecutive samples of which the lowest and the highest are kept
// (in their order), so that peaks and fast swings stay on the screen. The
// card's own data, its fit, CSV and reading hand keep every sample.

export function displayPoints(xs, ys, limit) {
  const count = Math.min(xs.length, ys.length);
  if (count <= limit) return [xs, ys];
  const run = Math.ceil((2 * count) / limit);
  const outX = [];
  const outY = [];
  for (let start = 0; start < count; start += run) {
    const end = Math.min(start + run, count);
    let lo = start;
    let hi = start;
    for (let i = start + 1; i < end; i++) {
      if (ys[i] < ys[lo]) lo = i;
      if (ys[i] > ys[hi]) hi = i;
    }
    const [a, b] = lo <= hi ? [lo, hi] : [hi, lo];
    outX.push(xs[a]);
    outY.push(ys[a]);
    if (b !== a) {
      outX.push(xs[b]);
      outY.push(ys[b]);
    }
  }
  // The curve ends where the data ends.
  if (outX[outX.length - 1] !== xs[count - 1]) {
    outX.push(xs[count - 1]);
    outY.push(ys[count - 1]);
  }
  return [outX, outY];
}
