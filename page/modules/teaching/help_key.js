// "?" opens the user guide the way its link in the top bar does (a new tab
// in a browser, a window of its own in the desktop application). Keys typed
// into a field are left alone.
const FIELDS = new Set(['INPUT', 'SELECT', 'TEXTAREA']);

export function bindHelpKey(doc, link) {
  doc.addEventListener('keydown', (event) => {
    if (event.key !== '?' || event.ctrlKey || event.altKey || event.metaKey) return;
    const target = event.target;
    if (target && (FIELDS.has(target.tagName) || target.isContentEditable)) return;
    event.preventDefault();
    link.click();
  });
}
