// The teaching material in the page: the cards of the side rail, the
// teacher's editors behind the File menu's "Για τον καθηγητή" items, and the
// measurements that mark a student's predictions. Student mode is where the
// page starts; choosing a teacher's item turns teacher mode on, which shows
// the solution unfolded and an editor button on each card.
import { materialOf, changeMaterial } from './material.js';
import { renderCards } from './cards.js';
import { openEditor } from './editors.js';

const MODE_KEY = 'teachingMode';

// Greek names of the quantities an exercise is most often about; the others keep their names.
const QUANTITY_LABELS = {
  Time: 'Χρόνος', 'Pos X': 'Θέση x', 'Pos Y': 'Θέση y', 'Vel X': 'Ταχύτητα x', 'Vel Y': 'Ταχύτητα y',
  Speed: 'Μέτρο ταχύτητας', Acceleration: 'Επιτάχυνση', 'Acc X': 'Επιτάχυνση x', 'Acc Y': 'Επιτάχυνση y',
  Force: 'Συνισταμένη δύναμη', 'Kinetic Energy': 'Κινητική ενέργεια', 'Potential Energy': 'Δυναμική ενέργεια',
  'Total Energy': 'Μηχανική ενέργεια', Momentum: 'Ορμή', 'Angular Velocity': 'Γωνιακή ταχύτητα',
};

function storedMode() {
  try {
    return localStorage.getItem(MODE_KEY) === 'teacher' ? 'teacher' : 'student';
  } catch {
    return 'student';
  }
}

export class Teaching {
  // `engine()` gives the current engine; `install(result)` installs a
  // scene-applying answer (false when it was refused); `translate(text)`
  // gives the interface's name of an engine text.
  constructor({ container, dialog, engine, install, translate }) {
    this.container = container;
    this.dialog = dialog;
    this.engine = engine;
    this.install = install;
    this.translate = translate;
    this.mode = storedMode();
    this.material = materialOf('');
    this.materialKey = '';
    this.answers = new Map();
    this.context = {
      answers: this.answers,
      onEdit: (kind) => this.edit(kind),
      setMode: (mode) => this.setMode(mode),
      rerender: () => this.render(),
      compare: (key, exercise) => this.compare(key, exercise),
    };
  }

  // After every installed scene; answers last as long as the material does.
  show(sceneText) {
    this.material = materialOf(sceneText || '');
    const { bodies, ...teaching } = this.material;
    const key = JSON.stringify(teaching);
    if (key !== this.materialKey) this.answers.clear();
    this.materialKey = key;
    this.render();
  }

  render() {
    this.context.mode = this.mode;
    renderCards(this.container, this.material, this.context);
  }

  setMode(mode) {
    this.mode = mode;
    try {
      localStorage.setItem(MODE_KEY, mode);
    } catch {
      // the mode lasts for this visit
    }
    this.render();
  }

  // The run paused or stopped: locked predictions are compared with it. A
  // run that shows nothing (back at its start) leaves the last comparison.
  paused() {
    let any = false;
    for (const [key, state] of this.answers) {
      const exercise = state && state.locked && this.exerciseFor(key);
      if (!exercise) continue;
      const measured = this.measure(exercise);
      if (Number.isFinite(measured) || !state.compared) {
        Object.assign(state, { compared: true, measured });
        any = true;
      }
    }
    if (any) this.render();
  }

  exerciseFor(key) {
    if (key === 'exercise') return this.material.exercise;
    const steps = (this.material.lesson && this.material.lesson.steps) || [];
    const step = steps.find((s, i) => key === `step-${s.id || i}`);
    const measured = step && step.question && step.question.measured;
    return measured ? measured._0 : null;
  }

  measure(exercise) {
    const engine = this.engine();
    return engine && engine.has('lab_measure') ? engine.callText('lab_measure', JSON.stringify(exercise)) : NaN;
  }

  compare(key, exercise) {
    const state = this.answers.get(key);
    if (!state) return;
    state.compared = true;
    state.measured = this.measure(exercise);
    this.render();
  }

  // A teacher's item of the File menu.
  edit(kind) {
    const engine = this.engine();
    if (!engine) return;
    if (this.mode !== 'teacher') this.setMode('teacher');
    openEditor(this.dialog, kind, this.material, {
      bodies: () => this.material.bodies.map((b) => ({ id: b.id, name: this.translate(b.name) || b.name })),
      quantities: () => this.quantityNames(),
      quantityLabel: (name) => QUANTITY_LABELS[name] || this.translate(name) || name,
      apply: (change) => this.apply(change),
      expected: (exercise) => this.engine().callText('lab_expected', JSON.stringify({ exercise, duration: 10 })),
      runChecks: () => this.runChecks(),
    });
  }

  quantityNames() {
    const engine = this.engine();
    engine.call('lab_quantities');
    try {
      const list = JSON.parse(engine.resultText());
      return list.filter((q) => q && !q.sceneWide).map((q) => q.name);
    } catch {
      return ['Time'];
    }
  }

  // '' when the change was installed, else the engine's reason.
  apply(change) {
    const result = changeMaterial(this.engine(), change);
    if (result.status !== 0) return result.message || 'Η αλλαγή δεν έγινε.';
    this.install(result);
    return '';
  }

  runChecks() {
    const engine = this.engine();
    engine.call('lab_run_checks');
    try {
      return JSON.parse(engine.resultText());
    } catch {
      return { error: 'Οι έλεγχοι δεν έτρεξαν.' };
    }
  }
}
