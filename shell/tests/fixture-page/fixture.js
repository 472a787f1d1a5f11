// Drives the shell from inside: each check calls commands through the bridge
// and compares the answer; the harness takes a screenshot when asked. Then
// the page becomes ready for the shell's self-test script, with the outcome
// of the checks as its scene name; the script's report ends the run.
import { inDesktop, invoke, invokeWithBody } from './shell_client.js';

// The stand-in web service; the test passes its port as the "template".
const SERVICE = `http://127.0.0.1:${new URLSearchParams(location.search).get('template')}`;
const failures = [];
const log = (text, failed) => {
  const item = document.createElement('li');
  item.textContent = text;
  if (failed) item.className = 'fail';
  document.getElementById('log').append(item);
};
const expect = (name, actual, expected) => {
  const a = JSON.stringify(actual), e = JSON.stringify(expected);
  if (a !== e) failures.push(`${name}: got ${a}, expected ${e}`);
  log(`${name}: ${a}`, a !== e);
};
const outcome = (promise) => promise.then((value) => ({ value }), (error) => ({ error }));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function draw() {
  const context = document.getElementById('canvas').getContext('2d');
  context.fillStyle = '#2a6df4';
  context.beginPath();
  context.arc(300, 150, 60, 0, 2 * Math.PI);
  context.fill();
  context.fillStyle = '#222';
  context.font = '20px sans-serif';
  context.fillText('tessary://app', 230, 260);
}

// What a frame on the address reports of its own call through its relay.
function frameOutcome(src, key) {
  return new Promise((resolve) => {
    addEventListener('message', (event) => {
      if (event.data && event.data.fixture === key) resolve(event.data.outcome);
    });
    const frame = document.createElement('iframe');
    frame.src = src;
    frame.width = 200;
    frame.height = 40;
    document.body.append(frame);
    setTimeout(() => resolve('no answer'), 5000);
  });
}

async function waitForFile(path) {
  for (let i = 0; i < 200; i += 1) {
    const read = await outcome(invoke('mcp_read', { path }));
    if (!read.error) return true;
    await sleep(100);
  }
  return false;
}

async function run() {
  draw();
  expect('page knows the shell', inDesktop(), true);
  expect('page cannot see the handler', typeof window.webkit, 'undefined');
  const wasm = await outcome(WebAssembly.instantiateStreaming(fetch('empty.wasm')).then(() => 'compiled'));
  expect('wasm streams under the policy', wasm, { value: 'compiled' });
  const index = await fetch('index.html');
  expect('policy header', (index.headers.get('content-security-policy') || '').split('; ').slice(0, 2),
    ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'"]);
  const help = await fetch('help');
  expect('help served from help.html', [help.status, (await help.text()).includes('Οδηγός')], [200, true]);
  expect('missing file', (await fetch('nothing.js')).status, 404);
  expect('status_bar', await outcome(invoke('status_bar')), { value: [] });
  const cycle = {};
  cycle.self = cycle;
  const unsendable = await Promise.race([
    Promise.all([outcome(invoke('status_bar', { n: 1n })), outcome(invoke('status_bar', cycle))]),
    sleep(3000).then(() => 'no reply')]);
  expect('arguments JSON cannot hold are refused', Array.isArray(unsendable) &&
    unsendable.map((o) => typeof o.error === 'string' && o.error !== ''), [true, true]);

  const opened = await outcome(invoke('opened_files'));
  const triples = opened.value || [];
  expect('opened_files count', triples.length, 2);
  expect('opened a.PSIM', triples[0], ['a.PSIM', '{"scene":{}}\n', '']);
  expect('opened bad.psim fails', [triples[1] && triples[1][0].endsWith('bad.psim'), triples[1] && triples[1][1],
    triples[1] && triples[1][2]], [true, '', 'stream did not contain valid UTF-8']);
  expect('opened_files again', await outcome(invoke('opened_files')), { value: [] });

  let parentRelayAnswered = false;
  addEventListener('message', (event) => {
    if (event.data && event.data.tessaryShell === 'reply' && event.data.id === 'from-frame') parentRelayAnswered = true;
  });
  expect('foreign frame', await frameOutcome(`${SERVICE}/foreign.html`, 'foreign'), 'refused not allowed');
  expect('own subframe', await frameOutcome('own-frame.html', 'own-frame'), 'refused not allowed');
  await sleep(200);
  expect('parent relay ignores the frame', parentRelayAnswered, false);
  expect('turnstile_token', await outcome(invoke('turnstile_token', { siteKey: 'k 1' })),
    { value: 'k 1|desktop|not allowed' });
  expect('relative open_page', await outcome(invoke('open_page', { url: 'help' })),
    { error: 'relative URL without a base' });
  expect('relative mcp_read', await outcome(invoke('mcp_read', { path: 'x.psim' })),
    { error: 'Give an absolute path (or one starting with ~/).' });
  expect('save_file 256', await outcome(invokeWithBody('save_file', [1, 256])),
    { error: "expected the file's bytes" });
  // No settings file and no TESSARY_MCP: the endpoint is off.
  expect('mcp_settings', await outcome(invoke('mcp_settings')),
    { value: { enabled: false, error: null, listening: false, port: 8766 } });

  const text = '{"scene":"Γειά"}';
  const written = await outcome(invokeWithBody('mcp_write', new TextEncoder().encode(text),
    { 'x-kind': 'scene', 'x-title': 'A/B: test' }));
  expect('mcp_write raw body', typeof written.value === 'string' && written.value.endsWith('/Tessary Scenes/A-B- test.psim'), true);
  expect('mcp_read back', await outcome(invoke('mcp_read', { path: '~/Tessary Scenes/A-B- test.psim' })),
    { value: text });

  // A data: page at the top would count as the application's own.
  location.href = 'data:text/html,<p>elsewhere</p>';
  await sleep(500);
  expect('data: navigation refused', location.protocol, 'tessary:');

  // The web service and outside sites open in the browser, never here.
  for (const address of [`${SERVICE}/foreign.html`, 'https://www.example.org/']) {
    location.href = address;
    await sleep(700);
    expect(`stays for ${address}`, location.href.startsWith('tessary://app/index.html'), true);
  }

  await invokeWithBody('mcp_write', new TextEncoder().encode('{}'),
    { 'x-kind': 'scene', 'x-path': '~/ready.psim' });
  expect('screenshot taken', await waitForFile('~/shot.psim'), true);

  expect('open_page help', await outcome(invoke('open_page', { url: 'tessary://app/help' })), { value: null });
  expect('help window commands', await waitForFile('~/help-opened.psim') &&
    await invoke('mcp_read', { path: '~/help-opened.psim' }), 'tessary://app/help');
}

// What the self-test script reads: a scene, a time that Run advances, a
// graph canvas that Run draws on.
function becomeReady() {
  document.querySelector('.library-name').textContent =
    failures.length ? `fixture failed: ${failures.join('; ')}` : 'fixture ok';
  globalThis.tessary = { scene: { name: 'fixture' }, state: { t: 0 } };
  const run = document.getElementById('run');
  run.addEventListener('click', () => {
    const graph = document.getElementById('graph').getContext('2d');
    const started = performance.now();
    const frame = (now) => {
      globalThis.tessary.state.t = (now - started) / 1000;
      graph.fillStyle = '#2a6df4';
      graph.fillRect(0, 0, Math.min(200, globalThis.tessary.state.t * 100), 60);
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  run.disabled = false;
}

run().catch((error) => failures.push('fixture stopped: ' + String(error))).then(becomeReady);
