// One graph card: its settings (what it plots against what, the fit, the
// theory curve), the plot drawn by uPlot, the fit's equation and R², the
// reading hand and the CSV download. The card keeps the samples it has read
// and asks the engine only for the ones recorded since.
import uPlot from '../../uplot/uPlot.esm.js';
import { formatNumber } from '../format.js';
import { recordedSeries, theoryCurve, keptSeries, fitCurve } from './engine_reads.js';
import { FIT_MODELS, fitModel } from './fit_models.js';
import { quantityLabel } from './quantity_labels.js';
import { plotSources, findSource, sourceKey, offeredQuantity } from './sources.js';
import { readAt, nearestIndex } from './reading_hand.js';
import { csvText, downloadText } from './csv.js';
import { greekTicks } from './axis_ticks.js';
import { displayPoints } from './display_points.js';

const COLOURS = ['#1d6fd8', '#d8431d', '#2a9d4b', '#8e44ad'];
const KEPT_COLOUR = 'rgba(110, 110, 115, 0.45)';
const FIT_COLOUR = '#e09b00';
const THEORY_COLOUR = '#555555';
const PLOT_HEIGHT = 190;
// Shortest theory curve, shown before the run has gone that far (s).
const THEORY_AHEAD = 1;

let nextId = 1;
const newId = () => `graph-${Date.now().toString(36)}-${nextId++}`;

function option(value, text) {
  const element = document.createElement('option');
  element.value = value;
  element.textContent = text;
  return element;
}

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

export class GraphCard {
  // `lab` gives engine(), description(), quantities (the engine's list),
  // time(), keptRuns() (their labels) and say(text); onChange() tells that the saved
  // record changed; onRemove() that the card was closed.
  constructor(lab, record, { onChange, onRemove }) {
    this.lab = lab;
    this.onChange = onChange;
    this.onRemove = onRemove;
    this.record = savedRecord(record);
    this.data = []; // per plotted series: { source, yq, total, xs, ys }
    this.fit = null;
    this.plot = null;
    this.shape = '';
    this.build();
    this.sync();
  }

  quantityIndex(name) {
    return this.lab.quantities.findIndex((q) => q.name === name);
  }

  build() {
    const card = element('section', 'graph-card');
    card.dataset.graph = this.record.id;
    const head = element('div', 'graph-head');
    this.sourceMenu = element('select');
    this.sourceMenu.setAttribute('aria-label', 'Τι δείχνει');
    this.yMenu = element('select');
    this.yMenu.setAttribute('aria-label', 'Κατακόρυφος άξονας');
    this.xMenu = element('select');
    this.xMenu.setAttribute('aria-label', 'Οριζόντιος άξονας');
    const versus = element('span', 'graph-versus', 'ως προς');
    const close = element('button', 'graph-close', '×');
    close.type = 'button';
    close.title = 'Κλείσιμο γραφήματος';
    close.setAttribute('aria-label', 'Κλείσιμο γραφήματος');
    close.addEventListener('click', () => this.onRemove(this));
    head.append(this.sourceMenu, this.yMenu, versus, this.xMenu, close);

    const tools = element('div', 'graph-tools');
    this.fitMenu = element('select');
    this.fitMenu.setAttribute('aria-label', 'Προσαρμογή καμπύλης');
    for (const model of FIT_MODELS) this.fitMenu.append(option(model.name, model.label));
    const theory = element('label', 'graph-theory');
    this.theoryBox = element('input');
    this.theoryBox.type = 'checkbox';
    theory.append(this.theoryBox, ' Θεωρία');
    this.addSeries = element('button', '', '+ Σειρά');
    this.addSeries.type = 'button';
    this.addSeries.title = 'Μια ακόμη καμπύλη στο ίδιο γράφημα';
    this.csv = element('button', '', 'CSV');
    this.csv.type = 'button';
    this.csv.title = 'Λήψη των τιμών ως CSV';
    tools.append(this.fitMenu, theory, this.addSeries, this.csv);

    this.extra = element('div', 'graph-series');
    this.plotBox = element('div', 'graph-plot');
    this.fitLine = element('p', 'graph-fit');
    this.fitLine.setAttribute('aria-live', 'polite');
    this.handLine = element('p', 'graph-hand', 'Δείξτε την καμπύλη για τιμή, κλίση και εμβαδόν.');
    this.keptLine = element('p', 'graph-kept');
    card.append(head, tools, this.extra, this.plotBox, this.fitLine, this.handLine, this.keptLine);
    this.element = card;
    // The plot follows its card's width (the rail resized, moved or shown).
    this.sizer = new ResizeObserver(() => this.resize());
    this.sizer.observe(this.plotBox);

    const changed = () => {
      this.readSettings();
      this.onChange();
      this.refresh({ reread: true });
    };
    for (const menu of [this.yMenu, this.xMenu, this.fitMenu]) menu.addEventListener('change', changed);
    // Another kind of source offers other quantities.
    this.sourceMenu.addEventListener('change', () => {
      this.readSettings();
      this.sync();
      this.onChange();
    });
    this.theoryBox.addEventListener('change', changed);
    this.addSeries.addEventListener('click', () => {
      this.record.series.push({ id: newId(), bodyID: this.record.bodyID, source: this.record.source, yQuantity: this.record.yQuantity });
      this.sync();
      this.onChange();
    });
    this.csv.addEventListener('click', () => this.download());
  }

