// Markdown with formulas for statements, solutions, lessons and explanations:
// marked turns the text into HTML, $…$ and $$…$$ are typeset by KaTeX, and the
// result passes DOMPurify before it reaches the page. HTML typed into the
// text is shown as the text it is, never as markup.
import { Marked } from '../../markdown/marked.esm.js';
import DOMPurify from '../../markdown/purify.es.js';
import katex from '../../katex/katex.esm.js';

const escapeHtml = (text) => text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

function formula(text, displayMode) {
  return katex.renderToString(text, { displayMode, throwOnError: false, trust: false, output: 'htmlAndMathml' });
}

const blockMath = {
  name: 'blockMath',
  level: 'block',
  start: (src) => src.indexOf('$$'),
  tokenizer(src) {
    const match = /^\$\$([\s\S]+?)\$\$[ \t]*(?:\n|$)/.exec(src);
    return match ? { type: 'blockMath', raw: match[0], text: match[1].trim() } : undefined;
  },
  renderer: (token) => `<div class="formula">${formula(token.text, true)}</div>\n`,
};

const inlineMath = {
  name: 'inlineMath',
  level: 'inline',
  start: (src) => src.indexOf('$'),
  tokenizer(src) {
    const match = /^\$\$([^$]+?)\$\$/.exec(src) || /^\$([^$\n]+?)\$/.exec(src);
    if (!match) return undefined;
    return { type: 'inlineMath', raw: match[0], text: match[1].trim(), display: match[0].startsWith('$$') };
  },
  renderer: (token) => formula(token.text, token.display),
};

const marked = new Marked({
  gfm: true,
  breaks: true,
  extensions: [blockMath, inlineMath],
  renderer: { html: (token) => escapeHtml(token.text) },
});

// The sanitised HTML of `text` (an empty string for no text).
export function markdownHtml(text) {
  if (typeof text !== 'string' || text.trim() === '') return '';
  return DOMPurify.sanitize(marked.parse(text), { USE_PROFILES: { html: true, mathMl: true, svg: true } });
}

// Fills `element` with the rendered text.
export function showMarkdown(element, text) {
  element.innerHTML = markdownHtml(text);
  element.classList.add('markdown');
}
