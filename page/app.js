// The page script: loads the engine and the translations, opens the first
// scene, enables the controls and draws the scene every animation frame.
import { loadEngine, EngineFailure } from './modules/engine.js';
import { inDesktop, invoke } from './modules/shell.js';
import { installShellCallbacks, connect } from './modules/shell_callbacks.js';
import { View } from './modules/view.js';
import { Renderer } from './modules/draw.js';
import { Readings } from './modules/readings.js';
import { Playback } from './modules/playback.js';
import { SETTINGS } from './modules/settings.js';
import { bindKeys } from './modules/keys.js';
import { Sound, toneRequest } from './modules/sound.js';
import { caseOf } from './modules/domain_values.js';
import { Teaching } from './modules/teaching/teaching.js';
import { bindHelpKey } from './modules/teaching/help_key.js';
import { VideoRecorder, videoType } from './modules/media/video.js';
import { fillReport, printReport } from './modules/media/report.js';
import { saveBytes } from './modules/media/save_file.js';
import { Workspace } from './modules/layout/workspace.js';
import { createBench } from './modules/bench/index.js';

installShellCallbacks(window);

const $ = (id) => document.getElementById(id);
const SCENE_NAME = /^[A-Za-z0-9_-]{1,80}$/;
const RUN_LABEL = 'Εκκίνηση';
const PAUSE_LABEL = 'Παύση';
// The members of a scene file that belong to the page, not the engine.
const PAGE_MEMBERS = ['graphs', 'cards', 'detailPanels'];
// The name a scene without a title is saved under.
const DEFAULT_FILE_NAME = 'Σκηνή';

// What the self-test run and the tests read: the loaded scene, the time and
// what the sound plays, and the liquid particles drawn.
const tessary = { scene: null, state: { t: 0 }, fps: 0, engineMs: 0, sound: { on: false, tone: null, clicks: 0 },
  particles: 0 };
globalThis.tessary = tessary;
// Where a world point is on the canvas, in CSS pixels (tests and benchmarks act there).
tessary.canvasPoint = (x, y) => view.toCanvas(x, y);

const page = {
  engine: null,
  playback: null,
  description: null,
  state: noState(),
  startState: noState(),
  sceneText: null, // the document of the current scene, to rebuild a failed engine
  runnable: false,
  translations: {},
  members: pageMembers(''),
  recovering: false,
};

// The state vector before there is one: time 0, every value missing.
function noState() {
  const state = new Float64Array(6).fill(NaN);
  state[0] = 0;
  return state;
}

const view = new View();
const renderer = new Renderer($('canvas'), view);
const readings = new Readings(document);
const sound = new Sound();
// Graph cards, meters and controls, the Runs and Layout menus.
const workspace = new Workspace({
  engine: () => page.engine,
  description: () => page.description,
  time: () => tessary.state.t,
  running: () => Boolean(page.playback && page.playback.running),
  records: () => page.members.graphs,
  say: (text) => say(text),
  rebuilt: (description) => description && install({ status: 0, description }),
  act: (action) => {
    if (action === 'Run / Pause') page.playback.toggle();
    else if (action === 'Back to Start') backToStart();
    else if (action === 'Step') step(1);
  },
});

// Teaching material, video and report.
const teachDialog = Object.assign(document.createElement('dialog'), { id: 'teachDialog', className: 'teach-dialog' });
document.body.append(teachDialog);
const teaching = new Teaching({
  container: $('sceneCards'),
  dialog: teachDialog,
  engine: () => page.engine,
  install: (result) => install(result),
  translate: (text) => page.translations[text],
});
const video = new VideoRecorder(document.querySelector('.workspace'), () => (sound.on ? sound.tap() : null));

async function toggleVideo() {
  if (!video.recording) {
    try {
      video.start();
      $('record').setAttribute('aria-pressed', 'true');
      say('Εγγραφή βίντεο… Πάτησε ξανά «Βίντεο» για αποθήκευση.');
    } catch (error) {
      say(error.message);
    }
    return;
  }
  $('record').setAttribute('aria-pressed', 'false');
  const { bytes, type, extension } = await video.stop();
  say(await saveBytes(bytes, sceneFileName(extension), type));
}