  // The menus from the record and the scene (after a new scene too).
  sync() {
    this.sources = plotSources(this.lab.description());
    const quantities = this.lab.quantities;
    const main = findSource(this.sources, this.record);
    fillSources(this.sourceMenu, this.sources, main);
    fillQuantities(this.yMenu, quantities, this.record.yQuantity, main && main.kind);
    fillQuantities(this.xMenu, quantities, this.record.xQuantity, main && main.kind);
    this.fitMenu.value = this.record.fit;
    this.theoryBox.checked = this.record.showTheory;
    this.extra.replaceChildren();
    this.record.series.forEach((series, i) => this.extra.append(this.seriesRow(series, i)));
    this.addSeries.disabled = this.record.series.length >= COLOURS.length - 1;
    this.addSeries.title = this.addSeries.disabled ? 'Ως τέσσερις καμπύλες σε ένα γράφημα' : 'Μια ακόμη καμπύλη στο ίδιο γράφημα';
    this.readSettings();
    this.refresh({ reread: true });
  }

  seriesRow(series, i) {
    const row = element('div', 'graph-series-row');
    row.style.setProperty('--series-colour', COLOURS[i + 1]);
    const source = element('select');
    source.setAttribute('aria-label', `Σειρά ${i + 2}: τι δείχνει`);
    fillSources(source, this.sources, findSource(this.sources, series));
    const y = element('select');
    y.setAttribute('aria-label', `Σειρά ${i + 2}: άξονας`);
    const chosen = findSource(this.sources, series);
    fillQuantities(y, this.lab.quantities, series.yQuantity, chosen && chosen.kind);
    const remove = element('button', '', '×');
    remove.type = 'button';
    remove.title = 'Αφαίρεση σειράς';
    remove.setAttribute('aria-label', 'Αφαίρεση σειράς');
    const update = () => {
      const chosen = this.sources.find((s) => sourceKey(s) === source.value);
      Object.assign(series, sourceRecord(chosen), { yQuantity: y.value });
      this.sync(); // its kind may offer other quantities
      this.onChange();
    };
    source.addEventListener('change', update);
    y.addEventListener('change', update);
    remove.addEventListener('click', () => {
      this.record.series.splice(i, 1);
      this.sync();
      this.onChange();
    });
    row.append(element('span', 'graph-swatch'), source, y, remove);
    return row;
  }

  readSettings() {
    const chosen = this.sources.find((s) => sourceKey(s) === this.sourceMenu.value) || null;
    Object.assign(this.record, sourceRecord(chosen), {
      yQuantity: this.yMenu.value || this.record.yQuantity,
      xQuantity: this.xMenu.value || this.record.xQuantity,
      fit: this.fitMenu.value,
      showTheory: this.theoryBox.checked,
    });
  }

