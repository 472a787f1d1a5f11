// The page's side of the shell bridge, in the page's own script world:
//   window.__tessaryDesktop.invoke(command, args, { headers })
// answers a promise of the command's JSON value, or rejects with the shell's
// failure message (a string). A Uint8Array or ArrayBuffer as args is sent as
// the raw body that save_file and mcp_write take. The shell's relay, in a
// world of its own, carries the call and names the frame that sent it.
(() => {
  if (window.__tessaryDesktop) return;
  const waiting = new Map();
  let next = 1;
  document.addEventListener('tessary-bridge-reply', (event) => {
    if (typeof event.detail !== 'string') return;
    let reply;
    try { reply = JSON.parse(event.detail); } catch { return; }
    const call = waiting.get(reply.id);
    if (!call) return;
    waiting.delete(reply.id);
    if (reply.ok) {
      let value;
      try { value = JSON.parse(reply.text); } catch { call.reject('the shell answered no JSON'); return; }
      call.resolve(value);
    } else {
      call.reject(reply.text);
    }
  });
  function invoke(command, args = {}, options = {}) {
    return new Promise((resolve, reject) => {
      const id = next++;
      let body = null;
      if (args instanceof ArrayBuffer) body = new Uint8Array(args);
      else if (ArrayBuffer.isView(args)) body = new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
      const headers = {};
      for (const [name, value] of Object.entries((options && options.headers) || {})) {
        if (typeof value === 'string') headers[name] = value;
      }
      waiting.set(id, { resolve, reject });
      const call = JSON.stringify({ id, command: String(command), args: body ? null : args, headers });
      document.dispatchEvent(new CustomEvent('tessary-bridge-call', { detail: { call, body } }));
    });
  }
  Object.defineProperty(window, '__tessaryDesktop', {
    value: Object.freeze({ invoke }), writable: false, configurable: false, enumerable: false,
  });
})();
