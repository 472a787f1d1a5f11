// The shell's relay, in an isolated script world of every frame. The page's
// scripts never see the message handler; they talk to the relay with window
// messages, and each call goes on with the address of the frame that made it
// and whether that frame is the top one, for the command guard.
//   page → relay  { tessaryShell: 'invoke', id, command, args }
//                 { tessaryShell: 'invoke', id, command, body, headers } (raw bytes)
//   relay → page  { tessaryShell: 'reply', id, ok: true, value }
//                 { tessaryShell: 'reply', id, ok: false, error }
// Only messages whose source is the relay's own window count, so a frame can
// neither call for its parent nor forge replies. <html data-tessary-shell>
// tells the page that it runs in the desktop shell.
(() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers.tessary;
  if (!handler) return;

  const mark = () => {
    if (!document.documentElement) return false;
    document.documentElement.setAttribute('data-tessary-shell', '');
    return true;
  };
  if (!mark()) {
    const observer = new MutationObserver(() => { if (mark()) observer.disconnect(); });
    observer.observe(document, { childList: true });
  }

  // Typed arrays reach the native side as objects of numbered members, so a
  // raw body travels as Base64.
  const base64 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
  const bytesOf = (body) => {
    if (body instanceof ArrayBuffer) return new Uint8Array(body);
    if (ArrayBuffer.isView(body)) return new Uint8Array(body.buffer, body.byteOffset, body.byteLength);
    return null;
  };
  const reply = (message) => window.postMessage({ tessaryShell: 'reply', ...message }, '*');

  window.addEventListener('message', async (event) => {
    const data = event.data;
    if (event.source !== window || !data || data.tessaryShell !== 'invoke') return;
    const { id } = data;
    // Everything that can throw (arguments JSON cannot hold, such as a BigInt
    // or a cycle) is inside the try, so that every call gets its reply.
    try {
      const raw = 'body' in data;
      const bytes = raw ? bytesOf(data.body) : null;
      const call = JSON.stringify({
        command: String(data.command),
        // A body that is not bytes goes on as JSON, which save_file also reads.
        args: raw ? (bytes ? null : data.body ?? null) : (data.args === undefined ? {} : data.args),
        headers: raw && data.headers && typeof data.headers === 'object' ? data.headers : {},
      });
      const text = await handler.postMessage({
        call,
        body64: bytes ? base64(bytes) : null,
        href: String(location.href),
        top: window === window.top,
      });
      reply({ id, ok: true, value: JSON.parse(text) });
    } catch (error) {
      const message = typeof error === 'string' ? error : (error && error.message) || String(error);
      reply({ id, ok: false, error: message });
    }
  });
})();