  // The plotted series: the card's own, then its extra ones.
  wanted() {
    const main = { source: findSource(this.sources, this.record), yq: this.quantityIndex(this.record.yQuantity) };
    const extra = this.record.series.map((s) => ({ source: findSource(this.sources, s), yq: this.quantityIndex(s.yQuantity) }));
    return [main, ...extra].filter((s) => s.source && s.yq >= 0);
  }

  // Reads what the engine recorded since the last refresh and redraws.
  // `reread` starts the series again (new settings, a new scene, a reset);
  // `fit` makes the engine fit the curve again.
  refresh({ reread = false, fit = true } = {}) {
    const engine = this.lab.engine();
    if (!engine) return;
    const xq = this.quantityIndex(this.record.xQuantity);
    const wanted = this.wanted();
    if (reread || wanted.length !== this.data.length) {
      this.data = wanted.map((w) => ({ ...w, total: 0, xs: [], ys: [] }));
    }
    let grew = false;
    for (const series of this.data) {
      const read = recordedSeries(engine, series.source.kind, series.source.index, xq, series.yq, series.total);
      if (read.total < series.total) { // the run went back to its start
        Object.assign(series, recordedSeries(engine, series.source.kind, series.source.index, xq, series.yq, 0));
        grew = true;
      } else if (read.xs.length > 0) {
        for (let i = 0; i < read.xs.length; i++) {
          series.xs.push(read.xs[i]);
          series.ys.push(read.ys[i]);
        }
        series.total = read.total;
        grew = true;
      } else {
        series.total = read.total;
      }
    }
    if (!grew && !reread) return;
    const main = this.data[0];
    this.element.dataset.samples = String(main ? main.xs.length : 0);
    if (fit || reread) this.fit = main ? this.fitMain(engine, main) : null;
    this.theory = main && this.record.showTheory && main.source.kind === 'body' ? this.theoryFor(engine, main, xq, reread) : null;
    this.kept = main && main.source.kind === 'body'
      ? this.lab.keptRuns().map((label, run) => ({ label, ...keptSeries(engine, run, main.source.index, xq, main.yq) }))
      : [];
    const compared = this.kept.filter((k) => k.xs.length > 0).map((k) => k.label);
    this.keptLine.textContent = compared.length > 0 ? `Σύγκριση με: ${compared.join(', ')}` : '';
    this.draw(xq);
  }

  // The theory curve reaches half as far again as the run, so that it is
  // read again only every so often while the run goes on.
  theoryFor(engine, main, xq, reread) {
    const t = this.lab.time();
    if (!reread && this.theory && this.theoryUntil >= t) return this.theory;
    this.theoryUntil = Math.max(1.5 * t, THEORY_AHEAD);
    return theoryCurve(engine, main.source.index, xq, main.yq, this.theoryUntil);
  }

  fitMain(engine, main) {
    const model = fitModel(this.record.fit);
    const result = fitCurve(engine, model.kind, main.xs, main.ys);
    if (!result) {
      this.fitLine.textContent = model.kind === 0 ? '' : 'Δεν έγινε προσαρμογή: λίγα ή ίδια σημεία.';
      delete this.fitLine.dataset.parameters;
      return null;
    }
    this.fitLine.textContent = `${model.equation(result.parameters)}   R² = ${formatNumber(result.rSquared, { style: 'decimals', digits: 4 })}`;
    // The coefficients as numbers, for whoever reads the card by script.
    this.fitLine.dataset.parameters = JSON.stringify(result.parameters);
    this.fitLine.dataset.rSquared = String(result.rSquared);
    return { model, ...result };
  }

