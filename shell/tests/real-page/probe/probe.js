// Injected by the test build of the real page into its main window: reports
// what the page shows, in files the harness reads (written with mcp_write
// under the home folder), so that the harness can take screenshots and press
// the page's buttons with the pointer where they are on the screen.
//   ~/probe-ready.json  once a scene is loaded: status line, opened-files log,
//                       whether the status line is on top where it stands, the
//                       scene's title, and where the File menu button is
//   ~/probe-menu.json   once the File menu is open: where Save is
//   ~/probe-saved.json  once the status line changes after that: its text
//   ~/probe-report-menu.json once the File menu is open again: where the
//                       report's button is and whether it is enabled
//   ~/probe-toolbox.json once the Add menu is open: where its circle tool is
//   ~/probe-placing.json once the tool is chosen: a free point of the canvas
//   ~/probe-added.json   once the scene has one body more: the count
//   ~/probe-undone.json  once it has the first count again: the count
(() => {
  if (window !== window.top || !location.pathname.endsWith('/index.html')) return;
  let next = 1;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // Two frames and a little more: what is reported is on the screen too.
  const painted = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))
    .then(() => sleep(300));
  const write = (name, value) => {
    const id = `probe-${next++}`;
    window.postMessage({
      tessaryShell: 'invoke', id, command: 'mcp_write',
      body: new TextEncoder().encode(JSON.stringify(value)),
      headers: { 'x-kind': 'scene', 'x-path': `~/${name}` },
    }, '*');
  };
  const until = async (condition) => {
    while (!condition()) await sleep(100);
  };
  // The centre of an element on the screen (the window sits at the screen's
  // origin under a display without a window manager).
  const centre = (element) => {
    const box = element.getBoundingClientRect();
    return { x: Math.round(window.screenX + box.x + box.width / 2), y: Math.round(window.screenY + box.y + box.height / 2) };
  };
  const onTop = (element) => {
    const box = element.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return false;
    const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    return hit !== null && element.contains(hit);
  };
  const text = (id) => document.getElementById(id).textContent;

  (async () => {
    await until(() => globalThis.tessary && globalThis.tessary.scene && document.getElementById('loading').hidden);
    await painted();
    const log = document.getElementById('openLog');
    write('probe-ready.json', {
      status: text('status'),
      statusOnTop: onTop(document.getElementById('status')),
      log: log.hidden ? null : [...log.querySelectorAll('li')].map((item) => item.textContent),
      title: globalThis.tessary.scene.title || '',
      fileMenu: centre(document.getElementById('fileMenu')),
      addMenu: centre(document.getElementById('addMenu')),
      bodies: globalThis.tessary.scene.bodies.length,
    });
    const opened = (id) => document.getElementById(id).matches(':popover-open');
    await until(() => opened('filePopover') || opened('toolbox'));
    if (opened('toolbox')) return building();
    await painted();
    await painted();
    const before = text('status');
    write('probe-menu.json', { save: centre(document.getElementById('save')) });
    await until(() => text('status') !== before);
    await painted();
    write('probe-saved.json', { status: text('status') });
    await until(() => opened('filePopover'));
    await painted();
    const report = document.getElementById('report');
    write('probe-report-menu.json', { report: centre(report), enabled: !report.disabled });
  })();

  // The bench: a circle placed with the pointer, then undone with Ctrl+Z.
  async function building() {
    const count = () => globalThis.tessary.scene.bodies.length;
    const start = count();
    await painted();
    const circle = [...document.querySelectorAll('#toolbox button.tool')].find((b) => b.textContent === 'Κύκλος');
    write('probe-toolbox.json', { circle: centre(circle) });
    const canvas = document.getElementById('canvas');
    await until(() => canvas.classList.contains('placing'));
    await painted();
    const box = canvas.getBoundingClientRect();
    const [x, y] = globalThis.tessary.canvasPoint(2, 3);
    write('probe-placing.json', { point: { x: Math.round(window.screenX + box.x + x), y: Math.round(window.screenY + box.y + y) } });
    await until(() => count() === start + 1);
    await painted();
    write('probe-added.json', { bodies: count(), status: text('status') });
    await until(() => count() === start);
    await painted();
    write('probe-undone.json', { bodies: count() });
  }
})();
