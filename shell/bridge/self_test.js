// The self-test run's script, evaluated in the main window's page three
// seconds after start-up: it waits for the page, runs the scene for two
// seconds and reports through self_test_report.
(async () => {
  const report = {};
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const graphCanvases = () => Array.from(document.querySelectorAll('.graph-card canvas'));
  // Pixels whose alpha is not zero, read from a 2D copy so that a canvas of
  // any context type can be counted.
  const ink = (canvas) => {
    if (!canvas.width || !canvas.height) return 0;
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    let count = 0;
    for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) count += 1;
    return count;
  };
  const title = (text) => {
    const start = text.indexOf('<title>');
    if (start < 0) return undefined;
    const rest = text.slice(start + '<title>'.length);
    const end = rest.indexOf('<');
    return end < 0 ? rest : rest.slice(0, end);
  };
  try {
    for (let check = 0; check < 150; check += 1) {
      const run = document.getElementById('run');
      if (globalThis.tessary && globalThis.tessary.scene && run && !run.disabled) break;
      await sleep(100);
    }
    report.href = location.href;
    report.serviceWorker = Boolean(navigator.serviceWorker && navigator.serviceWorker.controller);
    const name = document.querySelector('.library-name');
    report.scene = name ? name.textContent.trim() : undefined;
    report.startTime = globalThis.tessary && globalThis.tessary.state ? globalThis.tessary.state.t : undefined;
    report.inkBefore = graphCanvases().map(ink);
    document.getElementById('run').click();
    await sleep(2000);
    report.timeAfterRun = globalThis.tessary.state.t;
    report.graphs = graphCanvases().length;
    report.inkAfter = graphCanvases().map(ink);
    report.pages = {};
    for (const [key, path] of [['help', 'help'], ['guide', 'guide'], ['helpEn', 'help-en']]) {
      report.pages[key] = title(await (await fetch(path)).text());
    }
    try {
      report.api = `HTTP ${(await fetch('/api/config')).status}`;
    } catch (error) {
      report.api = error.message;
    }
  } catch (error) {
    report.error = String(error);
  }
  window.postMessage({
    tessaryShell: 'invoke', id: 'self-test-report', command: 'self_test_report',
    args: { report: JSON.stringify(report) },
  }, '*');
})();
