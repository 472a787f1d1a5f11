// Stand-in Turnstile page: tries a command (the check window's pages may not
// use any), then reports a token that tells the test what happened.
const params = new URLSearchParams(location.search);
const done = (outcome) => {
  const token = `${params.get('sitekey')}|${params.get('to')}|${outcome}`;
  location.replace('/turnstile/done?token=' + encodeURIComponent(token));
};
window.addEventListener('message', (event) => {
  const data = event.data;
  if (event.source !== window || !data || data.tessaryShell !== 'reply') return;
  done(data.ok ? 'answered' : data.error);
});
if (!document.documentElement.hasAttribute('data-tessary-shell')) done('no bridge');
else window.postMessage({ tessaryShell: 'invoke', id: 1, command: 'status_bar', args: {} }, '*');