async function report() {
  renderer.draw(page.description, page.state, currentLabFrame());
  fillReport($('reportPage'), {
    title: page.description && page.description.title,
    canvas: $('canvas'),
    graphCanvases: [...document.querySelectorAll('#graphs canvas')],
    teaching,
  });
  say(await printReport());
}

function bindTeachingAndMedia() {
  for (const button of document.querySelectorAll('[data-teach]')) {
    button.addEventListener('click', () => teaching.edit(button.dataset.teach));
  }
  $('record').addEventListener('click', toggleVideo);
  $('report').addEventListener('click', report);
  if (!videoType()) $('record').dataset.reason = 'Αυτό το πρόγραμμα περιήγησης δεν γράφει βίντεο.';
  bindHelpKey(document, $('helpButton'));
}
let bench = null; // the editing bench, once the engine is there

// Every new state vector goes through here, so that tessary.state.t is current at once.
function setState(state) {
  page.state = state;
  tessary.state.t = Number.isFinite(state[0]) ? state[0] : 0;
  tessary.state.vector = state; // time, energies, counts, then x, y, angle, vx, vy, ω of each body
}

// Failures to open a file stay on the status line until the user acts (a
// press of the pointer or a key), even when a scene installs after them, as
// the fallback scene does at start; until then an empty text shows them.
let keptNotices = [];

function say(text) {
  $('status').textContent = text || keptNotices.join(' · ');
}

function keepNotice(text) {
  keptNotices.push(text);
  say('');
}

function dropNotices() {
  if (keptNotices.length === 0) return;
  keptNotices = [];
  say('');
}

// Every file that failed to open, listed until the user closes the list.
function reportOpenFailures(failures) {
  if (failures.length === 0) return;
  const list = $('openLog').querySelector('ul');
  for (const failure of failures) {
    const item = document.createElement('li');
    item.textContent = failure;
    list.append(item);
  }
  $('openLog').hidden = false;
  keepNotice(failures.length === 1 ? failures[0] : `Δεν άνοιξαν ${failures.length} αρχεία.`);
}

function meta(name) {
  const element = document.querySelector(`meta[name="${name}"]`);
  return element ? element.content : '';
}

async function loadTranslations() {
  const response = await fetch(meta('tessary-translations'));
  if (!response.ok) throw new Error(`${response.url}: ${response.status}`);
  return response.json();
}

// Installs the answer of a scene-applying call; false when nothing was
// applied. An edit keeps the view where the user has it.
function install(result, { keepView = false } = {}) {
  if (result.status !== 0) {
    say(result.message);
    if (result.status === 3) { // stored, but there is no world to run or draw
      page.runnable = false;
      page.playback.setRunning(false);
      page.description = null;
      page.sceneText = page.engine.sceneJson();
      setState(noState());
      teaching.show(page.sceneText);
      updateControls();
    }
    return false;
  }
  page.description = result.description;
  page.sceneText = page.engine.sceneJson();
  page.runnable = page.engine.has('lab_step') && page.engine.has('lab_state');
  setState(page.engine.has('lab_state') ? page.engine.state() : noState());
  page.startState = page.state;
  page.playback.setRunning(false);
  if (!keepView) {
    renderer.fit();
    view.frame(page.description, page.startState);
  }
  const title = page.description.title || '';
  readings.setTitle(title);
  document.querySelector('#libraryButton .library-name').textContent = title;
  tessary.scene = page.description;
  teaching.show(page.sceneText);
  say('');
  updateControls();
  workspace.installed();
  if (bench) bench.installed();
  return true;
}

function pageMembers(text) {
  let document = null;
  try {
    document = JSON.parse(text);
  } catch {
    // the engine reports what is wrong with the text
  }
  const members = {};
  for (const name of PAGE_MEMBERS) {
    const value = document && typeof document === 'object' ? document[name] : undefined;
    members[name] = Array.isArray(value) ? value : [];
  }
  return members;
}

