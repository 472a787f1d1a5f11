// The graph cards of the side rail: made from the scene file's "graphs"
// records when a scene opens, added by the "Γράφημα" button, refreshed with
// the run and written back into the records the scene is saved with.
import { GraphCard } from './graph_card.js';
import { jsonResult } from './engine_reads.js';

// While the run goes on the cards read new samples this often (ms); the
// engine fits them again less often, since a fit reads every sample.
const READ_EVERY = 100;
const FIT_EVERY = 400;
// More cards than this do not fit a rail, and each costs its share of a frame.
export const MAX_CARDS = 16;

export class GraphCards {
  // `lab`: engine(), description(), time(), running(), records() (the
  // scene file's "graphs" list, changed in place), keptRuns() and say(text).
  constructor(container, lab) {
    this.container = container;
    this.lab = lab;
    this.cards = [];
    this.quantities = [];
    this.lastRead = 0;
    this.lastFit = 0;
    this.wasRunning = false;
  }

  cardLab() {
    return {
      engine: this.lab.engine,
      description: this.lab.description,
      time: this.lab.time,
      keptRuns: this.lab.keptRuns,
      say: this.lab.say,
      quantities: this.quantities,
    };
  }

  // A new scene (or the same one again): the cards of its records.
  open() {
    const engine = this.lab.engine();
    if (engine && this.quantities.length === 0 && engine.has('lab_quantities')) {
      engine.call('lab_quantities');
      this.quantities.push(...jsonResult(engine, []));
    }
    for (const card of this.cards) card.destroy();
    const records = this.lab.records();
    if (records.length > MAX_CARDS) this.lab.say(`Η σκηνή έχει ${records.length} γραφήματα· ανοίγουν τα πρώτα ${MAX_CARDS}.`);
    // The records stay as the file had them until a card changes.
    this.cards = records.slice(0, MAX_CARDS).map((record) => this.make(record));
  }

  make(record) {
    const card = new GraphCard(this.cardLab(), record, {
      onChange: () => this.save(),
      onRemove: (gone) => this.remove(gone),
    });
    this.container.append(card.element);
    return card;
  }

  add() {
    if (this.cards.length >= MAX_CARDS) {
      this.lab.say(`Ως ${MAX_CARDS} γραφήματα σε μια σκηνή.`);
      return null;
    }
    const card = this.make({});
    this.cards.push(card);
    this.save();
    card.element.scrollIntoView({ block: 'nearest' });
    return card;
  }

  remove(card) {
    card.destroy();
    this.cards = this.cards.filter((c) => c !== card);
    this.save();
  }

  save() {
    const records = this.lab.records();
    records.splice(0, records.length, ...this.cards.map((card) => ({ ...card.record })));
  }

  // Every frame: new samples while running (a few times a second), and once
  // more with a fresh fit when the run stops.
  frame(now) {
    const running = this.lab.running();
    const stopped = this.wasRunning && !running;
    this.wasRunning = running;
    if (!running && !stopped) return;
    if (!stopped && now - this.lastRead < READ_EVERY) return;
    this.lastRead = now;
    const fit = stopped || now - this.lastFit >= FIT_EVERY;
    if (fit) this.lastFit = now;
    for (const card of this.cards) card.refresh({ fit });
  }

  // The replay slider moved to another moment of the run.
  showMoment() {
    for (const card of this.cards) card.showMoment();
  }

  // Everything read again: after a reset, a step, a new kept run.
  reread() {
    for (const card of this.cards) card.refresh({ reread: true });
  }
}
