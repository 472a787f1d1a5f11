// The human check page: renders the Turnstile widget for the site key in the
// address and reports the token or an error. For "to" = "desktop" the report
// is a navigation to /turnstile/done that the shell intercepts; otherwise it
// is a message to the window that opened or embeds this page, same origin only.
(() => {
  const WIDGET_SCRIPT = 'https://challenges.cloudflare.com/turnstile/v0/api.js?render=explicit&onload=tessaryTurnstileReady';
  const params = new URLSearchParams(location.search);
  const siteKey = params.get('sitekey');
  const to = params.get('to');
  let reported = false;

  function report(kind, value) {
    if (reported) return;
    reported = true;
    if (to === 'desktop') {
      location.replace(`/turnstile/done?${kind}=${encodeURIComponent(value)}`);
      return;
    }
    const target = window.opener || (window.parent !== window ? window.parent : null);
    if (target) target.postMessage({ turnstile: { [kind]: value } }, location.origin);
  }

  if (!siteKey) {
    report('error', 'no site key');
    return;
  }

  window.tessaryTurnstileReady = () => {
    window.turnstile.render('#check', {
      sitekey: siteKey,
      size: 'flexible',
      appearance: 'interaction-only',
      callback: (token) => report('token', token),
      'error-callback': () => report('error', 'check failed'),
    });
  };
  const script = document.createElement('script');
  script.src = WIDGET_SCRIPT;
  script.async = true;
  script.onerror = () => report('error', 'check failed');
  document.head.appendChild(script);
})();
