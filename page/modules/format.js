// Numbers as the page shows them: Greek format, decimal comma, a minus sign,
// powers of ten written out. Every number the page prints goes through
// formatNumber, so that one scene never mixes "5.288" with "0,358"; the
// digits do not depend on which locales the browser carries.

export const NO_VALUE = '–';
const MINUS = '−';
const SUPERSCRIPT = { '-': '⁻', 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };
// Below this a value is a leftover of the solvers and reads as 0.
const TINY = 1e-9;
// Plain decimals from here down to SMALL; outside, a power of ten.
const LARGE = 1e9;
const SMALL = 1e-4;
const MAX_DIGITS = 10;

function clampDigits(digits, fallback) {
  return Number.isInteger(digits) ? Math.min(Math.max(digits, 0), MAX_DIGITS) : fallback;
}

function withComma(text) {
  return text.replace('.', ',');
}

function scientific(magnitude, digits) {
  const [mantissa, exponent] = magnitude.toExponential(digits).split('e');
  const power = String(Number(exponent)).replace(/./g, (c) => SUPERSCRIPT[c]);
  return `${withComma(mantissa)}·10${power}`;
}

// `value` with `unit` (optional) in one of the styles of the scene's number
// format: { style: 'decimals', digits } fixed decimals (times, "0,000 s");
// { style: 'significant', digits } significant figures with trailing zeros
// trimmed (the default, 4 figures); { style: 'scientific', digits }.
// A value that is not a finite number reads "–".
export function formatNumber(value, { style = 'significant', digits, unit = '' } = {}) {
  if (typeof value !== 'number' || !Number.isFinite(value)) return NO_VALUE;
  const v = Math.abs(value) < TINY ? 0 : value;
  const magnitude = Math.abs(v);
  let text;
  if (style === 'decimals') {
    text = withComma(magnitude.toFixed(clampDigits(digits, 3)));
    if (/^[0,]+$/.test(text)) text = text.replace(/^./, '0'); // no "−0,000"
  } else if (style === 'scientific') {
    text = scientific(magnitude, Math.max(clampDigits(digits, 3) - 1, 0));
  } else {
    const figures = Math.max(clampDigits(digits, 4), 1);
    if (magnitude !== 0 && (magnitude >= LARGE || magnitude < SMALL)) {
      text = scientific(magnitude, figures - 1).replace(/,?0+·/, '·');
    } else {
      text = withComma(String(Number(magnitude.toPrecision(figures))));
    }
  }
  const negative = v < 0 && /[1-9]/.test(text);
  return `${negative ? MINUS : ''}${text}${unit ? ` ${unit}` : ''}`;
}

// The format the scene's view settings ask for ("Decimal Places",
// "Significant Figures", "Scientific" with their digits), or the default.
export function sceneNumberStyle(view) {
  const styles = { 'Decimal Places': 'decimals', 'Significant Figures': 'significant', Scientific: 'scientific' };
  const style = view && styles[view.numberFormat];
  return style ? { style, digits: clampDigits(view.digits, 3) } : { style: 'significant', digits: 4 };
}

// A number typed by the user: decimal comma or point, "−" or "-"; NaN when
// the text is not a number.
export function parseNumber(text) {
  const cleaned = String(text).trim().replace(/\s/g, '').replace(MINUS, '-').replace(',', '.');
  if (!/^[-+]?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?$/i.test(cleaned)) return NaN;
  return Number(cleaned);
}
