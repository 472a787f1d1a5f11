// What a sweep asks of the engine: the values it runs and the request of
// each run.

// The engine's statistics, in its order, with the words the dialog shows.
export const STATISTICS = [
  { name: 'maximum', label: 'Μέγιστο' },
  { name: 'minimum', label: 'Ελάχιστο' },
  { name: 'valueAtTime', label: 'Τιμή τη στιγμή' },
  { name: 'atFirstContact', label: 'Τιμή στην πρώτη επαφή' },
  { name: 'firstContactTime', label: 'Χρόνος πρώτης επαφής' },
  { name: 'period', label: 'Περίοδος' },
  { name: 'final', label: 'Τελική τιμή' },
];

// `count` values evenly from `from` to `to`; none when the numbers are not
// usable.
export function sweepValues(from, to, count) {
  if (!Number.isFinite(from) || !Number.isFinite(to) || !Number.isInteger(count) || count < 2) return [];
  return Array.from({ length: count }, (_, i) => from + ((to - from) * i) / (count - 1));
}

export function sweepRequest({ parameter, value, body, quantity, statistic, time, duration, keep }) {
  const request = { parameter, value, body, quantity, statistic, duration };
  if (statistic === 'valueAtTime') request.time = time;
  if (keep) request.keep = keep;
  return request;
}
