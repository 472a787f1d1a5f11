// The editing keys of the bench. ⌘ on macOS is Ctrl elsewhere. Keys typed
// into a field are left to the field.
const FIELDS = new Set(['INPUT', 'SELECT', 'TEXTAREA']);

export function bindBenchKeys(doc, actions) {
  doc.addEventListener('keydown', (event) => {
    const target = event.target;
    if (target && (FIELDS.has(target.tagName) || target.isContentEditable)) return;
    const command = event.ctrlKey || event.metaKey;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    let done = true;
    if (command && key === 'z') done = event.shiftKey ? actions.redo() : actions.undo();
    else if (command && key === 'y') actions.redo();
    else if (command && key === 'a') actions.selectAll();
    else if (command && key === 'c') actions.copy();
    else if (command && key === 'v') actions.paste(event.shiftKey);
    else if (command && key === 'd') actions.duplicate();
    else if (!command && (key === 'Delete' || key === 'Backspace')) actions.remove();
    else if (!command && key === 'Escape') done = actions.cancel();
    else if (!command && key === 'Enter') done = actions.enter();
    else if (!command && key === 'ArrowLeft') done = actions.back();
    else return;
    if (done !== false || command) event.preventDefault();
  });
}
