// A meter on the canvas: its label, the value as a number or a bar between
// its minimum and maximum, the unit, and a mark once its condition latched.
import { formatNumber } from '../format.js';
import { quantityName } from '../graphs/quantity_labels.js';

function part(tag, className) {
  const node = document.createElement(tag);
  node.className = className;
  return node;
}

export function meterElement(meter) {
  const element = part('div', `instrument meter meter-${meter.style === 'bar' ? 'bar' : 'digital'}`);
  const handle = part('div', 'instrument-label');
  const value = part('output', 'meter-value');
  element.append(handle, value);
  let fill = null;
  if (meter.style === 'bar') {
    const bar = part('div', 'meter-track');
    fill = part('div', 'meter-fill');
    bar.append(fill);
    element.append(bar);
  }
  const latch = part('span', 'meter-latch');
  latch.hidden = true;
  element.append(latch);
  return { element, handle, value, fill, latch };
}

// What the meter shows: the latched value once its condition held, else the
// value now.
export function showMeter(view, meter) {
  if (!view) return;
  const caught = Number.isFinite(meter.caught);
  const shown = caught ? meter.caught : meter.value;
  const quantity = meter.quantity === 'Formula' ? meter.formula || '' : quantityName(meter.quantity || '');
  view.handle.textContent = meter.label || [meter.target, quantity].filter(Boolean).join(' · ');
  view.value.textContent = formatNumber(shown, { unit: meter.unit || '' });
  view.value.dataset.value = Number.isFinite(shown) ? String(shown) : '';
  view.element.classList.toggle('meter-caught', caught);
  view.latch.hidden = !caught;
  view.latch.textContent = caught ? `κλείδωσε: ${meter.condition || ''}` : '';
  if (view.fill) {
    const lo = Number.isFinite(meter.minimum) ? meter.minimum : 0;
    const hi = Number.isFinite(meter.maximum) && meter.maximum > lo ? meter.maximum : lo + 1;
    const share = Number.isFinite(shown) ? Math.min(Math.max((shown - lo) / (hi - lo), 0), 1) : 0;
    view.fill.style.width = `${100 * share}%`;
  }
}
