// The bar of the selection's operations over the canvas: settings, the
// shape operations on several bodies (the result stays in the body chosen
// first), mirrors, the mirror line and the knife (tools dragged as a line),
// copy, duplicate and delete.
import { bodyPose } from '../draw.js';

const HALF_LINE = 1; // m either side of the selection's centre for ↔ and ↕

// The mean position of the selected bodies.
function centre(page, bodies) {
  const poses = bodies.map((b) => bodyPose(page.state, b)).filter(Boolean);
  const n = Math.max(poses.length, 1);
  return [poses.reduce((s, p) => s + p.x, 0) / n, poses.reduce((s, p) => s + p.y, 0) / n];
}

// Line tools: dragged from one point to another on the canvas.
export const LINE_TOOLS = {
  mirror: { label: 'Καθρέφτης με γραμμή', place: 'line', request: (from, to, bodies) => ({ mirror: { bodies, a: from, b: to } }) },
  knife: { label: 'Μαχαίρι', place: 'line', request: (from, to) => ({ cut: { from, to } }) },
};

export class SelectionBar {
  // bench: { page, edits, selection, actions, openInspector(target), useTool(tool) }
  constructor(stage, bench) {
    this.bench = bench;
    this.element = document.createElement('div');
    this.element.className = 'selection-bar';
    this.element.setAttribute('role', 'toolbar');
    this.element.setAttribute('aria-label', 'Επιλογή');
    this.element.hidden = true;
    stage.append(this.element);
  }

  combine(op) {
    const bodies = this.bench.selection.bodies;
    this.bench.edits.apply({ combine: { op, bodies } }, { onMade: () => this.bench.selection.setBodies([bodies[0]]) });
  }

  mirror(horizontal) {
    const bodies = this.bench.selection.bodies;
    const [x, y] = centre(this.bench.page, bodies);
    const [a, b] = horizontal ? [[x, y - HALF_LINE], [x, y + HALF_LINE]] : [[x - HALF_LINE, y], [x + HALF_LINE, y]];
    this.bench.edits.apply({ mirror: { bodies, a, b } });
  }

  render() {
    const { selection, actions } = this.bench;
    const bodies = selection.bodies;
    const buttons = [];
    const add = (label, onClick, title) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      if (title) button.title = title;
      button.addEventListener('click', onClick);
      buttons.push(button);
    };
    if (bodies.length === 1) add('Ρυθμίσεις', () => this.bench.openInspector({ body: bodies[0] }));
    if (selection.joint >= 0) add('Ρυθμίσεις', () => this.bench.openInspector({ joint: selection.joint }));
    if (bodies.length >= 2) {
      add('Ένωση', () => this.combine('union'));
      add('Αφαίρεση των άλλων', () => this.combine('difference'));
      add('Κράτα την επικάλυψη', () => this.combine('intersection'));
    }
    if (bodies.length >= 1) {
      add('Καθρέφτης ↔', () => this.mirror(true), 'Καθρέφτισμα αριστερά–δεξιά');
      add('Καθρέφτης ↕', () => this.mirror(false), 'Καθρέφτισμα πάνω–κάτω');
      add(LINE_TOOLS.mirror.label, () => this.bench.useTool(LINE_TOOLS.mirror), 'Σύρε τη γραμμή του καθρέφτη');
      add('Αντιγραφή', () => actions.copy());
      add('Διπλότυπο', () => actions.duplicate());
    }
    add(LINE_TOOLS.knife.label, () => this.bench.useTool(LINE_TOOLS.knife), 'Σύρε μια γραμμή που κόβει σώματα');
    if (!selection.empty) add('Διαγραφή', () => actions.remove());
    this.element.replaceChildren(...buttons);
    this.element.hidden = selection.empty;
  }
}
