// The printable report: the statement, a picture of the scene, the graphs,
// the exercise and the lesson with the answers given so far, and the
// solution, laid into the report article that only the print view shows.
// The desktop application prints through the shell; a browser opens its own
// print dialog (where the report can be saved as PDF).
import { inDesktop, invoke } from '../shell.js';
import { h } from '../teaching/dom.js';
import { markdownHtml } from '../teaching/markdown.js';
import { questionOf } from '../teaching/material.js';
import { shown } from '../teaching/grading.js';

function markdown(text) {
  const element = h('div', { className: 'markdown' });
  element.innerHTML = markdownHtml(text);
  return element;
}

const section = (title, ...content) => h('section', {}, h('h2', {}, title), ...content);

function picture(canvas, alt) {
  try {
    return h('img', { src: canvas.toDataURL('image/png'), alt });
  } catch {
    return null; // a canvas that cannot be read is left out
  }
}

function predictionLine(state, unit) {
  if (!state || !state.locked) return h('p', {}, 'Πρόβλεψη: —');
  const measured = state.compared && Number.isFinite(state.measured) ? ` · μέτρηση: ${shown(state.measured, unit)}` : '';
  return h('p', {}, `Πρόβλεψη: ${shown(state.prediction, unit)}${measured}`);
}

function answerLine(kind, q, state) {
  if (kind === 'measured') return predictionLine(state, q.unit);
  if (!state) return h('p', {}, 'Απάντηση: —');
  if (kind === 'choice' && Number.isInteger(state.choice)) return h('p', {}, `Απάντηση: ${q.options[state.choice] ?? ''}`);
  if (kind === 'number' && state.answered) return h('p', {}, `Απάντηση: ${shown(state.value, q.unit)}`);
  if (kind === 'text' && state.kept) return h('p', {}, `Απάντηση: ${state.text}`);
  return h('p', {}, 'Απάντηση: —');
}

function lessonSection(lesson, answers) {
  const steps = lesson.steps.map((step, i) => {
    const parts = [h('h3', {}, `Βήμα ${i + 1}`), markdown(step.text || '')];
    const question = questionOf(step);
    if (question) {
      const [kind, q] = question;
      parts.push(markdown(kind === 'measured' ? q.question || '' : q.prompt || ''));
      if (kind === 'choice') parts.push(h('ol', { type: 'A' }, ...(q.options || []).map((o) => h('li', {}, String(o)))));
      parts.push(answerLine(kind, q, answers.get(`step-${step.id || i}`)));
    }
    return h('div', { className: 'report-step' }, ...parts);
  });
  return section(lesson.title ? `Μάθημα: ${lesson.title}` : 'Μάθημα', ...steps);
}

// Fills `article` for the scene `title` with the material and answers of `teaching`.
export function fillReport(article, { title, canvas, graphCanvases, teaching }) {
  const { material, answers } = teaching;
  const parts = [h('h1', {}, title || 'Σκηνή')];
  if (material.problem) parts.push(section(material.about ? 'Σχετικά με τη σκηνή' : 'Εκφώνηση', markdown(material.problem)));
  parts.push(section('Σκηνή', picture(canvas, 'Η σκηνή')));
  const graphs = graphCanvases.map((c, i) => picture(c, `Γράφημα ${i + 1}`)).filter(Boolean);
  if (graphs.length > 0) parts.push(section('Γραφήματα', ...graphs));
  if (material.exercise) {
    parts.push(section('Άσκηση', markdown(material.exercise.question || ''),
      predictionLine(answers.get('exercise'), material.exercise.unit)));
  }
  if (material.lesson && material.lesson.steps.length > 0) parts.push(lessonSection(material.lesson, answers));
  if (material.solution) parts.push(section('Λύση', markdown(material.solution)));
  article.replaceChildren(...parts);
}

// Opens printing; answers the text for the status line.
export async function printReport() {
  if (inDesktop()) {
    try {
      await invoke('print_page');
      return '';
    } catch (error) {
      return error.message;
    }
  }
  window.print();
  return '';
}
