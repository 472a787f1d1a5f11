// The teacher's editors, opened from the File menu: statement and solution,
// exercise, lesson and solution checks. Each fills one dialog; saving hands
// the change to `apply` (the edit request members of material.js), which
// answers '' or the reason it was refused.
import { h, field } from './dom.js';
import { markdownHtml } from './markdown.js';
import { STATISTICS, QUESTION_KINDS, questionOf, questionRecord, newStepId } from './material.js';
import { readNumber, shown } from './grading.js';

const DEFAULT_TOLERANCE = 0.05;

function select(options, value, label) {
  const element = h('select', { 'aria-label': label });
  for (const [key, text] of options) element.append(h('option', { value: key }, text));
  if (value !== undefined && options.some(([key]) => key === value)) element.value = value;
  return element;
}

function textArea(value, label, rows = 5) {
  const area = h('textarea', { rows, 'aria-label': label });
  area.value = value || '';
  return area;
}

function input(value, label, inputmode) {
  return h('input', { type: 'text', 'aria-label': label, inputmode, value: value ?? '' });
}

const numberText = (value) => (Number.isFinite(value) ? String(value).replace('.', ',') : '');
const optionalNumber = (element) => (element.value.trim() === '' ? undefined : readNumber(element.value));

// A Markdown field with its preview beneath.
function markdownField(label, value) {
  const area = textArea(value, label, 6);
  const preview = h('div', { className: 'teach-preview markdown', 'aria-label': `Προεπισκόπηση: ${label}` });
  const update = () => { preview.innerHTML = markdownHtml(area.value); };
  area.addEventListener('input', update);
  update();
  return { area, element: h('div', { className: 'teach-markdown-field' }, field(label, area), preview) };
}

// The measured answer's fields (exercise and measured questions): read()
// gives the exercise record or a message.
function measurementFields(exercise, ctx) {
  const e = exercise || {};
  const body = select(ctx.bodies().map((b) => [b.id, b.name]), e.bodyID, 'Σώμα');
  const quantity = select(ctx.quantities().map((q) => [q, ctx.quantityLabel(q)]), e.quantity || 'Time', 'Μέγεθος');
  const statistic = select(STATISTICS, e.statistic || 'maximum', 'Τι μετράται');
  const time = input(numberText(e.time), 'Χρονική στιγμή (s)', 'decimal');
  const unit = input(e.unit || '', 'Μονάδα');
  const tolerance = input(numberText(100 * (e.tolerance ?? DEFAULT_TOLERANCE)), 'Ανοχή (%)', 'decimal');
  const timeField = field('Χρονική στιγμή (s)', time);
  const showTime = () => { timeField.hidden = statistic.value !== 'valueAtTime'; };
  statistic.addEventListener('change', showTime);
  showTime();
  const element = h('div', { className: 'teach-grid' }, field('Σώμα', body), field('Μέγεθος', quantity),
    field('Τι μετράται', statistic), timeField, field('Μονάδα', unit), field('Ανοχή (%)', tolerance));
  const read = () => {
    if (!body.value) return 'Η σκηνή δεν έχει σώμα που κινείται.';
    const record = { bodyID: body.value, quantity: quantity.value, statistic: statistic.value, unit: unit.value.trim() };
    const percent = readNumber(tolerance.value);
    if (!(percent >= 0)) return 'Η ανοχή είναι ένας αριθμός (%) από 0 και πάνω.';
    record.tolerance = percent / 100;
    if (statistic.value === 'valueAtTime') {
      const t = optionalNumber(time);
      if (!(t >= 0)) return 'Γράψε τη χρονική στιγμή της μέτρησης.';
      record.time = t;
    }
    return record;
  };
  return { element, read };
}

function problemForm(material, ctx) {
  const problem = markdownField('Εκφώνηση', material.problem);
  const solution = markdownField('Λύση', material.solution);
  return {
    title: 'Εκφώνηση και λύση',
    body: [h('p', { className: 'teach-note' }, 'Markdown· τύποι ανάμεσα σε $…$ ή $$…$$.'), problem.element, solution.element],
    save: () => ({ problem: problem.area.value, solution: solution.area.value }),
  };
}

