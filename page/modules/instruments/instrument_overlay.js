// Meters, controls and live labels over the canvas, as the engine's
// lab_instruments reply gives them. The overlay builds its elements when the
// scene's instruments change and only writes their values on later frames,
// so that a slider being dragged is never rebuilt under the pointer.
import { jsonResult } from '../graphs/engine_reads.js';
import { meterElement, showMeter } from './meter_view.js';
import { controlElement, showControl } from './control_view.js';
import { makeDraggable } from './drag.js';
import { instrumentEditor } from './instrument_editor.js';

const EMPTY = { meters: [], controls: [], labels: [] };

export class InstrumentOverlay {
  // `lab`: engine(), atStart() (the scene is at t = 0 and not running),
  // rebuilt(description) (a control rebuilt the scene), act(action) (a
  // button's run action: "Run / Pause", "Back to Start", "Step").
  constructor(container, lab) {
    this.container = container;
    this.lab = lab;
    this.reply = EMPTY;
    this.shape = '';
    this.meters = [];
    this.controls = [];
    this.readTime = null;
    // The labels are drawn on the canvas; this list says them to screen
    // readers (and lets a test read them).
    this.labelList = document.createElement('ul');
    this.labelList.className = 'live-labels';
    this.labelList.setAttribute('aria-label', 'Ετικέτες της σκηνής');
  }

  // The engine's reply now; EMPTY from an engine without instruments.
  read() {
    const engine = this.lab.engine();
    if (!engine || !engine.has('lab_instruments')) return EMPTY;
    engine.call('lab_instruments', -1);
    const reply = jsonResult(engine, EMPTY);
    return {
      meters: Array.isArray(reply.meters) ? reply.meters : [],
      controls: Array.isArray(reply.controls) ? reply.controls : [],
      labels: Array.isArray(reply.labels) ? reply.labels : [],
    };
  }

  // Reads the instruments again when the time shown changed (or `force`).
  update(time, force = false) {
    if (!force && time === this.readTime) return;
    this.readTime = time;
    this.reply = this.read();
    const shape = JSON.stringify([this.reply.meters.map((m) => [m.style, m.label]),
      this.reply.controls.map((c) => [c.style, c.label, c.property, c.action])]);
    if (shape !== this.shape) this.build(shape);
    this.reply.meters.forEach((meter, i) => showMeter(this.meters[i], meter));
    this.reply.controls.forEach((control, i) => showControl(this.controls[i], control));
    this.showLabels();
  }

  showLabels() {
    const texts = this.reply.labels.map(String);
    const items = this.labelList.children;
    if (items.length !== texts.length) {
      this.labelList.replaceChildren(...texts.map(() => document.createElement('li')));
    }
    texts.forEach((text, i) => {
      if (items[i].textContent !== text) items[i].textContent = text;
    });
  }

  build(shape) {
    this.shape = shape;
    this.container.replaceChildren(this.labelList);
    this.meters = this.reply.meters.map((meter, i) => this.place(meterElement(meter), 0, i, meter.position));
    this.controls = this.reply.controls.map((control, i) => {
      const view = controlElement(control, {
        set: (value) => this.setControl(i, value),
        act: (action) => this.lab.act(action),
      });
      return this.place(view, 1, i, control.position);
    });
  }

  place(view, kind, index, position) {
    const [x, y] = Array.isArray(position) ? position : [0.05, 0.05];
    view.element.style.left = `${100 * clamp01(x)}%`;
    view.element.style.top = `${100 * clamp01(y)}%`;
    makeDraggable(view.element, view.handle, this.container, (fx, fy) => {
      this.lab.engine().call('lab_move_instrument', kind, index, fx, fy);
    });
    view.handle.title = 'Σύρετε για να μετακινηθεί· διπλό κλικ για τις ρυθμίσεις';
    view.handle.addEventListener('dblclick', () => {
      if (view.element.querySelector('.instrument-editor')) return;
      const name = kind === 0 ? 'meter' : 'control';
      const reply = (kind === 0 ? this.reply.meters : this.reply.controls)[index] || {};
      view.element.append(instrumentEditor(this.lab.engine(), name, index, reply, () => this.update(this.readTime, true)));
    });
    this.container.append(view.element);
    return view;
  }

  // A slider, field or switch moved: at the start the scene is built again;
  // during a run (or paused in one) the engine changes the running world.
  setControl(index, value) {
    const engine = this.lab.engine();
    if (!engine || !Number.isFinite(value)) return;
    const atStart = this.lab.atStart();
    const status = engine.call('lab_set_control', index, value, atStart ? 1 : 0);
    if (status === 1) this.lab.rebuilt(jsonResult(engine, null));
    this.update(this.readTime, true);
  }

  // The scene's labels with their "{formula}" parts filled in.
  labelTexts() {
    return this.reply.labels;
  }
}

function clamp01(v) {
  return Number.isFinite(v) ? Math.min(Math.max(v, 0), 1) : 0;
}