// Opens a scene document: '' when the engine took it, else the engine's
// message. A scene without a world (status 3) is taken: it stays, to be
// mended, with the engine's message on the status line.
function openText(text) {
  const result = page.engine.openScene(text);
  if (!install(result) && result.status !== 3) return result.message || 'Η σκηνή δεν άνοιξε.';
  page.members = pageMembers(text);
  workspace.opened();
  if (bench) bench.opened();
  return '';
}

// The scene file: the engine's scene with the page's own members kept from the opened file.
function sceneDocument() {
  const members = PAGE_MEMBERS.map((name) => `,${JSON.stringify(name)}:${JSON.stringify(page.members[name])}`);
  return `{"scene":${page.engine.sceneJson()}${members.join('')}}`;
}

// Scenes the page ships, by name: the one the address names, else the default.
async function openNamedScene(name) {
  if (!SCENE_NAME.test(name)) {
    say(`Άγνωστη σκηνή «${name}».`);
    return false;
  }
  const response = await fetch(`scenes/${name}.psim`);
  if (!response.ok) {
    say(`Άγνωστη σκηνή «${name}».`);
    return false;
  }
  return openText(await response.text()) === '';
}

// Takes the files the shell holds for the page and opens them in order;
// every one that fails is reported.
async function openWaiting() {
  let files;
  try {
    files = await invoke('opened_files');
  } catch (error) {
    say(error.message);
    return false;
  }
  const failures = [];
  let opened = false;
  for (const [name, text, error] of Array.isArray(files) ? files : []) {
    const failure = error || openText(text);
    if (failure) failures.push(`${name}: ${failure}`);
    else opened = true;
  }
  reportOpenFailures(failures);
  return opened;
}

function updateControls() {
  const running = page.playback.running;
  $('run').disabled = !page.runnable;
  $('runLabel').textContent = running ? PAUSE_LABEL : RUN_LABEL;
  $('run').setAttribute('aria-pressed', String(running));
  for (const id of ['step', 'stepTen', 'reset']) $(id).disabled = !page.runnable;
  $('newScene').disabled = !page.engine;
  $('save').disabled = !page.sceneText;
  $('report').disabled = !page.description;
  $('record').disabled = !page.description || !videoType();
  workspace.updateControls(Boolean(page.description));
}

// The lab frame of the state shown, read again only when the state changes
// and only for scenes with domain objects.
const labFrame = { state: null, frame: null };
const LAB_LISTS = ['circuit', 'gases', 'waves'];
function hasDomainObjects(lab) {
  if (!lab) return false;
  if (LAB_LISTS.some((name) => Array.isArray(lab[name]) && lab[name].length > 0)) return true;
  return Boolean(lab.optics && Array.isArray(lab.optics.elements) && lab.optics.elements.length > 0);
}
function currentLabFrame() {
  const lab = page.description && page.description.lab;
  if (!hasDomainObjects(lab)) return null;
  if (labFrame.state !== page.state) {
    labFrame.state = page.state;
    labFrame.frame = page.engine ? page.engine.frame() : null;
    if (labFrame.frame) labFrame.frame.tankFields = tankFields(lab);
  }
  return labFrame.frame;
}

// The liquid's particles of the state shown, read again only when the state changes.
const liquidFrame = { state: null, liquid: null };
function currentLiquid() {
  const lab = page.description && page.description.lab;
  if (!lab || !Array.isArray(lab.liquids) || lab.liquids.length === 0 || !page.engine) return null;
  if (liquidFrame.state !== page.state) {
    liquidFrame.state = page.state;
    liquidFrame.liquid = page.engine.liquid();
  }
  return liquidFrame.liquid;
}

// The fields of the ripple tanks, by wave index, as lab_tank gives them.
function tankFields(lab) {
  const waves = Array.isArray(lab.waves) ? lab.waves : [];
  return waves.map((wave, i) => (caseOf(wave && wave.kind)[0] === 'tank' ? page.engine.tank(i) : null));
}