function exerciseForm(material, ctx) {
  const e = material.exercise || {};
  const question = markdownField('Ερώτηση', e.question);
  const measure = measurementFields(e, ctx);
  const explanation = textArea(e.explanation, 'Εξήγηση μετά τη σύγκριση', 3);
  const trial = h('p', { className: 'teach-note', role: 'status' });
  const read = () => {
    if (question.area.value.trim() === '') return 'Γράψε την ερώτηση της άσκησης.';
    const record = measure.read();
    if (typeof record === 'string') return record;
    record.question = question.area.value;
    if (explanation.value.trim()) record.explanation = explanation.value;
    return { exercise: record };
  };
  const tryIt = () => {
    const change = read();
    if (typeof change === 'string') { trial.textContent = change; return; }
    const value = ctx.expected(change.exercise);
    trial.textContent = Number.isFinite(value)
      ? `Μια εκτέλεση 10 s μετρά ${shown(value, change.exercise.unit)}.`
      : 'Μια εκτέλεση 10 s δεν δείχνει ακόμα την απάντηση (καμία επαφή ή λίγη κίνηση).';
  };
  return {
    title: 'Άσκηση',
    body: [question.element, measure.element, field('Εξήγηση μετά τη σύγκριση', explanation),
      h('div', { className: 'teach-buttons' }, h('button', { type: 'button', onclick: tryIt }, 'Δοκιμαστική μέτρηση')), trial],
    save: read,
    remove: material.exercise && (() => ({ removeExercise: true })),
  };
}

function stepEditor(step, ctx, onRemove) {
  const question = questionOf(step);
  const [kind, q] = question || ['', {}];
  const text = textArea(step.text, 'Κείμενο του βήματος', 3);
  const kindSelect = select([['', 'Χωρίς ερώτηση'], ...QUESTION_KINDS], kind, 'Ερώτηση');
  const prompt = input(kind === 'measured' ? q.question : q.prompt, 'Ερώτηση');
  const options = textArea(Array.isArray(q.options) ? q.options.join('\n') : '', 'Επιλογές (μία ανά γραμμή)', 3);
  const correct = input(kind === 'choice' ? String((q.correct ?? 0) + 1) : '1', 'Σωστή επιλογή (αριθμός)', 'numeric');
  const answer = input(kind === 'number' ? numberText(q.answer) : '', 'Σωστή απάντηση', 'decimal');
  const unit = input(kind === 'number' ? q.unit : '', 'Μονάδα');
  const tolerance = input(numberText(100 * (kind === 'number' ? q.tolerance ?? DEFAULT_TOLERANCE : DEFAULT_TOLERANCE)), 'Ανοχή (%)', 'decimal');
  const explanation = textArea(q.explanation, 'Εξήγηση', 2);
  const measure = measurementFields(kind === 'measured' ? q : null, ctx);
  const parts = {
    choice: h('div', {}, field('Επιλογές (μία ανά γραμμή)', options), field('Σωστή επιλογή (αριθμός)', correct)),
    number: h('div', { className: 'teach-grid' }, field('Σωστή απάντηση', answer), field('Μονάδα', unit), field('Ανοχή (%)', tolerance)),
    measured: measure.element,
  };
  const promptField = field('Ερώτηση', prompt);
  const explanationField = field('Εξήγηση', explanation);
  const show = () => {
    const k = kindSelect.value;
    promptField.hidden = k === '';
    explanationField.hidden = k === '' || k === 'text';
    for (const [name, element] of Object.entries(parts)) element.hidden = name !== k;
  };
  kindSelect.addEventListener('change', show);
  show();
  const element = h('fieldset', { className: 'teach-step' }, h('legend', {}, 'Βήμα'),
    field('Κείμενο του βήματος', text), field('Ερώτηση', kindSelect), promptField,
    parts.choice, parts.number, parts.measured, explanationField,
    h('button', { type: 'button', className: 'teach-remove', onclick: () => onRemove(element) }, 'Αφαίρεση βήματος'));
  const read = (n) => {
    const record = { id: step.id || newStepId(), text: text.value };
    const k = kindSelect.value;
    if (!k) return record;
    const why = (message) => `Βήμα ${n}: ${message}`;
    if (prompt.value.trim() === '') return why('γράψε την ερώτηση.');
    const extra = explanation.value.trim() ? { explanation: explanation.value } : {};
    let payload;
    if (k === 'choice') {
      const list = options.value.split('\n').map((o) => o.trim()).filter(Boolean);
      const index = readNumber(correct.value) - 1;
      if (list.length < 2 || !Number.isInteger(index) || index < 0 || index >= list.length) {
        return why('χρειάζονται δύο ή περισσότερες επιλογές και ο αριθμός της σωστής.');
      }
      payload = { prompt: prompt.value, options: list, correct: index, ...extra };
    } else if (k === 'number') {
      const value = readNumber(answer.value);
      const percent = readNumber(tolerance.value);
      if (!Number.isFinite(value)) return why('γράψε τη σωστή απάντηση.');
      if (!(percent >= 0)) return why('η ανοχή είναι ένας αριθμός (%) από 0 και πάνω.');
      payload = { prompt: prompt.value, answer: value, unit: unit.value.trim(), tolerance: percent / 100, ...extra };
    } else if (k === 'measured') {
      const exercise = measure.read();
      if (typeof exercise === 'string') return why(exercise);
      payload = { question: prompt.value, ...exercise, ...extra };
    } else {
      payload = { prompt: prompt.value };
    }
    record.question = questionRecord(k, payload);
    return record;
  };
  return { element, read };
}

