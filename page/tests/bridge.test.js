// The page's side of the shell bridge, against a stand-in for the shell's
// relay: commands go out as window messages, replies come back the same way,
// and the functions the shell calls are in place.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const pyramid = fs.readFileSync(path.join(root, 'content/scenes/box-pyramid.psim'), 'utf8');

// Runs in the page before its scripts: marks the document as the shell's and
// answers commands from `window.__relay.answers` (command → value, or a
// function of the request); unanswered commands wait in `__relay.held`.
function relay() {
  const mark = () => document.documentElement.setAttribute('data-tessary-shell', '');
  if (document.documentElement) mark();
  else new MutationObserver((_, observer) => { if (document.documentElement) { mark(); observer.disconnect(); } })
    .observe(document, { childList: true });
  const state = { requests: [], held: [], answers: {} };
  window.__relay = state;
  state.reply = (id, value) => window.postMessage({ tessaryShell: 'reply', id, ok: true, value }, '*');
  window.addEventListener('message', (event) => {
    const data = event.data;
    if (event.source !== window || !data || data.tessaryShell !== 'invoke') return;
    state.requests.push(data);
    if (!(data.command in state.answers)) {
      state.held.push(data);
      return;
    }
    const answer = state.answers[data.command];
    if (answer && answer.error) window.postMessage({ tessaryShell: 'reply', id: data.id, ok: false, error: answer.error }, '*');
    else state.reply(data.id, answer);
  });
}

const openWithRelay = (answers, query = '') => session.open({
  query,
  before: async (page) => {
    await page.addInitScript(relay);
    await page.addInitScript((a) => { window.__relay.answers = a; }, answers);
  },
});

test('in a plain browser shell commands report that they are unavailable', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open();
  await sceneLoaded(page);
  await page.click('#fileMenu');
  await page.click('#updateCheck');
  assert.equal(await page.textContent('#status'), 'Διαθέσιμο μόνο στην εφαρμογή για υπολογιστή.');
});

test('at start the page takes the waiting files and reports those that could not be read', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await openWithRelay({
    opened_files: [['pyramid.psim', pyramid, ''], ['broken.psim', '', 'stream did not contain valid UTF-8']],
  });
  await sceneLoaded(page);
  const commands = await page.evaluate(() => window.__relay.requests.map((r) => [r.command, r.args]));
  assert.deepEqual(commands[0], ['opened_files', {}]);
  assert.equal(await page.textContent('#status'), 'broken.psim: stream did not contain valid UTF-8');
  assert.equal(await page.evaluate(() => tessary.scene.title), 'Πυραμίδα 100 κιβωτίων');
});

test('__tessaryOpenWaiting opens files that arrive later', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await openWithRelay({ opened_files: [] });
  await sceneLoaded(page);
  const first = await page.evaluate(() => tessary.scene);
  await page.evaluate((text) => {
    window.__relay.answers.opened_files = [['pyramid.psim', text, '']];
    window.__tessaryOpenWaiting();
  }, pyramid);
  await page.waitForFunction((old) => JSON.stringify(tessary.scene) !== old || window.__relay.requests.length > 1,
    JSON.stringify(first));
  assert.equal(await page.evaluate(() => window.__relay.requests.filter((r) => r.command === 'opened_files').length), 2);
  await page.waitForFunction(() => tessary.scene.title === 'Πυραμίδα 100 κιβωτίων', null, { timeout: 5000 });
});

test('a reply posted by a subframe is not taken for the shell\'s', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await openWithRelay({});
  await page.waitForFunction(() => window.__relay.held.some((r) => r.command === 'opened_files'));
  const id = await page.evaluate(() => window.__relay.held[0].id);
  await page.evaluate(() => new Promise((resolve) => {
    const frame = document.createElement('iframe');
    frame.name = 'other';
    frame.src = 'favicon.svg';
    frame.onload = resolve;
    document.body.appendChild(frame);
  }));
  await page.frame({ name: 'other' }).evaluate((pending) => {
    parent.postMessage({ tessaryShell: 'reply', id: pending, ok: true, value: [['forged.psim', '', 'forged']] }, '*');
  }, id);
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => tessary.scene), null, 'the page still waits for the shell\'s answer');
  await page.evaluate((pending) => window.__relay.reply(pending, []), id);
  await sceneLoaded(page);
  assert.equal(await page.textContent('#status'), '');
});

