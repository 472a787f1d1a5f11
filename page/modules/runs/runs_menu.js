// The "Εκτελέσεις" menu: keep the run so far to compare it with the next
// ones on the graphs, forget the kept runs, open the parameter sweep. The
// engine holds the kept runs; the menu reads their labels whenever the
// engine's version counter moves.
import { jsonResult } from '../graphs/engine_reads.js';

function item(text, onClick) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'menu-item';
  button.textContent = text;
  button.addEventListener('click', onClick);
  return button;
}

export class RunsMenu {
  // `lab`: engine(), time(), say(text), keptChanged() (the graphs read the
  // kept runs again), openSweep().
  constructor(popover, lab) {
    this.lab = lab;
    this.labels = [];
    this.version = null;
    this.keep = item('Κράτηση αυτής της εκτέλεσης', () => this.keepRun());
    this.keep.id = 'keepRun';
    this.list = document.createElement('ol');
    this.list.className = 'kept-runs';
    this.clear = item('Διαγραφή κρατημένων εκτελέσεων', () => this.clearKept());
    this.clear.id = 'clearKept';
    const sweep = item('Σάρωση παραμέτρου…', () => lab.openSweep());
    sweep.id = 'openSweep';
    const heading = document.createElement('h3');
    heading.textContent = 'Κρατημένες εκτελέσεις';
    popover.replaceChildren(this.keep, heading, this.list, this.clear, sweep);
    popover.addEventListener('beforetoggle', () => this.refresh());
  }

  // The kept runs' labels, read again when the engine's counter moved.
  keptLabels() {
    const engine = this.lab.engine();
    if (!engine || !engine.has('lab_kept_version')) return [];
    const version = engine.call('lab_kept_version');
    if (version !== this.version) {
      this.version = version;
      engine.call('lab_kept_runs');
      const labels = jsonResult(engine, []);
      this.labels = Array.isArray(labels) ? labels.map(String) : [];
    }
    return this.labels;
  }

  refresh() {
    const labels = this.keptLabels();
    const recorded = this.lab.time() > 0;
    this.keep.disabled = !recorded;
    this.keep.title = recorded ? 'Η εκτέλεση μένει αχνή στα γραφήματα για σύγκριση με την επόμενη' : 'Τρέξτε πρώτα τη σκηνή: δεν υπάρχει ακόμη εκτέλεση να κρατηθεί';
    this.list.replaceChildren(...labels.map((label) => {
      const entry = document.createElement('li');
      entry.textContent = label;
      return entry;
    }));
    this.list.hidden = labels.length === 0;
    this.clear.disabled = labels.length === 0;
    this.clear.title = labels.length === 0 ? 'Δεν υπάρχουν κρατημένες εκτελέσεις' : '';
  }

  keepRun() {
    const engine = this.lab.engine();
    const label = `Εκτέλεση ${this.keptLabels().length + 1}`;
    if (engine.callText('lab_keep_run', label) === 1) {
      this.lab.say(`Κρατήθηκε η «${label}».`);
      this.lab.keptChanged();
    } else {
      this.lab.say(engine.resultText() || 'Η εκτέλεση δεν κρατήθηκε.');
    }
    this.refresh();
  }

  clearKept() {
    this.lab.engine().call('lab_clear_kept');
    this.lab.keptChanged();
    this.refresh();
  }
}
