// The readings box: time and the three scene energies, Greek number format.

const time = new Intl.NumberFormat('el-GR', { minimumFractionDigits: 3, maximumFractionDigits: 3 });
const energy = new Intl.NumberFormat('el-GR', { maximumSignificantDigits: 4 });
const NO_VALUE = '–';

export function formatTime(seconds) {
  return `${time.format(Number.isFinite(seconds) ? seconds : 0)} s`;
}

export function formatEnergy(joules) {
  return Number.isFinite(joules) ? `${energy.format(joules)} J` : NO_VALUE;
}

// Any other value with its unit, four significant figures; tiny leftovers of
// the solvers (|v| < 1e-9) read as 0 rather than as "1e-12".
export function formatQuantity(value, unit) {
  if (!Number.isFinite(value)) return NO_VALUE;
  return `${energy.format(Math.abs(value) < 1e-9 ? 0 : value)} ${unit}`;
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
