// Keyboard shortcuts of the run controls: Space runs or pauses, → steps once,
// Shift+→ ten times, R goes back to the start. Keys typed into a field or
// pressed with Ctrl, Alt or ⌘ are left alone.
const FIELDS = new Set(['INPUT', 'SELECT', 'TEXTAREA', 'BUTTON']);

export function bindKeys(doc, { toggle, step, reset }) {
  doc.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || (event.repeat && event.key !== 'ArrowRight')) return;
    const target = event.target;
    if (target && (FIELDS.has(target.tagName) || target.isContentEditable)) return;
    if (event.key === ' ') toggle();
    else if (event.key === 'ArrowRight') step(event.shiftKey ? 10 : 1);
    else if (event.key === 'r' || event.key === 'R') reset();
    else return;
    event.preventDefault();
  });
}