test('Save hands the scene file to save_file, keeping the page\'s own members', { timeout: TEST_TIMEOUT }, async () => {
  const ball = JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8'));
  ball.graphs = [{ id: 'G1', kept: 'as it was' }];
  const { page } = await openWithRelay({ opened_files: [['ball.psim', JSON.stringify(ball), '']], save_file: true });
  await sceneLoaded(page);
  await page.click('#fileMenu');
  await page.click('#save');
  await page.waitForFunction(() => window.__relay.requests.some((r) => r.command === 'save_file'));
  const saved = await page.evaluate(() => {
    const request = window.__relay.requests.find((r) => r.command === 'save_file');
    return { headers: request.headers, text: new TextDecoder().decode(request.body), args: request.args };
  });
  assert.equal(saved.args, undefined);
  assert.match(saved.headers['x-file-name'], /\.psim$/);
  const document = JSON.parse(saved.text);
  assert.equal(document.scene.metadata.title, 'Ελεύθερη πτώση');
  assert.deepEqual([document.graphs, document.cards, document.detailPanels], [ball.graphs, [], []]);
  assert.equal(await page.textContent('#status'), 'Αποθηκεύτηκε.');
});

// What the shell reads from a header value: the marked form percent-decoded.
function headerText(value) {
  return value.startsWith("UTF-8''") ? decodeURIComponent(value.slice("UTF-8''".length)) : value;
}

test('Save proposes the title as the file name, in a form the shell reads, with characters no file name holds replaced', { timeout: TEST_TIMEOUT }, async () => {
  const ball = JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/falling-ball.psim'), 'utf8'));
  const cases = [
    ['Ελεύθερη πτώση', 'Ελεύθερη πτώση.psim'],
    ['Café crème', 'Café crème.psim'],
    ['Rocket 🚀', 'Rocket 🚀.psim'],
    ['Plain name', 'Plain name.psim'],
    ['A/B\u0000C\u0007D\u0085E', 'A-B-C-D-E.psim'],
    ['', 'Σκηνή.psim'],
    ["UTF-8''%41", "UTF-8''%41.psim"],
    ['   ', 'Σκηνή.psim'],
  ];
  const { page } = await openWithRelay({ opened_files: [], save_file: true });
  await sceneLoaded(page);
  for (const [title, expected] of cases) {
    ball.scene.metadata.title = title;
    await page.evaluate((text) => {
      window.__previous = tessary.scene;
      window.__relay.answers.opened_files = [['ball.psim', text, '']];
      window.__tessaryOpenWaiting();
    }, JSON.stringify(ball));
    await page.waitForFunction(() => tessary.scene !== window.__previous, null, { timeout: 5000 });
    const saves = await page.evaluate(() => window.__relay.requests.filter((r) => r.command === 'save_file').length);
    await page.click('#fileMenu');
    await page.click('#save');
    await page.waitForFunction((n) => window.__relay.requests.filter((r) => r.command === 'save_file').length > n, saves);
    const sent = await page.evaluate(() => window.__relay.requests.filter((r) => r.command === 'save_file').pop().headers['x-file-name']);
    assert.match(sent, /^[\x20-\x7e]*$/, `${JSON.stringify(title)} travels as printable ASCII`);
    assert.equal(headerText(sent), expected, JSON.stringify(title));
  }
});

