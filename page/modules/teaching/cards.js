// The teaching cards of the side rail, as the student meets them: the
// statement (with the solution folded away), the exercise, where a prediction
// is locked before the run and compared with the measurement after it, and
// the lesson, one step at a time with its question. In teacher mode each card
// also offers its editor and the solution shows unfolded.
import { h, field } from './dom.js';
import { showMarkdown } from './markdown.js';
import { questionOf } from './material.js';
import { readNumber, withinTolerance, shown } from './grading.js';

const percent = (tolerance) => `±${shown(100 * Math.abs(Number(tolerance) || 0))} %`;

function markdownBlock(text, className = '') {
  const element = h('div', { className });
  showMarkdown(element, text);
  return element;
}

function card(name, title, ctx, editKind, ...body) {
  const heading = h('div', { className: 'teach-card-head' }, h('h2', {}, title));
  if (ctx.mode === 'teacher' && editKind) {
    heading.append(h('button', { type: 'button', className: 'teach-edit', onclick: () => ctx.onEdit(editKind) }, 'Αλλαγή…'));
  }
  return h('section', { className: `teach-card teach-${name}`, 'data-card': name }, heading, ...body);
}

// A prediction that is locked, then compared with what the run measured.
function prediction(key, exercise, ctx) {
  const state = ctx.answers.get(key) || {};
  const unit = exercise.unit || '';
  const box = h('div', { className: 'teach-prediction' });
  if (!state.locked) {
    const input = h('input', { type: 'text', inputmode: 'decimal', 'aria-label': 'Η πρόβλεψή σου', value: state.typed || '' });
    const note = h('p', { className: 'teach-note', role: 'status' });
    const lock = () => {
      const value = readNumber(input.value);
      if (!Number.isFinite(value)) {
        note.textContent = 'Γράψε έναν αριθμό.';
        return;
      }
      ctx.answers.set(key, { locked: true, prediction: value });
      ctx.rerender();
    };
    input.addEventListener('keydown', (event) => { if (event.key === 'Enter') lock(); });
    box.append(field('Η πρόβλεψή σου', h('span', { className: 'teach-number' }, input, unit && h('span', {}, unit))),
      h('button', { type: 'button', className: 'primary', onclick: lock }, 'Κλείδωμα πρόβλεψης'), note);
    return box;
  }
  box.append(h('p', { className: 'teach-locked' }, `Κλειδωμένη πρόβλεψη: ${shown(state.prediction, unit)}`));
  if (state.compared) {
    const { measured } = state;
    if (!Number.isFinite(measured)) {
      box.append(h('p', { className: 'teach-result', role: 'status' }, 'Η κίνηση δεν έδειξε ακόμα την τιμή: τρέξε τη σκηνή και σύγκρινε ξανά.'));
    } else {
      const right = withinTolerance(state.prediction, measured, exercise.tolerance);
      box.append(h('p', { className: `teach-result ${right ? 'right' : 'wrong'}`, role: 'status' },
        `Μέτρηση: ${shown(measured, unit)} · ${right ? '✓ Σωστή πρόβλεψη' : '✗ Εκτός ορίων'} (${percent(exercise.tolerance)})`));
      if (exercise.explanation) box.append(markdownBlock(exercise.explanation, 'teach-explanation'));
    }
  } else {
    box.append(h('p', { className: 'teach-note' }, 'Τρέξε τη σκηνή και μετά σύγκρινε.'));
  }
  box.append(h('div', { className: 'teach-buttons' },
    h('button', { type: 'button', className: 'primary', onclick: () => ctx.compare(key, exercise) }, 'Σύγκριση'),
    h('button', { type: 'button', onclick: () => { ctx.answers.delete(key); ctx.rerender(); } }, 'Νέα πρόβλεψη')));
  return box;
}

function statementCard(material, ctx) {
  const parts = [];
  if (material.problem) parts.push(markdownBlock(material.problem, 'teach-problem-text'));
  if (material.solution) {
    const details = h('details', { className: 'teach-solution', open: ctx.mode === 'teacher' },
      h('summary', {}, 'Λύση'), markdownBlock(material.solution));
    parts.push(details);
  }
  return card('problem', material.about ? 'Σχετικά με τη σκηνή' : 'Εκφώνηση', ctx, 'problem', ...parts);
}

function exerciseCard(exercise, ctx) {
  return card('exercise', 'Άσκηση', ctx, 'exercise', markdownBlock(exercise.question || ''), prediction('exercise', exercise, ctx));
}

function resultLine(right, text) {
  return h('p', { className: `teach-result ${right ? 'right' : 'wrong'}`, role: 'status' }, `${right ? '✓' : '✗'} ${text}`);
}

