// The banner of set-up problems: bodies that start inside one another,
// rods and ropes that cannot have their length. The bodies are outlined in
// red by the overlay.
import { formatNumber } from '../format.js';

const metres = (v) => formatNumber(v, { digits: 3, unit: 'm' });

export function issueText(issue) {
  const names = (issue.names || []).map((n) => `«${n}»`).join(' και ');
  switch (issue.kind) {
    case 'overlap': return `${names}: ξεκινούν το ένα μέσα στο άλλο.`;
    case 'rod': return `Η ράβδος «${issue.joint || ''}» έχει μήκος ${metres(issue.length)} αλλά τα άκρα της απέχουν ${metres(issue.separation)}.`;
    case 'rope': return `Το σχοινί «${issue.joint || ''}» (${metres(issue.length)}) είναι πιο κοντό από την απόσταση των άκρων του (${metres(issue.separation)}).`;
    default: return '';
  }
}

export function showIssues(banner, issues) {
  const texts = issues.map(issueText).filter(Boolean);
  banner.replaceChildren(...texts.map((text) => {
    const line = document.createElement('p');
    line.textContent = text;
    return line;
  }));
  banner.hidden = texts.length === 0;
}