// While the scene runs with the sound on, each frame plays what the engine queued.
function playSounds() {
  const lab = page.description && page.description.lab;
  if (sound.on && page.runnable && page.playback.running && page.engine) {
    sound.play(page.engine.sounds(...toneRequest(lab)));
  } else {
    sound.silence();
  }
  Object.assign(tessary.sound, { on: sound.on, tone: sound.pitch, clicks: sound.clicksPlayed });
}

function toggleSound() {
  const wasOn = sound.on;
  sound.setOn(!wasOn);
  // Clicks queued while the sound was off are not played late.
  if (sound.on && !wasOn && page.engine) page.engine.sounds(0, 0, 0);
  $('sound').setAttribute('aria-pressed', String(sound.on));
}

function drawFrame() {
  if (page.runnable && page.playback.running) setState(page.engine.state());
  if (renderer.fit() && page.description) view.frame(page.description, page.startState);
  workspace.frame(performance.now());
  const shown = bench ? bench.shownState(page.state) : page.state;
  renderer.draw(workspace.drawn(page.description), shown, currentLabFrame(), currentLiquid());
  if (bench) bench.drawOver(renderer.ctx, renderer.pixelRatio, shown);
  playSounds();
  readings.show(page.state);
  tessary.engineMs = page.playback.engineTime;
  tessary.particles = liquidFrame.liquid ? liquidFrame.liquid.count : 0;
  countFrame();
}

let frames = 0;
let frameClock = performance.now();
function countFrame() {
  frames++;
  const now = performance.now();
  if (now - frameClock >= 1000) {
    tessary.fps = (frames * 1000) / (now - frameClock);
    frames = 0;
    frameClock = now;
  }
}

function step(ticks) {
  page.playback.stepBy(ticks);
  setState(page.engine.state());
  workspace.moved();
}

function backToStart() {
  install(page.engine.reset(), { keepView: true }); // the view stays where the user built the scene
  if (bench) bench.afterReset();
}

// The title as a file name: characters no file name may hold (on one
// system or another) become "-".
function sceneFileName(extension = 'psim') {
  const title = ((page.description && page.description.title) || '').trim();
  return `${title.replace(/[\u0000-\u001f\u007f-\u009f"*/:<>?\\|]/g, '-') || DEFAULT_FILE_NAME}.${extension}`;
}

async function save() {
  const bytes = new TextEncoder().encode(sceneDocument());
  say(await saveBytes(bytes, sceneFileName(), 'application/json'));
}

async function checkForUpdate() {
  try {
    const found = await invoke('update_check', { auto: false });
    say(found ? `Νέα έκδοση ${found[0]}` : 'Η εφαρμογή είναι ενημερωμένη.');
  } catch (error) {
    say(error.message);
  }
}

// An assistant's tool call, with the page's run state. A tool that changed
// the scene hands back its description: it is installed as an edit is, or,
// when the run goes on ("kept"), the page keeps its clock.
function callAssistantTool(name, args) {
  if (!page.engine) return { ok: false, text: 'Tessary is still loading its physics engine; try again in a moment.' };
  const { status, text } = page.engine.assistant({ tool: name, arguments: args, running: page.playback.running });
  if (status !== 0) return { ok: false, text };
  const answer = JSON.parse(text);
  if (answer.scene) {
    if (answer.kept) {
      page.description = answer.scene;
      page.sceneText = page.engine.sceneJson();
      tessary.scene = answer.scene;
    } else {
      install({ status: 0, description: answer.scene });
    }
    say('Ο βοηθός άλλαξε τη σκηνή.');
  }
  return { ok: true, text: answer.text };
}

function showUpdateProgress(downloaded, total) {
  say(total ? `Λήψη ενημέρωσης: ${Math.round((100 * downloaded) / total)}%` : `Λήψη ενημέρωσης: ${downloaded} B`);
}

