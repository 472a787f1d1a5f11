// A page of another origin inside the application's page: it tries a command
// through its own relay, and asks the parent's relay for one too.
const report = (outcome) => parent.postMessage({ fixture: 'foreign', outcome }, '*');
parent.postMessage({ tessaryShell: 'invoke', id: 'from-frame', command: 'status_bar', args: {} }, '*');
if (!document.documentElement.hasAttribute('data-tessary-shell')) {
  report('no bridge');
} else {
  window.addEventListener('message', (event) => {
    const data = event.data;
    if (event.source !== window || !data || data.tessaryShell !== 'reply') return;
    report(data.ok ? 'answered ' + JSON.stringify(data.value) : 'refused ' + data.error);
  });
  window.postMessage({ tessaryShell: 'invoke', id: 1, command: 'status_bar', args: {} }, '*');
}
