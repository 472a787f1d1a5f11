// The View menu: what the canvas shows. Options saved with the scene go to
// the engine as view edits (the run goes on); net force, the free-body
// diagram and the two snapping switches belong to the page alone.
import { parseNumber, formatNumber } from '../format.js';

// key: the member of the description's view; edit: the view edit's field.
export const SAVED_OPTIONS = [
  { key: 'paths', edit: 'showBodyPaths', label: 'Διαδρομές' },
  { key: 'velocity', edit: 'showVelocityVectors', label: 'Ταχύτητα' },
  { key: 'acceleration', edit: 'showAccelerationVectors', label: 'Επιτάχυνση' },
  { key: 'forces', edit: 'showForceVectors', label: 'Κάθε δύναμη' },
  { key: 'values', edit: 'showVectorValues', label: 'Τιμές στα βέλη' },
  { key: 'strobe', edit: 'showStrobe', label: 'Στροβοσκόπιο' },
  { key: 'energyBars', edit: 'showEnergyBars', label: 'Ράβδοι ενέργειας' },
  { key: 'centerOfMass', edit: 'showCenterOfMass', label: 'Κέντρο μάζας' },
  { key: 'fieldLines', edit: 'showFieldLines', label: 'Δυναμικές γραμμές', gravitation: true },
  { key: 'equipotentials', edit: 'showEquipotentials', label: 'Ισοδυναμικές', gravitation: true },
  { key: 'orbits', edit: 'showOrbits', label: 'Τροχιές Kepler', gravitation: true },
];

export const PAGE_OPTIONS = [
  { key: 'netForce', label: 'Συνισταμένη δύναμη', value: false },
  { key: 'freeBody', label: 'Διάγραμμα ελεύθερου σώματος', value: false },
  { key: 'snapToBodies', label: 'Κούμπωμα στα σώματα', value: true },
  { key: 'snapToCorners', label: 'Κούμπωμα στις γωνίες κατά τη σχεδίαση', value: true },
];

const DEFAULT_STROBE = 0.1; // s

function checkbox(label, checked, onChange) {
  const row = document.createElement('label');
  row.className = 'menu-item view-option';
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.checked = checked;
  box.addEventListener('change', () => onChange(box.checked));
  row.append(box, document.createTextNode(` ${label}`));
  return row;
}

export class ViewOptions {
  // bench: { page, say, applyView(request) }
  constructor(menu, bench) {
    this.menu = menu;
    this.bench = bench;
    this.local = Object.fromEntries(PAGE_OPTIONS.map((o) => [o.key, o.value]));
  }

  get view() { return (this.bench.page.description && this.bench.page.description.view) || {}; }

  // The saved options read from the description, the page's own kept.
  is(key) { return key in this.local ? this.local[key] : Boolean(this.view[key]); }

  change(request) {
    if (this.bench.applyView(request)) this.render();
  }

  render() {
    const gravitation = Boolean(this.view.gravitation) || (this.bench.page.description?.bodies || []).some((b) => b.charge);
    const rows = [];
    for (const option of SAVED_OPTIONS) {
      if (option.gravitation && !gravitation) continue;
      rows.push(checkbox(option.label, this.is(option.key), (on) => this.change({ [option.edit]: on })));
      if (option.key === 'strobe' && this.is('strobe')) rows.push(this.strobeInterval());
    }
    const heading = document.createElement('h3');
    heading.textContent = 'Σελίδα';
    rows.push(heading);
    for (const option of PAGE_OPTIONS) {
      rows.push(checkbox(option.label, this.local[option.key], (on) => { this.local[option.key] = on; }));
    }
    this.menu.replaceChildren(...rows);
  }

  strobeInterval() {
    const row = document.createElement('label');
    row.className = 'menu-item view-option';
    const input = document.createElement('input');
    input.type = 'text';
    input.inputMode = 'decimal';
    input.size = 5;
    input.value = formatNumber(this.view.strobeInterval || DEFAULT_STROBE);
    input.addEventListener('change', () => {
      const seconds = parseNumber(input.value);
      if (seconds > 0) this.change({ strobeInterval: seconds });
      else this.bench.say('Γράψε ένα διάστημα πάνω από μηδέν.');
    });
    row.append(document.createTextNode('Διάστημα (s) '), input);
    return row;
  }
}
