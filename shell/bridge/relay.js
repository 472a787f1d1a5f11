// The shell's relay, in an isolated script world of every frame: the page's
// scripts never see the message handler, and every call carries the address
// of the frame that made it and whether that frame is the top one.
(() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers.tessary;
  if (!handler) return;
  const base64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
  document.addEventListener('tessary-bridge-call', async (event) => {
    const detail = event.detail;
    if (!detail || typeof detail.call !== 'string') return;
    let id = null;
    try { id = JSON.parse(detail.call).id; } catch { return; }
    let reply;
    try {
      const text = await handler.postMessage({
        call: detail.call,
        body64: detail.body instanceof Uint8Array ? base64(detail.body) : null,
        href: String(location.href),
        top: window === window.top,
      });
      reply = { id, ok: true, text: String(text) };
    } catch (error) {
      const message = typeof error === 'string' ? error : (error && error.message) || String(error);
      reply = { id, ok: false, text: message };
    }
    document.dispatchEvent(new CustomEvent('tessary-bridge-reply', { detail: JSON.stringify(reply) }));
  });
})();
