// How answers are read and marked. Numbers may be typed with a decimal comma
// ("9,81") or point; tolerances of exercises and number questions are
// relative (0.05 is 5 % of the right value), and absolute when the right
// value is zero.

export function readNumber(text) {
  const cleaned = String(text ?? '').trim().replace(/\s+/g, '').replace('−', '-').replace(',', '.');
  if (!/^[-+]?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?$/i.test(cleaned)) return NaN;
  return Number(cleaned);
}

export function withinTolerance(value, right, tolerance) {
  if (!Number.isFinite(value) || !Number.isFinite(right)) return false;
  const allowed = Math.abs(tolerance) * (right === 0 ? 1 : Math.abs(right));
  return Math.abs(value - right) <= allowed + 1e-12;
}

// A value for the cards: four significant digits, decimal comma.
export function shown(value, unit = '') {
  if (!Number.isFinite(value)) return '–';
  const text = Number(value.toPrecision(4)).toString().replace('.', ',').replace('-', '−');
  return unit ? `${text} ${unit}` : text;
}
