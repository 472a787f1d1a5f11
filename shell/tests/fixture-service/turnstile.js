// Stand-in Turnstile page: tries a command (the check window's pages may not
// use any), then reports a token that tells the test what happened.
const params = new URLSearchParams(location.search);
const done = (outcome) => {
  const token = `${params.get('sitekey')}|${params.get('to')}|${outcome}`;
  location.replace('/turnstile/done?token=' + encodeURIComponent(token));
};
if (!window.__tessaryDesktop) done('no bridge');
else window.__tessaryDesktop.invoke('status_bar').then(() => done('answered'), (error) => done(String(error)));
