// The document's skeleton before and after the engine loads.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession, sceneLoaded, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

// id → [label, disabled in the document]
const CONTROLS = {
  fileMenu: ['Αρχείο', false],
  newScene: ['Νέα', true],
  save: ['Αποθήκευση', true],
  report: ['Αναφορά (PDF)', true],
  share: ['Κοινοποίηση συνδέσμου', true],
  assign: ['Ανάθεση στην τάξη…', true],
  myAssignments: ['Οι αναθέσεις μου', false],
  myHandIns: ['Οι παραδόσεις μου', false],
  transfer: ['Μεταφορά σε άλλη συσκευή…', false],
  problemReport: ['Αναφορά προβλήματος…', false],
  updateCheck: ['Έλεγχος για ενημερώσεις…', false],
  libraryButton: ['Φόρτωση…', true],
  run: ['Εκκίνηση', true],
  step: ['Βήμα', true],
  stepTen: ['×10', true],
  reset: ['Αρχή', true],
  record: ['Βίντεο', true],
  undoButton: ['', true],
  redoButton: ['', true],
  addMenu: ['Προσθήκη', true],
  addGraph: ['Γράφημα', true],
  viewMenu: ['Προβολή', true],
  runsMenu: ['Εκτελέσεις', true],
  layoutToggle: ['Διάταξη', false],
  settings: ['Ρυθμίσεις', true],
};

const SPEEDS = [['10', '10×'], ['5', '5×'], ['3', '3×'], ['2', '2×'], ['1.5', '1,5×'], ['1', '1×'],
  ['0.5', '½×'], ['0.25', '¼×'], ['0.1', '1/10×'], ['0.01', '1/100×'], ['0.001', '1/1000×']];

test('the document shows its loading state until the engine is there', { timeout: TEST_TIMEOUT }, async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const { page, errors } = await session.open({
    before: (p) => p.route(/physics\.[0-9a-f]{10}\.wasm$/, async (route) => { await held; await route.continue(); }),
  });
  await page.waitForSelector('#canvas');
  assert.equal(await page.textContent('#loading'), 'Φόρτωση μηχανής φυσικής…');
  assert.equal(await page.isVisible('#loading'), true);
  const controls = await page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
    const element = document.getElementById(id);
    return [id, element && [element.textContent.trim(), element.disabled]];
  })), Object.keys(CONTROLS));
  assert.deepEqual(controls, CONTROLS);
  const speeds = await page.$$eval('#speed option', (options) => options.map((o) => [o.value, o.textContent]));
  assert.deepEqual(speeds, SPEEDS);
  assert.equal(await page.inputValue('#speed'), '1');
  assert.deepEqual(await page.$$eval('[data-teach]', (b) => b.map((e) => [e.dataset.teach, e.textContent])), [
    ['problem', 'Εκφώνηση και λύση…'], ['exercise', 'Άσκηση…'], ['lesson', 'Μάθημα…'], ['checks', 'Έλεγχοι λύσης…']]);
  assert.deepEqual(await page.$$eval('#mobileTabs button', (b) => b.map((e) => [e.dataset.mobileTab, e.textContent, e.getAttribute('aria-pressed')])), [
    ['scene', 'Σκηνή', 'true'], ['cards', 'Άσκηση', 'false'], ['graphs', 'Γραφήματα', 'false']]);
  assert.deepEqual(await page.$$eval('#t, #ek, #ep, #et', (e) => e.map((x) => x.textContent)), ['0,000 s', '–', '–', '–']);
  assert.equal(await page.getAttribute('#file', 'accept'), '.psim');
  assert.equal(await page.getAttribute('html', 'lang'), 'el');
  for (const id of ['template', 'reportShared', 'newStart', 'replay', 'replayFold', 'setupIssues', 'inspector', 'frameNote', 'eduHome']) {
    assert.equal(await page.$eval(`#${id}`, (e) => e.hidden), true, `${id} starts hidden`);
  }
  release();
  await sceneLoaded(page);
  assert.equal(await page.isVisible('#loading'), false);
  assert.deepEqual(errors, [], 'no script errors and nothing refused by the content security policy');
});

test('once the first scene is open, tessary.scene is set and Run is enabled', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  assert.equal(typeof (await page.evaluate(() => tessary.scene)), 'object');
  assert.equal(await page.evaluate(() => tessary.state.t), 0);
  assert.equal(await page.isDisabled('#newScene'), false);
  assert.equal(await page.isDisabled('#save'), false);
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 });
  assert.deepEqual(errors, []);
});

// Every id of the skeleton, in the order the document must hold them.
const SKELETON_ORDER = ['fileMenu', 'filePopover', 'newScene', 'file', 'save', 'report', 'share', 'assign',
  'myAssignments', 'myHandIns', 'transfer', 'reportShared', 'problemReport', 'desktopAppLink', 'updateCheck',
  'libraryButton', 'libraryPopover', 'template', 'run', 'runLabel', 'step', 'stepTen', 'reset', 'speed', 'record',
  'undoButton', 'redoButton', 'addMenu', 'toolbox', 'addGraph', 'viewMenu', 'viewOptions', 'runsMenu', 'runsPopover',
  'layoutToggle', 'layoutPopover', 'helpButton', 'settings', 'settingsPopover', 'eduHome', 'canvas', 'loading',
  'replayStrip', 'newStart', 'replay', 'timeline', 'timelineTime', 'replayFold', 'instruments', 'setupIssues',
  'status', 'title', 'frameNote', 't', 'ek', 'ep', 'et', 'cards', 'inspector', 'sceneCards', 'graphs',
  'splitHandle', 'mobileTabs', 'sweepDialog', 'shareDialog', 'reportPage', 'logo'];

test('the skeleton holds its ids in document order, with the handle between stage and rail on screen', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open();
  await page.waitForSelector('#canvas');
  const order = await page.evaluate((ids) => [...document.querySelectorAll('[id]')]
    .map((element) => element.id).filter((id) => ids.includes(id)), SKELETON_ORDER);
  assert.deepEqual(order, SKELETON_ORDER);
  const [stage, handle, rail] = await page.evaluate(() => ['.stage', '#splitHandle', '.rail']
    .map((selector) => document.querySelector(selector).getBoundingClientRect().left));
  assert.ok(stage < handle && handle < rail, `stage ${stage}, handle ${handle}, rail ${rail}`);
});

test('an engine that does not load is named in the loading pill and nothing can run', { timeout: TEST_TIMEOUT }, async () => {
  const { page } = await session.open({
    before: (p) => p.route(/physics\.[0-9a-f]{10}\.wasm$/, (route) => route.fulfill({ status: 404, body: '' })),
  });
  await page.waitForFunction(() => document.getElementById('loading').textContent !== 'Φόρτωση μηχανής φυσικής…');
  assert.match(await page.textContent('#loading'), /^Η μηχανή φυσικής δεν φορτώθηκε: physics\.[0-9a-f]{10}\.wasm: 404/);
  assert.equal(await page.isVisible('#loading'), true);
  assert.equal(await page.isDisabled('#run'), true);
  assert.equal(await page.evaluate(() => tessary.scene), null);
});
