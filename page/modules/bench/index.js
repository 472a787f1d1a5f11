// The lab bench: everything a user does to build and change the scene on
// the canvas. The page's script hands it its state and its install step;
// the bench asks the engine for every change and draws over the scene.
import { Edits } from './edits.js';
import { Selection } from './selection.js';
import { CanvasInput } from './canvas_input.js';
import { Inspector } from './inspector.js';
import { fillAddMenu } from './add_menu.js';
import { bindBenchKeys } from './bench_keys.js';
import { drawOverlay } from './overlay.js';
import { showIssues } from './issues_banner.js';
import { copy, setupIssues, viewEdit } from './engine_calls.js';
import { ViewOptions } from './view_options.js';
import { SettingsMenu } from './settings_menu.js';
import { Replay } from './replay.js';
import { SelectionBar } from './selection_bar.js';
import { drawViewLayers, drawMarks, drawEnergyBars, once } from './view_layers.js';
import { fieldDrawn } from './field_layers.js';
import { drawMeasures, measureReadings } from './measure_layer.js';

const $ = (id) => document.getElementById(id);
const NOTHING_COPIED = 'Δεν έχει αντιγραφεί τίποτα.';

// host: { page, view, renderer, say(text), install(result, options), backToStart(), setState(state), replayed() }
export function createBench(host) {
  const { page } = host;
  const bench = {
    page,
    view: host.view,
    say: host.say,
    issues: [],
    clipboard: null,
    snapsToBodies: () => viewOptions.is('snapToBodies'),
    snapsToCorners: () => viewOptions.is('snapToCorners'),
    backToStart: () => host.backToStart(),
    setState: host.setState,
    replayed: () => host.replayed(),
    openInspector: (target) => inspector.open(target),
    measureEdit: (request) => bench.edits.measure(request),
    // The field probe: one point of the canvas whose field is read at every state.
    probeAt: null,
    placeProbe(point) { bench.probeAt = point; },
    toolDone: () => $('addMenu').classList.remove('active'),
    // A view edit: the description changes, the run goes on.
    applyView(request) {
      const result = viewEdit(page.engine, request);
      if (result.status !== 0) {
        host.say(result.message);
        return false;
      }
      page.description = result.description;
      globalThis.tessary.scene = result.description;
      const title = result.description.title || '';
      $('title').textContent = title;
      document.querySelector('#libraryButton .library-name').textContent = title;
      return true;
    },
  };
  let atStartShown = true;
  const selection = new Selection(() => {
    selectionBar.render();
    if (inspector.target) {
      if (selection.bodies.length === 1) inspector.open({ body: selection.bodies[0] });
      else if (selection.joint >= 0) inspector.open({ joint: selection.joint });
    }
  });
  bench.selection = selection;
  bench.edits = new Edits({ page, say: host.say, install: host.install, onChange: updateButtons });
  const inspector = new Inspector($('inspector'), bench);
  const input = new CanvasInput($('canvas'), bench);
  bench.useTool = (tool) => {
    input.setTool(tool);
    host.say(tool.place === 'line' ? 'Σύρε τη γραμμή στον καμβά.' : '');
  };
  const selectionBar = new SelectionBar($('canvas').parentElement, bench);
  const menu = fillAddMenu($('toolbox'), {
    choose: (tool) => {
      input.setTool(tool);
      $('addMenu').classList.add('active');
    },
    drop: (tool, px, py) => input.dropTool(tool, px, py),
  });
  menu.acceptDrops($('canvas'));
  const viewOptions = new ViewOptions($('viewOptions'), bench);
  $('viewOptions').addEventListener('beforetoggle', (event) => event.newState === 'open' && viewOptions.render());
  const settings = new SettingsMenu($('settingsPopover'), bench);
  $('settingsPopover').addEventListener('beforetoggle', (event) => event.newState === 'open' && settings.render());
  const replay = new Replay(bench);

  function updateButtons() {
    $('undoButton').disabled = !bench.edits.history.canUndo;
    $('redoButton').disabled = !bench.edits.history.canRedo;
    $('addMenu').disabled = !page.description;
    $('viewMenu').disabled = !page.description;
    $('settings').disabled = !page.description;
  }

  const actions = {
    undo: () => bench.edits.undo(),
    redo: () => bench.edits.redo(),
    selectAll: () => selection.setBodies(((page.description && page.description.bodies) || []).map((_, i) => i)),
    copy() {
      if (selection.bodies.length === 0) return false;
      const copied = copy(page.engine, selection.bodies);
      if (copied.text) bench.clipboard = copied.text;
      else host.say(copied.message);
      return true;
    },
    // Pasted a step aside, or exactly over the copied bodies.
    paste(exact) {
      if (!bench.clipboard) return host.say(NOTHING_COPIED);
      const request = { paste: { clipboard: bench.clipboard, ...(exact ? { offset: [0, 0] } : {}) } };
      return bench.edits.apply(request, { onMade: (bodies) => bodies.length > 0 && selection.setBodies(bodies) });
    },
    duplicate() {
      return actions.copy() && actions.paste(false);
    },
    remove() {
      if (selection.bodies.length > 0) {
        const bodies = selection.bodies;
        return bench.edits.apply(bodies.length === 1 ? { remove: bodies[0] } : { removeBodies: bodies });
      }
      if (selection.joint >= 0) return bench.edits.apply({ removeJoint: selection.joint });
      return false;
    },
    cancel() {
      if (input.cancel()) return true;
      if (selection.empty) return false;
      selection.clear();
      return true;
    },
    enter: () => input.closeShape(),
    back: () => replay.back(),
  };
  bindBenchKeys(document, actions);
  $('undoButton').addEventListener('click', actions.undo);
  $('redoButton').addEventListener('click', actions.redo);
  bench.actions = actions;

  return {
    bench,
    // Every scene the page installs: the selection and inspector follow it.
    installed() {
      bench.issues = setupIssues(page.engine);
      showIssues($('setupIssues'), bench.issues);
      selection.keepWithin(page.description);
      if (inspector.target) inspector.render();
      updateButtons();
    },
    // A scene opened or begun anew starts a new history.
    opened() {
      bench.edits.forget();
      bench.probeAt = null;
      selection.clear();
      inspector.close();
      updateButtons();
    },
    // After Back to Start the changes that waited are made.
    afterReset() { bench.edits.flush(); },
    shownState: (state) => input.shownState(state),
    drawOver(ctx, pixelRatio, state) {
      if (!page.description) return;
      replay.update();
      const atStart = bench.edits.atStart();
      if (atStart !== atStartShown) {
        atStartShown = atStart;
        if (inspector.target) inspector.render();
      }
      ctx.setTransform(...host.view.matrix(pixelRatio));
      const pixel = 1 / host.view.scale;
      const is = (key) => viewOptions.is(key);
      const scene = { engine: page.engine, description: page.description, state, engineState: page.state, is, selected: selection.bodies[0] };
      drawViewLayers(ctx, pixel, scene);
      drawMarks(ctx, pixel, scene);
      globalThis.tessary.fieldDrawn = { ...fieldDrawn };
      drawMeasures(ctx, pixel, { ...scene, probeAt: bench.probeAt, version: bench.edits.measureVersion, ask: (key, compute) => once(key, page.state, page.description, compute) });
      globalThis.tessary.measures = measureReadings.measures;
      globalThis.tessary.probe = measureReadings.probe;
      globalThis.tessary.photogates = measureReadings.photogates;
      drawOverlay(ctx, pixel, { description: page.description, state, selection, input, issues: atStart ? bench.issues : [] });
      if (is('energyBars')) drawEnergyBars(ctx, pixelRatio, state);
    },
  };
}
