// Undo and redo over whole scene documents: each change keeps the document
// it replaced. Bounded by entries and by text size, dropping the oldest.

const MAX_ENTRIES = 200;
const MAX_CHARS = 64 * 1024 * 1024;

export class History {
  constructor() {
    this.undoStack = [];
    this.redoStack = [];
  }

  get canUndo() { return this.undoStack.length > 0; }
  get canRedo() { return this.redoStack.length > 0; }

  // A change was made; `before` is the document it replaced.
  record(before) {
    this.undoStack.push(before);
    this.redoStack = [];
    this.trim();
  }

  // Goes back from `current` to the last kept document through `restore`
  // (true when it installed); a document that fails stays where it was.
  undo(current, restore) { return this.move(this.undoStack, this.redoStack, current, restore); }

  redo(current, restore) { return this.move(this.redoStack, this.undoStack, current, restore); }

  move(from, to, current, restore) {
    if (from.length === 0 || !restore(from[from.length - 1])) return false;
    from.pop();
    to.push(current);
    return true;
  }

  clear() {
    this.undoStack = [];
    this.redoStack = [];
  }

  trim() {
    let chars = this.undoStack.reduce((sum, text) => sum + text.length, 0);
    while (this.undoStack.length > 1 && (this.undoStack.length > MAX_ENTRIES || chars > MAX_CHARS)) {
      chars -= this.undoStack.shift().length;
    }
  }
}
