// Opened by open_page in a "page-N" window: leaves its address where the
// fixture in the main window can read it, which also shows that commands
// work from such a window.
import { invokeWithBody } from './shell_client.js';

invokeWithBody('mcp_write', new TextEncoder().encode(location.href),
  { 'x-kind': 'scene', 'x-path': '~/help-opened.psim' });