function bindControls() {
  $('run').addEventListener('click', () => page.playback.toggle());
  $('step').addEventListener('click', () => step(1));
  $('stepTen').addEventListener('click', () => step(10));
  $('reset').addEventListener('click', backToStart);
  $('speed').addEventListener('change', (event) => page.playback.setSpeed(Number(event.target.value)));
  $('newScene').addEventListener('click', () => {
    if (install(page.engine.newScene())) {
      page.members = pageMembers('');
      workspace.opened();
      if (bench) bench.opened();
    }
  });
  $('save').addEventListener('click', save);
  $('sound').disabled = !sound.available;
  $('sound').addEventListener('click', toggleSound);
  $('updateCheck').addEventListener('click', checkForUpdate);
  $('file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const failure = openText(await file.text());
    if (failure) reportOpenFailures([`${file.name}: ${failure}`]);
  });
  $('openLog').querySelector('button').addEventListener('click', () => {
    $('openLog').hidden = true;
    $('openLog').querySelector('ul').replaceChildren();
  });
  for (const kind of ['pointerdown', 'keydown']) window.addEventListener(kind, dropNotices, true);
  // A chosen menu item closes its menu; the file chooser's label stays until a file is picked.
  for (const menu of document.querySelectorAll('[popover]')) {
    menu.addEventListener('click', (event) => {
      if (event.target.closest('button.menu-item, a.menu-item')) menu.hidePopover();
    });
  }
  $('file').addEventListener('change', () => $('filePopover').hidePopover());
  bindKeys(document, {
    toggle: () => !$('run').disabled && page.playback.toggle(),
    step: (ticks) => !$('step').disabled && step(ticks),
    reset: () => !$('reset').disabled && backToStart(),
  });
}

// An engine that trapped is replaced by a fresh instance with the same scene.
async function recover(error) {
  if (!(error instanceof EngineFailure) || page.recovering) throw error;
  page.recovering = true;
  console.error(error);
  say('Η μηχανή φυσικής σταμάτησε· ξεκινά ξανά.');
  try {
    const engine = await loadEngine(meta('tessary-engine'));
    engine.setTranslations(page.translations);
    page.engine = engine;
    page.playback.engine = engine;
    page.playback.setSpeed(page.playback.speed); // the divisor belongs to the instance
    if (page.sceneText) install(engine.openScene(page.sceneText));
  } finally {
    page.recovering = false;
  }
}

async function start() {
  $('desktopAppLink').href = SETTINGS.desktopAppUrl;
  $('eduHome').href = SETTINGS.courseUrl;
  const [translations, engine] = await Promise.all([loadTranslations(), loadEngine(meta('tessary-engine'))]);
  page.translations = translations;
  page.engine = engine;
  engine.setTranslations(translations);
  page.playback = new Playback(engine, {
    onFrame: () => {
      try {
        drawFrame();
      } catch (error) {
        recover(error).catch((failure) => console.error(failure));
      }
    },
    onRunningChange: (running) => {
      updateControls();
      if (!running) teaching.paused();
    },
    // The frames read the state only while running: the one the run stopped
    // at is read here.
    onStop: (error) => {
      setState(page.engine.state());
      say(error || 'Η κίνηση σταμάτησε.');
    },
  });
  bindControls();
  bindTeachingAndMedia();
  bench = createBench({ page, view, renderer, say, install, backToStart, setState, replayed: () => workspace.replayed() });
  // Controls call the engine from their handlers; a trap there arrives here.
  window.addEventListener('error', (event) => recover(event.error).catch(() => {}));
  const requested = connect({ openWaiting, updateProgress: showUpdateProgress, callTool: callAssistantTool });
  let opened = false;
  if (inDesktop() || requested) opened = await openWaiting();
  const named = new URLSearchParams(location.search).get('template');
  if (!opened && named) {
    opened = await openNamedScene(named);
    if (!opened) keepNotice($('status').textContent);
  }
  if (!opened) await openNamedScene(SETTINGS.firstScene);
  $('loading').hidden = true;
  updateControls();
  if (!inDesktop() && 'serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`service worker: ${error.message}`));
  }
}

start().catch((error) => {
  console.error(error);
  $('loading').textContent = `Η μηχανή φυσικής δεν φορτώθηκε: ${error.message}`;
});
