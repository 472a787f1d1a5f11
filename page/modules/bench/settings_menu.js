// The Settings menu's five tabs. Display and grid settings are view edits
// that keep the run going; gravity, time and the advanced settings are
// world edits, made from the start of the scene.
import { parseNumber, formatNumber } from '../format.js';

const EARTH = 9.81;
const MOON = 1.62;
const NUMBER_FORMATS = [['Automatic', 'Αυτόματη'], ['Decimal Places', 'Δεκαδικά ψηφία'], ['Significant Figures', 'Σημαντικά ψηφία'], ['Scientific', 'Επιστημονική']];
// The build's hash, which the page's modules carry in their folder's name.
const VERSION = `Έκδοση ${(import.meta.url.match(/modules\.([0-9a-f]{10})\//) || [])[1] || '—'}`;

function row(label, control) {
  const line = document.createElement('label');
  line.className = 'settings-row';
  const name = document.createElement('span');
  name.textContent = label;
  line.append(name, control);
  return line;
}

function check(checked, onChange) {
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.checked = Boolean(checked);
  box.addEventListener('change', () => onChange(box.checked));
  return box;
}

function text(value, onChange, { numeric = false } = {}) {
  const input = document.createElement('input');
  input.type = 'text';
  if (numeric) input.inputMode = 'decimal';
  input.value = numeric ? formatNumber(value).replace('−', '-') : value || '';
  input.addEventListener('change', () => onChange(input.value));
  return input;
}

function choice(options, value, onChange) {
  const select = document.createElement('select');
  for (const [key, label] of options) {
    const option = document.createElement('option');
    option.value = key;
    option.textContent = label;
    select.append(option);
  }
  select.value = value;
  select.addEventListener('change', () => onChange(select.value));
  return select;
}

export class SettingsMenu {
  // bench: { page, edits, say, backToStart(), applyView(request) }
  constructor(menu, bench) {
    this.menu = menu;
    this.bench = bench;
    this.tab = 'display';
  }

  get description() { return this.bench.page.description || {}; }

  // Display and grid: the run goes on.
  view(request) {
    if (this.bench.applyView(request)) this.render();
  }

  // The others start the scene again.
  world(world) {
    if (!this.bench.edits.atStart()) this.bench.backToStart();
    this.bench.edits.apply({ world });
    this.render();
  }

  number(textValue, apply) {
    const value = parseNumber(textValue);
    if (!Number.isFinite(value)) return this.bench.say('Γράψε έναν αριθμό.');
    return apply(value);
  }

  tabs() {
    return {
      display: ['Εμφάνιση', () => this.display()],
      grid: ['Πλέγμα', () => this.grid()],
      gravity: ['Βαρύτητα', () => this.gravity()],
      time: ['Χρόνος', () => this.time()],
      more: ['Περισσότερα', () => this.more()],
    };
  }

