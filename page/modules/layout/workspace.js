// The reading side of the workspace, wired to the page in one place: graph
// cards in the rail, meters and controls over the canvas, the Runs menu and
// its sweep, the Layout menu with the split handle and the phone tabs, and
// the reasons on disabled controls.
import { GraphCards } from '../graphs/graph_cards.js';
import { InstrumentOverlay } from '../instruments/instrument_overlay.js';
import { RunsMenu } from '../runs/runs_menu.js';
import { SweepDialog } from '../runs/sweep_dialog.js';
import { installLayoutMenu } from './layout_menu.js';
import { installSplitHandle } from './split_handle.js';
import { installMobileTabs } from './mobile_tabs.js';
import { explainDisabledControls } from './disabled_reasons.js';

const $ = (id) => document.getElementById(id);

export class Workspace {
  // `page`: engine(), description(), time(), running(), records() (the
  // scene file's graphs), say(text), rebuilt(description) (a control built
  // the scene again), act(action) (a button's run action).
  constructor(page) {
    this.page = page;
    this.graphs = new GraphCards($('graphs'), {
      engine: page.engine,
      description: page.description,
      time: page.time,
      running: page.running,
      records: page.records,
      keptRuns: () => this.runs.keptLabels(),
      say: page.say,
    });
    this.instruments = new InstrumentOverlay($('instruments'), {
      engine: page.engine,
      atStart: () => !page.running() && page.time() === 0,
      rebuilt: page.rebuilt,
      act: page.act,
    });
    this.sweep = new SweepDialog($('sweepDialog'), {
      engine: page.engine,
      description: page.description,
      quantities: () => this.graphs.quantities,
      keptChanged: () => this.graphs.reread(),
    });
    this.runs = new RunsMenu($('runsPopover'), {
      engine: page.engine,
      time: page.time,
      say: page.say,
      keptChanged: () => this.graphs.reread(),
      openSweep: () => this.sweep.open(),
    });
    const workspace = document.querySelector('.workspace');
    installLayoutMenu($('layoutPopover'), workspace);
    installSplitHandle($('splitHandle'), workspace, document.querySelector('.rail'));
    installMobileTabs($('mobileTabs'), workspace);
    $('addGraph').addEventListener('click', () => this.graphs.add());
    explainDisabledControls([document.querySelector('.topbar'), document.querySelector('.stage'), $('graphs')]);
  }

  // A scene file was opened (or a new scene made): its graph cards.
  opened() {
    this.graphs.open();
    this.installed();
  }

  // The scene was applied again (opened, reset, rebuilt by a control).
  installed() {
    this.graphs.reread();
    this.instruments.update(this.page.time(), true);
  }

  // Time moved without a run (a step): read everything new.
  moved() {
    for (const card of this.graphs.cards) card.refresh();
    this.instruments.update(this.page.time());
  }

  frame(now) {
    this.graphs.frame(now);
    this.instruments.update(this.page.time());
  }

  // The description drawn, with its labels' "{formula}" parts filled in.
  drawn(description) {
    const texts = this.instruments.labelTexts();
    if (!description || !Array.isArray(description.labels) || texts.length !== description.labels.length) return description;
    return { ...description, labels: description.labels.map((label, i) => ({ ...label, text: String(texts[i]) })) };
  }

  updateControls(ready) {
    $('addGraph').disabled = !ready;
    $('runsMenu').disabled = !ready;
  }
}