function lessonForm(material, ctx) {
  const lesson = material.lesson || { title: '', steps: [] };
  const title = input(lesson.title, 'Τίτλος του μαθήματος');
  const list = h('div', { className: 'teach-steps-list' });
  const editors = [];
  const add = (step) => {
    const editor = stepEditor(step, ctx, (element) => {
      editors.splice(editors.indexOf(editor), 1);
      element.remove();
    });
    editors.push(editor);
    list.append(editor.element);
  };
  for (const step of lesson.steps) add(step);
  if (editors.length === 0) add({ text: '' });
  return {
    title: 'Μάθημα',
    body: [field('Τίτλος του μαθήματος', title), list,
      h('button', { type: 'button', onclick: () => add({ text: '' }) }, '+ Βήμα')],
    save: () => {
      const steps = [];
      for (const [i, editor] of editors.entries()) {
        const step = editor.read(i + 1);
        if (typeof step === 'string') return step;
        steps.push(step);
      }
      if (steps.length === 0) return { removeLesson: true };
      return { lesson: { title: title.value, steps } };
    },
    remove: material.lesson && (() => ({ removeLesson: true })),
  };
}

function checkRow(check, onRemove) {
  const label = input(check.label, 'Περιγραφή');
  const formula = input(check.formula, 'Τύπος');
  const time = input(numberText(check.time), 'Χρονική στιγμή (s)', 'decimal');
  const expected = input(numberText(check.expected), 'Αναμενόμενη τιμή', 'decimal');
  const tolerance = input(numberText(check.tolerance), 'Ανοχή (±)', 'decimal');
  const unit = input(check.unit, 'Μονάδα');
  const outcome = h('td', { className: 'teach-check-outcome' });
  const element = h('tr', {}, ...[label, formula, time, expected, tolerance, unit].map((c) => h('td', {}, c)), outcome,
    h('td', {}, h('button', { type: 'button', 'aria-label': 'Αφαίρεση ελέγχου', onclick: () => onRemove(element) }, '×')));
  const read = (n) => {
    const record = { formula: formula.value.trim() };
    if (!record.formula) return `Έλεγχος ${n}: γράψε τον τύπο.`;
    record.expected = readNumber(expected.value);
    if (!Number.isFinite(record.expected)) return `Έλεγχος ${n}: γράψε την αναμενόμενη τιμή.`;
    const given = tolerance.value.trim() === '' ? Math.max(0.01 * Math.abs(record.expected), 0.01) : readNumber(tolerance.value);
    if (!(given >= 0)) return `Έλεγχος ${n}: η ανοχή είναι αριθμός από 0 και πάνω.`;
    record.tolerance = given;
    const t = optionalNumber(time);
    if (t !== undefined) {
      if (!(t >= 0 && t <= 600)) return `Έλεγχος ${n}: η χρονική στιγμή είναι από 0 έως 600 s.`;
      record.time = t;
    }
    if (label.value.trim()) record.label = label.value.trim();
    if (unit.value.trim()) record.unit = unit.value.trim();
    return record;
  };
  const showOutcome = (row) => {
    if (!row) { outcome.textContent = ''; return; }
    const value = Number.isFinite(row.measured) ? shown(row.measured, unit.value.trim()) : 'χωρίς αριθμό';
    outcome.textContent = `${row.passed ? '✓' : '✗'} ${value}${row.after ? ' (τέλος κίνησης)' : ''}`;
    outcome.className = `teach-check-outcome ${row.passed ? 'right' : 'wrong'}`;
  };
  return { element, read, showOutcome };
}