  render() {
    const tabs = this.tabs();
    const bar = document.createElement('div');
    bar.className = 'settings-tabs';
    bar.setAttribute('role', 'tablist');
    for (const [key, [label]] of Object.entries(tabs)) {
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'tab');
      button.setAttribute('aria-selected', String(key === this.tab));
      button.textContent = label;
      button.addEventListener('click', () => {
        this.tab = key;
        this.render();
      });
      bar.append(button);
    }
    const panel = document.createElement('div');
    panel.className = 'settings-panel';
    panel.setAttribute('role', 'tabpanel');
    panel.append(...tabs[this.tab][1]());
    this.menu.replaceChildren(bar, panel);
  }

  display() {
    const v = this.description.view || {};
    return [
      row('Άξονες', check(v.worldAxes, (on) => this.view({ showAxes: on }))),
      row('Διαδρομές που σβήνουν', check(v.fadePaths, (on) => this.view({ fadeTrajectory: on }))),
      row('Συνιστώσες βελών', check(v.components, (on) => this.view({ showVectorComponents: on }))),
      row('Μέγεθος βελών δύναμης', text(v.forceScale, (t) => this.number(t, (x) => this.view({ forceVectorScale: x })), { numeric: true })),
      row('Μέγεθος βελών ταχύτητας', text(v.velocityScale, (t) => this.number(t, (x) => this.view({ velocityVectorScale: x })), { numeric: true })),
      row('Μορφή αριθμών', choice(NUMBER_FORMATS, v.numberFormat || 'Automatic', (format) => this.view({ numberFormat: format }))),
      row('Ψηφία', text(v.digits, (t) => this.number(t, (x) => this.view({ digits: Math.round(x) })), { numeric: true })),
    ];
  }

  grid() {
    const v = this.description.view || {};
    const steps = Array.isArray(v.gridSteps) ? v.gridSteps : null;
    return [
      row('Πλέγμα', check(v.grid, (on) => this.view({ showGrid: on }))),
      row('Τιμές στο πλέγμα', check(v.gridLabels, (on) => this.view({ gridLabels: on }))),
      row('Βήμα (κενό: αυτόματο)', text(steps ? formatNumber(steps[0]) : '', (t) => {
        if (t.trim() === '') return this.view({ gridSteps: 0 });
        return this.number(t, (x) => this.view({ gridSteps: [x, x] }));
      })),
      row('Κούμπωμα στο πλέγμα', check(v.snapToGrid, (on) => this.view({ snapToGrid: on }))),
    ];
  }

  gravity() {
    const g = -((this.description.gravity || [0, -EARTH])[1]);
    const w = this.description.world || {};
    const which = Math.abs(g - EARTH) < 1e-3 ? 'earth' : Math.abs(g - MOON) < 1e-3 ? 'moon' : g === 0 ? 'none' : 'value';
    const set = (value) => this.world({ gravity: [0, -value] });
    return [
      row('Βαρύτητα', choice([['earth', 'Γη'], ['moon', 'Σελήνη'], ['none', 'Καμία'], ['value', 'Τιμή']], which, (pick) => {
        if (pick === 'earth') set(EARTH);
        else if (pick === 'moon') set(MOON);
        else if (pick === 'none') set(0);
      })),
      row('g (m/s²)', text(g, (t) => this.number(t, set), { numeric: true })),
      row('Σχολική φυσική', check(w.schoolPhysics, (on) => this.world({ schoolPhysics: on }))),
    ];
  }

  time() {
    const w = this.description.world || {};
    return [
      row('Μέγιστη διάρκεια (s)', text(w.maxDuration, (t) => this.number(t, (x) => this.world({ maxDuration: x })), { numeric: true })),
      row('Σταματά όταν (και, ή, όχι)', text(w.stopCondition, (t) => this.world({ stopCondition: t }))),
    ];
  }

  more() {
    const w = this.description.world || {};
    const version = document.createElement('p');
    version.className = 'settings-version';
    version.textContent = VERSION;
    return [
      row('Όνομα σκηνής', text(this.description.title, (t) => this.view({ title: t }))),
      row('Διατήρηση ενέργειας', check(w.conserveEnergy, (on) => this.world({ conserveEnergy: on }))),
      row('Ακριβής λειτουργία', check(w.accurate, (on) => this.world({ accurate: on }))),
      row('Απόσβεση', text(w.linearDamping, (t) => this.number(t, (x) => this.world({ linearDamping: x, angularDamping: x })), { numeric: true })),
      row('Παγκόσμια έλξη', check(w.universalGravitation, (on) => this.world({ universalGravitation: on }))),
      row('G', text(w.gravitationalConstant, (t) => this.number(t, (x) => this.world({ gravitationalConstant: x })), { numeric: true })),
      row('Πραγματική κλίμακα', check(w.realScale, (on) => this.world({ realScale: on }))),
      version,
    ];
  }
}
