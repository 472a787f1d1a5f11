// The parameter sweep: one parameter of the scene from a first to a last
// value in even steps, one off-screen run of the engine for each, one
// measured number per run; shown as a table and a graph and saved as CSV.
// The page's own run is never touched.
import uPlot from '../../uplot/uPlot.esm.js';
import { formatNumber } from '../format.js';
import { jsonResult } from '../graphs/engine_reads.js';
import { quantityLabel } from '../graphs/quantity_labels.js';
import { tableCsv, downloadText } from '../graphs/csv.js';
import { greekTicks } from '../graphs/axis_ticks.js';
import { STATISTICS, sweepValues, sweepRequest } from './sweep_plan.js';

const MAX_STEPS = 50;

// A label that names its control alone (a label around a menu would take
// the menu's options into its name).
function field(labelText, control) {
  const box = document.createElement('div');
  box.className = 'sweep-field';
  const label = document.createElement('label');
  label.htmlFor = control.id;
  label.textContent = labelText;
  box.append(label, control);
  return box;
}

function make(tag, props = {}) {
  return Object.assign(document.createElement(tag), props);
}

function options(select, entries) {
  select.replaceChildren(...entries.map(([value, text]) => make('option', { value, textContent: text })));
}

export class SweepDialog {
  // `lab`: engine(), description(), quantities(), keptChanged().
  constructor(dialog, lab) {
    this.dialog = dialog;
    this.lab = lab;
    this.parameters = [];
    this.plot = null;
    this.rows = [];
    this.build();
  }

  build() {
    const d = this.dialog;
    d.setAttribute('aria-label', 'Σάρωση παραμέτρου');
    this.parameter = make('select', { id: 'sweepParameter' });
    this.from = make('input', { type: 'number', step: 'any', id: 'sweepFrom' });
    this.to = make('input', { type: 'number', step: 'any', id: 'sweepTo' });
    this.steps = make('input', { type: 'number', min: 2, max: MAX_STEPS, step: 1, value: 5, id: 'sweepSteps' });
    this.body = make('select', { id: 'sweepBody' });
    this.quantity = make('select', { id: 'sweepQuantity' });
    this.statistic = make('select', { id: 'sweepStatistic' });
    options(this.statistic, STATISTICS.map((s) => [s.name, s.label]));
    this.time = make('input', { type: 'number', step: 'any', min: 0, value: 1, id: 'sweepTime' });
    this.duration = make('input', { type: 'number', step: 'any', min: 0.1, max: 600, value: 5, id: 'sweepDuration' });
    this.keep = make('input', { type: 'checkbox', id: 'sweepKeep' });
    this.start = make('button', { type: 'button', textContent: 'Σάρωση', className: 'primary', id: 'sweepStart' });
    this.csv = make('button', { type: 'button', textContent: 'CSV', id: 'sweepCsv', disabled: true, title: 'Κάντε πρώτα μια σάρωση' });
    const close = make('button', { type: 'button', textContent: 'Κλείσιμο' });
    this.progress = make('p', { className: 'sweep-progress', role: 'status' });
    this.table = make('table', { className: 'sweep-table' });
    this.graph = make('div', { className: 'sweep-graph' });
    const form = make('div', { className: 'sweep-form' });
    form.append(
      field('Παράμετρος', this.parameter), field('Από', this.from), field('Έως', this.to), field('Τιμές', this.steps),
      field('Σώμα που μετριέται', this.body), field('Μέγεθος', this.quantity), field('Τι μετριέται', this.statistic),
      field('Τη στιγμή (s)', this.time), field('Διάρκεια κάθε εκτέλεσης (s)', this.duration),
      field('Κράτηση των εκτελέσεων για τα γραφήματα', this.keep),
    );
    const buttons = make('div', { className: 'sweep-buttons' });
    buttons.append(this.start, this.csv, close);
    d.replaceChildren(make('h2', { textContent: 'Σάρωση παραμέτρου' }), form, buttons, this.progress, this.graph, this.table);
    this.parameter.addEventListener('change', () => this.suggestRange());
    this.statistic.addEventListener('change', () => this.showTime());
    this.start.addEventListener('click', () => this.run());
    this.csv.addEventListener('click', () => this.download());
    close.addEventListener('click', () => d.close());
  }

