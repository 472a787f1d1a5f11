// Every change of the scene goes through here: one edit request to the
// engine, kept in the undo history. Changes are made only at the start of
// the scene (t = 0); one asked for later waits for Back to Start.
import { edit, made, measureEdit } from './engine_calls.js';
import { History } from './history.js';

export const WAITING = 'Η αλλαγή θα γίνει με την «Αρχή».';
const NOT_MEASURED = 'Δεν μπήκε το όργανο μέτρησης.';

export class Edits {
  // host: { page, install(result, { keepView }), say(text), onChange() }
  constructor(host) {
    this.host = host;
    this.history = new History();
    this.waiting = []; // changes asked for away from the start, in order
    this.measureVersion = 0; // counts the measure edits, which leave the description as it is
  }

  get engine() { return this.host.page.engine; }

  atStart() {
    const { page } = this.host;
    return !page.playback.running && !(page.state[0] > 0);
  }

  // Runs `change` now at the start, else keeps it for Back to Start.
  whenAtStart(change) {
    if (this.atStart()) return change();
    this.waiting.push(change);
    this.host.say(WAITING);
    this.host.onChange();
    return false;
  }

  // Applies one edit request; true when the engine took it. The bodies it
  // made are handed to `onMade`.
  apply(request, { onMade } = {}) {
    return this.whenAtStart(() => this.applyNow(request, { onMade }));
  }

  // Several edit requests as one change: all of them or none.
  applyAll(requests) {
    return this.whenAtStart(() => {
      const before = this.engine.sceneJson();
      let result = null;
      for (const request of requests) {
        result = edit(this.engine, request);
        if (result.status !== 0) {
          this.host.say(result.message);
          this.restore(before);
          return false;
        }
      }
      this.history.record(before);
      this.host.install(result, { keepView: true });
      this.host.onChange();
      return true;
    });
  }

  // An edit that belongs to the moment shown (the run's state as the new start).
  applyNow(request, { onMade } = {}) {
    const before = this.engine.sceneJson();
    const result = edit(this.engine, request);
    if (result.status !== 0) {
      this.host.say(result.message);
      return false;
    }
    this.history.record(before);
    this.host.install(result, { keepView: true });
    if (onMade) onMade(made(this.engine));
    this.host.onChange();
    return true;
  }

  // Adds or removes rulers and protractors at any time: measuring does not
  // wait for the start. Undoable like an edit.
  measure(request) {
    const before = this.engine.sceneJson();
    if (!measureEdit(this.engine, request)) {
      this.host.say(NOT_MEASURED);
      return false;
    }
    this.history.record(before);
    this.measureVersion += 1;
    this.host.onChange();
    return true;
  }

  // Installs a whole scene document as a change (a paste into a new
  // scene comes this way too): undoable like an edit.
  replace(text) {
    return this.whenAtStart(() => {
      const before = this.engine.sceneJson();
      if (!this.restore(text)) return false;
      this.history.record(before);
      this.host.onChange();
      return true;
    });
  }

  restore(text) {
    const result = this.engine.openScene(text);
    if (result.status !== 0) {
      this.host.say(result.message);
      return false;
    }
    this.host.install(result, { keepView: true });
    this.measureVersion += 1;
    return true;
  }

  undo() { return this.whenAtStart(() => this.step('undo')); }
  redo() { return this.whenAtStart(() => this.step('redo')); }

  step(direction) {
    const done = this.history[direction](this.engine.sceneJson(), (text) => this.restore(text));
    this.host.onChange();
    return done;
  }

  // Back to Start: the changes that waited are made now, in order.
  flush() {
    const waiting = this.waiting;
    this.waiting = [];
    for (const change of waiting) change();
    if (waiting.length > 0) this.host.onChange();
  }

  // A scene opened from outside starts a new history.
  forget() {
    this.history.clear();
    this.waiting = [];
  }
}