function choiceQuestion(key, q, ctx) {
  const state = ctx.answers.get(key) || {};
  const name = `choice-${key}`;
  const options = (Array.isArray(q.options) ? q.options : []).map((option, i) => h('label', { className: 'teach-option' },
    h('input', { type: 'radio', name, value: String(i), checked: state.choice === i,
      onchange: () => ctx.answers.set(key, { choice: i }) }),
    h('span', {}, String(option))));
  const box = h('div', { className: 'teach-question' }, markdownBlock(q.prompt || ''), ...options,
    h('button', { type: 'button', className: 'primary', onclick: () => {
      const current = ctx.answers.get(key) || {};
      if (!Number.isInteger(current.choice)) return;
      ctx.answers.set(key, { choice: current.choice, answered: true });
      ctx.rerender();
    } }, 'Απάντηση'));
  if (state.answered) {
    const right = state.choice === q.correct;
    box.append(resultLine(right, right ? 'Σωστά.' : 'Όχι αυτό.'));
    if (q.explanation) box.append(markdownBlock(q.explanation, 'teach-explanation'));
  }
  return box;
}

function numberQuestion(key, q, ctx) {
  const state = ctx.answers.get(key) || {};
  const input = h('input', { type: 'text', inputmode: 'decimal', 'aria-label': 'Απάντηση', value: state.typed || '' });
  const answer = () => {
    const value = readNumber(input.value);
    ctx.answers.set(key, { typed: input.value, value, answered: true });
    ctx.rerender();
  };
  input.addEventListener('keydown', (event) => { if (event.key === 'Enter') answer(); });
  const box = h('div', { className: 'teach-question' }, markdownBlock(q.prompt || ''),
    h('span', { className: 'teach-number' }, input, q.unit && h('span', {}, q.unit)),
    h('button', { type: 'button', className: 'primary', onclick: answer }, 'Απάντηση'));
  if (state.answered) {
    if (!Number.isFinite(state.value)) box.append(h('p', { className: 'teach-note', role: 'status' }, 'Γράψε έναν αριθμό.'));
    else {
      const right = withinTolerance(state.value, q.answer, q.tolerance);
      box.append(resultLine(right, right ? 'Σωστά.' : 'Ξαναδές τον υπολογισμό σου.'));
      if (q.explanation) box.append(markdownBlock(q.explanation, 'teach-explanation'));
    }
  }
  return box;
}

function textQuestion(key, q, ctx) {
  const state = ctx.answers.get(key) || {};
  const area = h('textarea', { rows: 3, 'aria-label': 'Η απάντησή σου' });
  area.value = state.text || '';
  return h('div', { className: 'teach-question' }, markdownBlock(q.prompt || ''), area,
    h('button', { type: 'button', className: 'primary', onclick: () => {
      ctx.answers.set(key, { text: area.value, kept: true });
      ctx.rerender();
    } }, 'Κράτηση απάντησης'),
    state.kept && h('p', { className: 'teach-note', role: 'status' }, 'Η απάντηση κρατήθηκε.'));
}

function lessonCard(lesson, ctx) {
  const steps = lesson.steps;
  const index = Math.min(ctx.answers.get('lessonStep') || 0, Math.max(steps.length - 1, 0));
  const step = steps[index];
  const body = [];
  if (step) {
    const key = `step-${step.id || index}`;
    body.push(h('p', { className: 'teach-step-count' }, `Βήμα ${index + 1} από ${steps.length}`), markdownBlock(step.text || ''));
    const question = questionOf(step);
    if (question) {
      const [kind, q] = question;
      if (kind === 'choice') body.push(choiceQuestion(key, q, ctx));
      else if (kind === 'number') body.push(numberQuestion(key, q, ctx));
      else if (kind === 'text') body.push(textQuestion(key, q, ctx));
      else if (kind === 'measured') body.push(h('div', { className: 'teach-question' }, markdownBlock(q.question || ''), prediction(key, q, ctx)));
    }
    const go = (to) => { ctx.answers.set('lessonStep', to); ctx.rerender(); };
    body.push(h('div', { className: 'teach-buttons teach-steps' },
      h('button', { type: 'button', disabled: index === 0, onclick: () => go(index - 1) }, '‹ Προηγούμενο'),
      h('button', { type: 'button', disabled: index >= steps.length - 1, onclick: () => go(index + 1) }, 'Επόμενο ›')));
  }
  return card('lesson', lesson.title ? `Μάθημα: ${lesson.title}` : 'Μάθημα', ctx, 'lesson', ...body);
}

// Fills `container` with the cards of `material`.
export function renderCards(container, material, ctx) {
  const cards = [];
  if (ctx.mode === 'teacher') {
    cards.push(h('div', { className: 'teach-mode' }, h('span', {}, 'Λειτουργία καθηγητή'),
      h('button', { type: 'button', onclick: () => ctx.setMode('student') }, 'Όπως τη βλέπει ο μαθητής')));
  }
  if (material.problem || material.solution || ctx.mode === 'teacher') cards.push(statementCard(material, ctx));
  if (material.exercise) cards.push(exerciseCard(material.exercise, ctx));
  if (material.lesson && material.lesson.steps.length > 0) cards.push(lessonCard(material.lesson, ctx));
  container.replaceChildren(...cards);
}
