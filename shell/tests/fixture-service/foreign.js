// A page of another origin inside the application's page: it tries a command.
const report = (outcome) => parent.postMessage({ fixture: 'foreign', outcome }, '*');
if (!window.__tessaryDesktop) {
  report('no bridge');
} else {
  window.__tessaryDesktop.invoke('status_bar').then(
    (value) => report('answered ' + JSON.stringify(value)),
    (error) => report('refused ' + error));
}