  // The curves as uPlot's aligned table: one x column, one y column each.
  table() {
    const curves = [];
    const labels = [];
    this.data.forEach((s, i) => {
      curves.push([s.xs, s.ys]);
      labels.push({ label: `${s.source.label}: ${s.yq >= 0 ? quantityLabel(this.lab.quantities[s.yq]) : ''}`, stroke: COLOURS[i], width: 1 });
    });
    const main = this.data[0];
    if (this.fit && main && main.xs.length > 1) {
      const fx = sampleRange(main.xs);
      curves.push([fx, fx.map((x) => this.fit.model.at(this.fit.parameters, x))]);
      labels.push({ label: 'Προσαρμογή', stroke: FIT_COLOUR, width: 1.5 });
    }
    if (this.theory && this.theory.xs.length > 1) {
      curves.push([this.theory.xs, this.theory.ys]);
      labels.push({ label: 'Θεωρία', stroke: THEORY_COLOUR, width: 1.5, dash: [6, 5] });
    }
    for (const kept of this.kept) {
      if (kept.xs.length === 0) continue;
      curves.push([kept.xs, kept.ys]);
      labels.push({ label: kept.label, stroke: KEPT_COLOUR, width: 1.5 });
    }
    // uPlot's mode 2: every curve has its own x values, drawn in their
    // order, so an x-y path (y against x of a thrown ball) stays a path.
    // About a point a pixel column: as much as the plot can show.
    const limit = Math.max(this.plotBox.clientWidth, 200);
    const data = [null, ...curves.map(([xs, ys]) => displayPoints(xs, ys, limit))];
    return { data, labels };
  }

  draw(xq) {
    const { data, labels } = this.table();
    const shape = JSON.stringify(labels.map((l) => l.label)) + xq;
    const width = Math.max(this.plotBox.clientWidth, 200);
    if (!this.plot || shape !== this.shape) {
      this.shape = shape;
      if (this.plot) this.plot.destroy();
      const xName = xq >= 0 ? quantityLabel(this.lab.quantities[xq]) : '';
      this.plot = new uPlot({
        width,
        height: PLOT_HEIGHT,
        mode: 2,
        legend: { show: false },
        scales: { x: { time: false } },
        axes: [{ label: xName, size: 36, values: greekTicks }, { size: 56, values: greekTicks }],
        series: [{}, ...labels.map((l) => ({ ...l, points: { show: false } }))],
        cursor: { drag: { x: false, y: false } },
        hooks: { setCursor: [(u) => this.readHand(u)] },
      }, data, this.plotBox);
    } else {
      this.plot.setData(data);
    }
  }

  // The hand's readings at the cursor, on the card's first series.
  readHand(u) {
    const main = this.data[0];
    if (!main || u.cursor.left == null || u.cursor.left < 0) return;
    const x = u.posToVal(u.cursor.left, 'x');
    this.showReading(main, nearestIndex(main.xs, x));
  }

  showReading(main, index) {
    const reading = readAt(main.xs, main.ys, index);
    if (!reading) return;
    const f = (v) => formatNumber(v, { digits: 4 });
    this.handLine.textContent = `x = ${f(reading.x)}, y = ${f(reading.y)} · κλίση ${f(reading.slope)} · εμβαδόν ${f(reading.area)}`;
  }

  // The replay slider showed an earlier moment: the engine ran again from
  // the start to it, so the samples it holds now end at that moment. The
  // card keeps the whole run and puts the hand on the sample reached.
  showMoment() {
    const engine = this.lab.engine();
    const main = this.data[0];
    if (!engine || !main || !this.plot || main.xs.length === 0) return;
    const xq = this.quantityIndex(this.record.xQuantity);
    // From the card's own count on there is nothing new: only the total.
    const reached = recordedSeries(engine, main.source.kind, main.source.index, xq, main.yq, main.total).total;
    const index = Math.min(reached, main.xs.length) - 1;
    this.element.dataset.moment = String(index);
    if (index < 0) return;
    const left = this.plot.valToPos(main.xs[index], 'x');
    const top = this.plot.valToPos(main.ys[index], 'y');
    // The hook would take the sample nearest in x, which on a path that
    // turns back (y against x) need not be the one reached.
    this.plot.setCursor({ left, top }, false);
    this.showReading(main, index);
  }

