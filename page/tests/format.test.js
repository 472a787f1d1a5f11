// The page's one number format: decimal comma, no thousands dot that could
// read as a decimal point, a minus sign, powers of ten written out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { formatNumber, parseNumber, sceneNumberStyle } from '../modules/format.js';

test('numbers read in the Greek format in every style', () => {
  const cases = [
    [5.288, { unit: 'kPa' }, '5,288 kPa'],
    [5288, { unit: 'kPa' }, '5288 kPa'],
    [0.358, { style: 'decimals', digits: 3, unit: 's' }, '0,358 s'],
    [0, { style: 'decimals', digits: 3, unit: 's' }, '0,000 s'],
    [-1e-7, { style: 'decimals', digits: 3 }, '0,000'],
    [-2.5, {}, '−2,5'],
    [12345.6, {}, '12350'],
    [1e-12, { unit: 'J' }, '0 J'],
    [1.2e-7, {}, '1,2·10⁻⁷'],
    [3e12, {}, '3·10¹²'],
    [6.02214e23, { style: 'scientific', digits: 3 }, '6,02·10²³'],
    [NaN, { unit: 'J' }, '–'],
    [undefined, {}, '–'],
  ];
  for (const [value, options, text] of cases) assert.equal(formatNumber(value, options), text, `${value} ${JSON.stringify(options)}`);
});

test('typed numbers take a comma or a point; the scene picks the style', () => {
  assert.deepEqual(['0,25', '-3', '−3', '1e3', '.5', '', 'abc', '1,2,3'].map(parseNumber), [0.25, -3, -3, 1000, 0.5, NaN, NaN, NaN]);
  assert.deepEqual(sceneNumberStyle({ numberFormat: 'Decimal Places', digits: 2 }), { style: 'decimals', digits: 2 });
  assert.deepEqual(sceneNumberStyle({ numberFormat: 'Automatic', digits: 3 }), { style: 'significant', digits: 4 });
});