function checksForm(material, ctx) {
  const rows = [];
  const body = h('tbody');
  const add = (check) => {
    const row = checkRow(check, (element) => { rows.splice(rows.indexOf(row), 1); element.remove(); });
    rows.push(row);
    body.append(row.element);
  };
  for (const check of material.checks) add(check);
  if (rows.length === 0) add({});
  const note = h('p', { className: 'teach-note', role: 'status' });
  const read = () => {
    const checks = [];
    for (const [i, row] of rows.entries()) {
      const check = row.read(i + 1);
      if (typeof check === 'string') return check;
      checks.push(check);
    }
    return { checks };
  };
  const checkNow = () => {
    const change = read();
    if (typeof change === 'string') { note.textContent = change; return; }
    const refused = ctx.apply(change);
    if (refused) { note.textContent = refused; return; }
    const answer = ctx.runChecks();
    if (!Array.isArray(answer)) {
      note.textContent = (answer && answer.error) || 'Οι έλεγχοι δεν έτρεξαν.';
      return;
    }
    rows.forEach((row, i) => row.showOutcome(answer[i]));
    const passed = answer.filter((r) => r.passed).length;
    note.textContent = `Περνούν ${passed} από ${answer.length} ελέγχους.`;
  };
  const head = h('tr', {}, ...['Περιγραφή', 'Τύπος', 't (s)', 'Αναμενόμενη', 'Ανοχή ±', 'Μονάδα', 'Αποτέλεσμα', ''].map((t) => h('th', {}, t)));
  return {
    title: 'Έλεγχοι λύσης',
    body: [h('p', { className: 'teach-note' }, 'Οι απαντήσεις της λύσης ως τύποι που διαβάζονται σε μια εκτέλεση χωρίς προβολή· χωρίς χρονική στιγμή, στο τέλος της κίνησης.'),
      h('table', { className: 'teach-checks' }, h('thead', {}, head), body),
      h('div', { className: 'teach-buttons' }, h('button', { type: 'button', onclick: () => add({}) }, '+ Έλεγχος'),
        h('button', { type: 'button', className: 'primary', onclick: checkNow }, 'Έλεγχος τώρα')), note],
    save: read,
  };
}

const FORMS = { problem: problemForm, exercise: exerciseForm, lesson: lessonForm, checks: checksForm };

// Opens the editor `kind` in `dialog`.
export function openEditor(dialog, kind, material, ctx) {
  const form = FORMS[kind](material, ctx);
  const message = h('p', { className: 'teach-error', role: 'alert' });
  const finish = (change) => {
    if (typeof change === 'string') { message.textContent = change; return; }
    const refused = ctx.apply(change);
    if (refused) { message.textContent = refused; return; }
    dialog.close();
  };
  dialog.replaceChildren(h('form', { method: 'dialog', className: 'teach-form', onsubmit: (event) => event.preventDefault() },
    h('h2', {}, form.title), ...form.body, message,
    h('div', { className: 'teach-buttons teach-dialog-buttons' },
      form.remove && h('button', { type: 'button', onclick: () => finish(form.remove()) }, 'Αφαίρεση'),
      h('button', { type: 'button', onclick: () => dialog.close() }, 'Άκυρο'),
      h('button', { type: 'button', className: 'primary', onclick: () => finish(form.save()) }, 'Αποθήκευση'))));
  dialog.showModal();
}