  open() {
    const engine = this.lab.engine();
    engine.call('lab_sweep_parameters');
    const entries = jsonResult(engine, []);
    this.parameters = Array.isArray(entries) ? entries : [];
    options(this.parameter, this.parameters.map((p, i) => [String(i), [p.owner, p.name].filter(Boolean).join(' · ') + (p.unit ? ` (${p.unit})` : '')]));
    const bodies = (this.lab.description().bodies || []).map((b, i) => [b, i]).filter(([b]) => !b.fixed);
    options(this.body, bodies.map(([b, i]) => [String(i), b.name || `Σώμα ${i + 1}`]));
    const quantities = this.lab.quantities().map((q, i) => [q, i]).filter(([q, i]) => i > 0 && !q.sceneWide);
    options(this.quantity, quantities.map(([q]) => [q.name, quantityLabel(q)]));
    this.quantity.value = 'Pos Y';
    this.start.disabled = this.parameters.length === 0 || bodies.length === 0;
    this.start.title = this.start.disabled ? 'Η σκηνή δεν έχει κινητό σώμα ή παράμετρο για σάρωση' : '';
    this.suggestRange();
    this.showTime();
    this.dialog.showModal();
  }

  suggestRange() {
    const entry = this.parameters[Number(this.parameter.value)];
    const value = entry && Number.isFinite(entry.value) ? entry.value : 1;
    const span = value === 0 ? 1 : Math.abs(value) / 2;
    this.from.value = String(value - span);
    this.to.value = String(value + span);
  }

  showTime() {
    this.time.parentElement.hidden = this.statistic.value !== 'valueAtTime';
  }

  // One engine run per value; the page gets a frame between runs so that
  // the progress line moves.
  async run() {
    const entry = this.parameters[Number(this.parameter.value)];
    const values = sweepValues(Number(this.from.value), Number(this.to.value), Math.min(Number(this.steps.value), MAX_STEPS));
    if (!entry || values.length === 0) {
      this.progress.textContent = 'Δώστε αριθμούς για το «Από», το «Έως» και τουλάχιστον 2 τιμές.';
      return;
    }
    const engine = this.lab.engine();
    this.start.disabled = true;
    this.rows = [];
    this.unit = entry.unit || '';
    this.parameterName = entry.name;
    let failure = '';
    for (const [i, value] of values.entries()) {
      this.progress.textContent = `Εκτέλεση ${i + 1} από ${values.length}…`;
      await new Promise((resolve) => setTimeout(resolve, 0));
      const request = sweepRequest({
        parameter: entry.parameter, value, body: Number(this.body.value), quantity: this.quantity.value,
        statistic: this.statistic.value, time: Number(this.time.value), duration: Number(this.duration.value),
        keep: this.keep.checked ? `${entry.name} = ${formatNumber(value)}` : null,
      });
      const measured = engine.callText('lab_sweep_run', JSON.stringify(request));
      const refusal = engine.resultText();
      if (refusal) {
        failure = refusal;
        break;
      }
      this.rows.push([value, measured]);
    }
    this.start.disabled = false;
    this.progress.textContent = failure || `Έγιναν ${this.rows.length} εκτελέσεις.`;
    if (this.keep.checked) this.lab.keptChanged();
    this.csv.disabled = this.rows.length === 0;
    this.csv.title = this.csv.disabled ? 'Κάντε πρώτα μια σάρωση' : 'Λήψη του πίνακα ως CSV';
    this.show();
  }

  measuredName() {
    const statistic = STATISTICS.find((s) => s.name === this.statistic.value);
    if (this.statistic.value === 'firstContactTime') return `${statistic.label} (s)`;
    return `${statistic ? statistic.label : ''}: ${this.quantity.selectedOptions[0]?.textContent || ''}`;
  }

  show() {
    const head = make('tr');
    head.append(make('th', { textContent: `${this.parameterName}${this.unit ? ` (${this.unit})` : ''}` }),
      make('th', { textContent: this.measuredName() }));
    const rows = this.rows.map(([value, measured]) => {
      const row = make('tr');
      row.append(make('td', { textContent: formatNumber(value) }), make('td', { textContent: formatNumber(measured) }));
      return row;
    });
    this.table.replaceChildren(make('thead'), make('tbody'));
    this.table.tHead.append(head);
    this.table.tBodies[0].append(...rows);
    if (this.plot) this.plot.destroy();
    const ok = this.rows.filter(([, m]) => Number.isFinite(m));
    this.plot = new uPlot({
      width: 460,
      height: 220,
      legend: { show: false },
      scales: { x: { time: false } },
      axes: [{ label: this.parameterName, values: greekTicks }, { size: 56, values: greekTicks }],
      series: [{}, { stroke: '#1d6fd8', width: 2, points: { show: true, size: 6 } }],
    }, [ok.map(([v]) => v), ok.map(([, m]) => m)], this.graph);
  }

  download() {
    const header = [`${this.parameterName}${this.unit ? ` (${this.unit})` : ''}`, this.measuredName()];
    downloadText('sarosi.csv', tableCsv(header, this.rows)).then((failure) => {
      if (failure) this.progress.textContent = failure;
    });
  }
}
