// The engine's packed-number reads that the graphs, meters and runs use:
// recorded series, theory curves, kept runs and curve fits. Each returns
// plain arrays of x and y so that callers never hold views into the
// engine's memory (it may move on the next call).

// Pairs [x0, y0, x1, y1, ...] split into two arrays.
function split(numbers, start = 0) {
  const xs = [];
  const ys = [];
  for (let i = start; i + 1 < numbers.length; i += 2) {
    xs.push(numbers[i]);
    ys.push(numbers[i + 1]);
  }
  return { xs, ys };
}

// What a graph can plot, by the engine call that records its samples.
const SERIES_CALLS = { body: 'lab_series', point: 'lab_point_series', circuit: 'lab_circuit_series', gas: 'lab_gas_series' };

// The samples of item `index` of a kind ("body", "point", "circuit", "gas")
// from sample `from` on: { total, xs, ys }, where total is the number of
// samples recorded so far.
export function recordedSeries(engine, kind, index, xq, yq, from) {
  const call = SERIES_CALLS[kind];
  if (!call || !engine.has(call)) return { total: 0, xs: [], ys: [] };
  engine.call(call, index, xq, yq, from);
  const numbers = engine.resultNumbers();
  return { total: numbers.length > 0 ? numbers[0] : 0, ...split(numbers, 1) };
}

export function theoryCurve(engine, body, xq, yq, duration) {
  if (!engine.has('lab_theory')) return split([]);
  engine.call('lab_theory', body, xq, yq, duration);
  return split(engine.resultNumbers());
}

export function keptSeries(engine, run, body, xq, yq) {
  if (!engine.has('lab_kept_series')) return split([]);
  engine.call('lab_kept_series', run, body, xq, yq);
  return split(engine.resultNumbers());
}

// The engine's fit of model `kind` to the points: { parameters, rSquared },
// or null when no fit could be made.
export function fitCurve(engine, kind, xs, ys) {
  const count = Math.min(xs.length, ys.length);
  if (kind === 0 || count === 0 || !engine.has('lab_fit')) return null;
  const n = engine.guard(() => {
    const x = engine.x;
    const ptr = x.lab_alloc(count * 16);
    try {
      // lab_alloc gives 8-byte aligned memory, so a Float64Array can write it.
      const view = new Float64Array(x.memory.buffer, ptr, count * 2);
      for (let i = 0; i < count; i++) {
        view[2 * i] = xs[i];
        view[2 * i + 1] = ys[i];
      }
      return x.lab_fit(kind, ptr, count, 0, 0, 1);
    } finally {
      x.lab_free(ptr);
    }
  });
  if (n <= 0) return null;
  const numbers = Array.from(engine.resultNumbers());
  return { parameters: numbers.slice(0, -1), rSquared: numbers[numbers.length - 1] };
}

// A JSON reply of the engine, or `fallback` when it does not parse.
export function jsonResult(engine, fallback) {
  try {
    const value = JSON.parse(engine.resultText());
    return value === null || value === undefined ? fallback : value;
  } catch {
    return fallback;
  }
}
