// Functions the desktop shell calls in the page by evaluating scripts. They
// are defined as soon as the page script runs; what they need from the rest
// of the page is handed in later with `connect`.
import { invoke } from './shell.js';
import { handleMcpMessage } from './mcp.js';

let handlers = null;
let openRequested = false;

export function installShellCallbacks(win) {
  // The shell calls this at start-up, usually before the page is ready: the
  // request is remembered and the page takes the files once it is.
  win.__tessaryOpenWaiting = () => {
    if (handlers) handlers.openWaiting();
    else openRequested = true;
  };

  // Until the engine is loaded the page has no answer: the shell then tells
  // the assistant that Tessary is not ready.
  win.__tessaryMCP = (id, body) => {
    const reply = handlers && handlers.callTool
      ? { id, body: handleMcpMessage(body, handlers.callTool), missing: false }
      : { id, body: null, missing: true };
    invoke('mcp_reply', reply).catch((error) => {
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
// `updateProgress(downloaded, total)` shows a download; `callTool(name, args)`
// runs an assistant's tool and answers { ok, text }.
export function connect(pageHandlers) {
  handlers = pageHandlers;
  const requested = openRequested;
  openRequested = false;
  return requested;
}
