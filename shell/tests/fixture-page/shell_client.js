// The page's side of the shell's window-message protocol (see the relay),
// as small as the fixture needs: rejects with the shell's message string.
let next = 1;
const waiting = new Map();
window.addEventListener('message', (event) => {
  const data = event.data;
  if (event.source !== window || !data || data.tessaryShell !== 'reply') return;
  const call = waiting.get(data.id);
  if (!call) return;
  waiting.delete(data.id);
  if (data.ok) call.resolve(data.value);
  else call.reject(data.error);
});

const send = (message) => new Promise((resolve, reject) => {
  const id = next++;
  waiting.set(id, { resolve, reject });
  window.postMessage({ tessaryShell: 'invoke', id, ...message }, '*');
});

export const inDesktop = () => document.documentElement.hasAttribute('data-tessary-shell');
export const invoke = (command, args = {}) => send({ command, args });
export const invokeWithBody = (command, body, headers = {}) => send({ command, body, headers });
