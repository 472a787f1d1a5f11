// Commands of the desktop shell, invoked from the page.
//
// Transport: the shell injects, into an isolated script world of every
// frame, a relay that owns the native message handler; the shell answers only
// the top frame of its own pages. The page and the
// relay share nothing but the DOM, so they talk with window messages:
//   page → relay  { tessaryShell: 'invoke', id, command, args }
//                 { tessaryShell: 'invoke', id, command, body, headers } for the
//                 commands whose argument is the raw bytes of a file
//   relay → page  { tessaryShell: 'reply', id, ok: true, value }
//                 { tessaryShell: 'reply', id, ok: false, error: 'message' }
// Both sides accept only messages whose source is their own window, so
// subframes can neither call commands nor forge replies. The relay marks the
// document with data-tessary-shell on <html> at document start; without it
// the page runs in a plain browser and every command reports that it is
// unavailable.

const RAW_BODY_COMMANDS = new Set(['save_file', 'mcp_write']);

// The shell reads only header values of printable ASCII. Any other text (a
// Greek file name) goes as its UTF-8 bytes percent-encoded behind the marker
// "UTF-8''", the extended form HTTP gives such parameters, and the shell
// decodes it; a value that starts with the marker itself is encoded too.
const ENCODED_MARKER = "UTF-8''";
const PLAIN_HEADER = /^[\t\x20-\x7e]*$/;
const KEPT_BYTE = /[A-Za-z0-9!#$&+.^_`|~-]/;

function headerValue(value) {
  const text = String(value);
  if (PLAIN_HEADER.test(text) && !text.toUpperCase().startsWith(ENCODED_MARKER)) return text;
  let encoded = ENCODED_MARKER;
  // TextEncoder writes a lone surrogate as U+FFFD, so every title encodes.
  for (const byte of new TextEncoder().encode(text)) {
    const char = String.fromCharCode(byte);
    encoded += KEPT_BYTE.test(char) ? char : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`;
  }
  return encoded;
}

export class ShellUnavailable extends Error {
  constructor(command) {
    super('Διαθέσιμο μόνο στην εφαρμογή για υπολογιστή.');
    this.command = command;
  }
}

let nextId = 1;
const waiting = new Map();

export function inDesktop() {
  return document.documentElement.hasAttribute('data-tessary-shell');
}

window.addEventListener('message', (event) => {
  const data = event.data;
  if (event.source !== window || !data || data.tessaryShell !== 'reply') return;
  const pending = waiting.get(data.id);
  if (!pending) return;
  waiting.delete(data.id);
  if (data.ok) pending.resolve(data.value);
  else pending.reject(new Error(String(data.error)));
});

// Invokes a command with its JSON arguments; rejects with the shell's message.
export function invoke(command, args = {}) {
  if (RAW_BODY_COMMANDS.has(command)) throw new TypeError(`${command} takes a raw body`);
  return send(command, { args });
}

// Invokes a command whose argument is a file's bytes with HTTP-style headers.
export function invokeWithBody(command, body, headers = {}) {
  if (!RAW_BODY_COMMANDS.has(command)) throw new TypeError(`${command} takes JSON arguments`);
  const sent = Object.fromEntries(Object.entries(headers).map(([name, value]) => [name, headerValue(value)]));
  return send(command, { body, headers: sent });
}

function send(command, payload) {
  if (!inDesktop()) return Promise.reject(new ShellUnavailable(command));
  const id = nextId++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    window.postMessage({ tessaryShell: 'invoke', id, command, ...payload }, '*');
  });
}
