// A page of the application's own scheme inside its page: a subframe, so its
// relay's calls are refused although its address is the application's.
const report = (outcome) => parent.postMessage({ fixture: 'own-frame', outcome }, '*');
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
