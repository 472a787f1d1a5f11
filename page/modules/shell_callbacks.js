// Functions the desktop shell calls in the page by evaluating scripts. They
// are defined as soon as the page script runs; what they need from the rest
// of the page is handed in later with `connect`.
import { invoke } from './shell.js';

const JSONRPC_PARSE_ERROR = -32700;
const JSONRPC_NO_METHOD = -32601;

let handlers = null;
let openRequested = false;

export function installShellCallbacks(win) {
  // The shell calls this at start-up, usually before the page is ready: the
  // request is remembered and the page takes the files once it is.
  win.__tessaryOpenWaiting = () => {
    if (handlers) handlers.openWaiting();
    else openRequested = true;
  };

  win.__tessaryMCP = (id, body) => {
    invoke('mcp_reply', { id, body: mcpAnswer(body), missing: false }).catch((error) => {
      console.error(`mcp_reply: ${error.message}`);
    });
  };

  win.__ovDesktop = {
    updateProgress(downloaded, total) {
      if (handlers) handlers.updateProgress(downloaded, total);
    },
  };
}

// `openWaiting()` takes and opens the shell's waiting files;
// `updateProgress(downloaded, total)` shows a download.
export function connect(pageHandlers) {
  handlers = pageHandlers;
  const requested = openRequested;
  openRequested = false;
  return requested;
}

// The assistant's protocol is not spoken by this page yet: requests get a
// JSON-RPC error so that the client is not left waiting; notifications get
// no answer (null).
function mcpAnswer(body) {
  let message;
  try {
    message = JSON.parse(body);
  } catch {
    return JSON.stringify({ jsonrpc: '2.0', id: null, error: { code: JSONRPC_PARSE_ERROR, message: 'Parse error' } });
  }
  if (!message || typeof message !== 'object' || !('id' in message)) return null;
  return JSON.stringify({ jsonrpc: '2.0', id: message.id, error: { code: JSONRPC_NO_METHOD, message: 'Method not found' } });
}
