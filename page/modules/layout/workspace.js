// The reading side of the workspace, wired to the page in one place: graph
// cards in the rail, meters and controls over the canvas, the Runs menu and
// its sweep, the Layout menu with the split handle and the phone tabs, and
// the reasons on disabled controls.
import { GraphCards } from '../graphs/graph_cards.js';
import { InstrumentOverlay } from '../instruments/instrument_overlay.js';
import { addInstrument } from '../instruments/add_instrument.js';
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
    this.adders = this.instrumentAdders();
    explainDisabledControls([document.querySelector('.topbar'), document.querySelector('.stage'), $('graphs')]);
  }

  // "+ Μετρητής" and "+ Ολισθητής" at the head of the graphs: a new
  // instrument changes the scene, so it waits for the start.
  instrumentAdders() {
    const bar = document.createElement('div');
    bar.className = 'instrument-adders';
    const adders = [['meter', '+ Μετρητής'], ['control', '+ Ολισθητής']].map(([kind, text]) => {
      const button = Object.assign(document.createElement('button'), { type: 'button', textContent: text });
      button.dataset.add = kind;
      button.addEventListener('click', () => {
        const result = addInstrument(this.page.engine(), kind);
        if (result.status === 0) this.page.rebuilt(result.description);
        else this.page.say(result.message);
      });
      return button;
    });
    bar.append(...adders);
    $('graphs').prepend(bar);
    return adders;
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
    this.updateControls(Boolean(this.page.description()));
  }

  // The replay slider showed another moment: the hands of the cards on it,
  // the meters read there.
  replayed() {
    this.graphs.showMoment();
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
    const atStart = ready && !this.page.running() && this.page.time() === 0;
    for (const button of this.adders) {
      button.disabled = !atStart;
      button.title = atStart ? 'Νέο όργανο πάνω στη σκηνή· διπλό κλικ στην ετικέτα του για τις ρυθμίσεις'
        : 'Η σκηνή αλλάζει μόνο στην αρχή: πατήστε «Αρχή»';
    }
  }
}
