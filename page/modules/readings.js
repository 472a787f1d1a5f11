// The readings box: time and the three scene energies, Greek number format.
import { formatNumber } from './format.js';

export function formatTime(seconds) {
  return formatNumber(Number.isFinite(seconds) ? seconds : 0, { style: 'decimals', digits: 3, unit: 's' });
}

export function formatEnergy(joules) {
  return formatNumber(joules, { unit: 'J' });
}

// Any other value with its unit, four significant figures.
export function formatQuantity(value, unit) {
  return formatNumber(value, { unit });
}

export class Readings {
  constructor(doc) {
    this.t = doc.getElementById('t');
    this.ek = doc.getElementById('ek');
    this.ep = doc.getElementById('ep');
    this.et = doc.getElementById('et');
    this.title = doc.getElementById('title');
  }

  setTitle(text) { this.title.textContent = text || ''; }

  show(state) {
    this.t.textContent = formatTime(state[0]);
    this.ek.textContent = formatEnergy(state[1]);
    this.ep.textContent = formatEnergy(state[2]);
    this.et.textContent = formatEnergy(state[3]);
  }
}