test('a file that fails to open at start stays on the status line and in the log after the fallback scene, until the user acts', { timeout: TEST_TIMEOUT }, async () => {
  const failure = 'broken.psim: stream did not contain valid UTF-8';
  const { page } = await openWithRelay({ opened_files: [['broken.psim', '', 'stream did not contain valid UTF-8']] });
  await sceneLoaded(page);
  assert.equal(await page.evaluate(() => tessary.scene.title), 'Ελεύθερη πτώση');
  await page.waitForTimeout(300);
  assert.equal(await page.textContent('#status'), failure);
  assert.deepEqual(await page.locator('#openLog li').allTextContents(), [failure]);
  assert.ok(await page.isVisible('#openLog'));
  await page.keyboard.press('Shift');
  assert.equal(await page.textContent('#status'), '', 'a key press is the user acting');
  assert.ok(await page.isVisible('#openLog'), 'the log stays until it is closed');
  await page.click('#openLog button');
  assert.ok(await page.isHidden('#openLog'));
});

test('when several files fail, each is listed, and an opened one does not erase them', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await openWithRelay({
    opened_files: [['broken.psim', '', 'stream did not contain valid UTF-8'], ['pyramid.psim', pyramid, ''], ['words.psim', 'not a scene', '']],
  });
  await sceneLoaded(page);
  assert.equal(await page.evaluate(() => tessary.scene.title), 'Πυραμίδα 100 κιβωτίων');
  assert.equal(await page.textContent('#status'), 'Δεν άνοιξαν 2 αρχεία.');
  const log = await page.locator('#openLog li').allTextContents();
  assert.equal(log.length, 2);
  assert.equal(log[0], 'broken.psim: stream did not contain valid UTF-8');
  assert.match(log[1], /^words\.psim: \S/);
  await page.mouse.click(5, 400); // anywhere on the page
  assert.equal(await page.textContent('#status'), '');
});

test('__tessaryMCP answers through mcp_reply with the same id, running tools in the engine', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await openWithRelay({ opened_files: [], mcp_reply: null });
  await sceneLoaded(page);
  await page.evaluate(() => {
    window.__tessaryMCP(7, '{"jsonrpc":"2.0","id":3,"method":"tools/list"}');
    window.__tessaryMCP(8, '{"jsonrpc":"2.0","method":"notifications/initialized"}');
    window.__tessaryMCP(9, 'not json');
    window.__tessaryMCP(10, '{"jsonrpc":"2.0","id":"d","method":"tools/call","params":{"name":"describe_scene"}}');
    window.__tessaryMCP(11, '{"jsonrpc":"2.0","id":"s","method":"tools/call","params":{"name":"simulate","arguments":{"seconds":0}}}');
  });
  await page.waitForFunction(() => window.__relay.requests.filter((r) => r.command === 'mcp_reply').length === 5);
  const replies = await page.evaluate(() => window.__relay.requests.filter((r) => r.command === 'mcp_reply').map((r) => r.args));
  assert.deepEqual(replies.map((r) => [r.id, r.missing]), [[7, false], [8, false], [9, false], [10, false], [11, false]]);
  assert.equal(JSON.parse(replies[0].body).id, 3);
  assert.ok(JSON.parse(replies[0].body).result.tools.some((tool) => tool.name === 'describe_scene'));
  assert.equal(replies[1].body, null);
  assert.equal(JSON.parse(replies[2].body).error.code, -32700);
  const described = JSON.parse(replies[3].body).result;
  assert.equal(described.isError, false);
  assert.match(described.content[0].text, /^Scene "Ελεύθερη πτώση": gravity \(0\.0, -9\.81\) m\/s², t = 0 s\.\n/);
  assert.match(described.content[0].text, /\nBodies:\n- Ground, box /);
  assert.deepEqual(JSON.parse(replies[4].body).result, { content: [{ type: 'text', text: 'seconds must be between 0 and 600.' }], isError: true });
  // Reading tools leave the page's scene and clock as they were.
  assert.equal(await page.textContent('#status'), '');
});

test('a failing command shows the shell\'s message', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await openWithRelay({ opened_files: [], update_check: { error: 'the feed could not be read' } });
  await sceneLoaded(page);
  await page.click('#fileMenu');
  await page.click('#updateCheck');
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  assert.equal(await page.textContent('#status'), 'the feed could not be read');
  const request = await page.evaluate(() => window.__relay.requests.find((r) => r.command === 'update_check').args);
  assert.deepEqual(request, { auto: false });
});