  resize() {
    if (this.plot && this.plotBox.clientWidth > 0) this.plot.setSize({ width: Math.max(this.plotBox.clientWidth, 200), height: PLOT_HEIGHT });
  }

  // The card's series and the kept runs it compares them with.
  download() {
    const xq = this.quantityIndex(this.record.xQuantity);
    const quantities = this.lab.quantities;
    const named = (label, yq) => `${label} ${quantities[yq].name} (${quantities[yq].unit})`;
    const columns = this.data.map((s) => ({ name: named(s.source.label, s.yq), xs: s.xs, ys: s.ys }));
    const main = this.data[0];
    if (main) for (const kept of this.kept) columns.push({ name: named(`${kept.label}: ${main.source.label}`, main.yq), xs: kept.xs, ys: kept.ys });
    if (columns.length === 0) return;
    const xName = xq >= 0 ? `${quantities[xq].name} (${quantities[xq].unit})` : 'x';
    downloadText(`${this.record.yQuantity}-${this.record.xQuantity}.csv`, csvText(xName, columns))
      .then((failure) => failure && this.lab.say(failure));
  }

  destroy() {
    this.sizer.disconnect();
    if (this.plot) this.plot.destroy();
    this.element.remove();
  }
}

// A saved graph record as the card keeps it; members of the wrong type
// (a file written by hand or by another program) take their defaults.
function savedRecord(saved) {
  const r = saved && typeof saved === 'object' && !Array.isArray(saved) ? saved : {};
  const text = (value, fallback) => (typeof value === 'string' && value ? value : fallback);
  const pair = (value, fallback) => (Array.isArray(value) && value.length === 2 && value.every(Number.isFinite) ? value : fallback);
  const place = (s) => (s && typeof s === 'object' && typeof s.kind === 'string' && Number.isInteger(s.index)
    ? { kind: s.kind, index: s.index } : null);
  const series = (Array.isArray(r.series) ? r.series : []).filter((s) => s && typeof s === 'object')
    .map((s) => ({ id: text(s.id, newId()), bodyID: text(s.bodyID, ''), source: place(s.source), yQuantity: text(s.yQuantity, 'Pos Y') }));
  return {
    id: text(r.id, newId()),
    xQuantity: text(r.xQuantity, 'Time'),
    yQuantity: text(r.yQuantity, 'Pos Y'),
    fit: fitModel(r.fit).name,
    showTheory: r.showTheory !== false,
    bodyID: text(r.bodyID, ''),
    source: place(r.source),
    series: series.slice(0, COLOURS.length - 1),
    position: pair(r.position, [0, 0]),
    size: pair(r.size, [0, PLOT_HEIGHT]),
  };
}

function sourceRecord(source) {
  if (!source) return { bodyID: '', source: null };
  return source.kind === 'body' ? { bodyID: source.id, source: null } : { bodyID: '', source: { kind: source.kind, index: source.index } };
}

function fillSources(menu, sources, chosen) {
  menu.replaceChildren(...sources.map((s) => option(sourceKey(s), s.label)));
  menu.value = sourceKey(chosen);
  menu.disabled = sources.length === 0;
  menu.title = menu.disabled ? 'Η σκηνή δεν έχει κινητό σώμα για γράφημα' : '';
}

// The quantities `kind` records; one not offered gives way to the first
// that is not time.
function fillQuantities(menu, quantities, chosen, kind) {
  const offered = quantities.filter((q) => offeredQuantity(kind, q.name));
  menu.replaceChildren(...offered.map((q) => option(q.name, quantityLabel(q))));
  const fallback = offered.find((q) => q.name !== 'Time') || offered[0];
  menu.value = offered.some((q) => q.name === chosen) ? chosen : (fallback ? fallback.name : '');
}

// 200 evenly spaced x values over the range of xs.
function sampleRange(xs) {
  let lo = Infinity;
  let hi = -Infinity;
  for (const x of xs) {
    if (x < lo) lo = x;
    if (x > hi) hi = x;
  }
  const steps = 200;
  return Array.from({ length: steps + 1 }, (_, i) => lo + ((hi - lo) * i) / steps);
}
