// Replay after a pause: a time slider over the run so far, ← one frame
// back, and "Αρχή από εδώ" to take the moment shown as the new start. A
// moment is shown by running the engine to it (from the start when it lies
// earlier), so what is drawn is the engine's own state at that time.
import { formatNumber } from '../format.js';
import { TICKS_PER_SECOND } from '../playback.js';

const $ = (id) => document.getElementById(id);

export class Replay {
  // bench: { page, edits, setState(state), replayed() (the moment shown changed) }
  constructor(bench) {
    this.bench = bench;
    this.furthest = 0; // s: the end of the run so far
    this.shown = false;
    $('timeline').addEventListener('input', () => this.seek(Number($('timeline').value)));
    $('newStart').addEventListener('click', () => this.newStart());
  }

  get page() { return this.bench.page; }
  ticksOf(seconds) { return Math.round(seconds * TICKS_PER_SECOND * this.page.playback.divisor); }

  // Each frame: the slider shows while paused away from the start.
  update() {
    const t = this.page.state[0] > 0 ? this.page.state[0] : 0;
    if (t === 0 && this.page.playback.running === false && !this.shown) this.furthest = 0;
    if (this.page.playback.running || t > this.furthest) this.furthest = Math.max(this.furthest, t);
    const show = !this.page.playback.running && t > 0;
    if (show !== this.shown) {
      this.shown = show;
      $('replay').hidden = !show;
      $('newStart').hidden = !show;
      if (!show && t === 0) this.furthest = 0;
    }
    if (show) {
      $('timeline').max = String(this.furthest);
      $('timeline').value = String(t);
      $('timelineTime').textContent = formatNumber(t, { style: 'decimals', digits: 3, unit: 's' });
    }
  }

  // Shows time `seconds` of the run.
  seek(seconds) {
    const engine = this.page.engine;
    const target = this.ticksOf(Math.min(Math.max(seconds, 0), this.furthest));
    let now = this.ticksOf(this.page.state[0] > 0 ? this.page.state[0] : 0);
    if (target < now) {
      engine.reset();
      now = 0;
    }
    if (target > now) engine.step(target - now);
    this.bench.setState(engine.state());
    this.bench.replayed();
    this.update(); // the time beside the slider at once, not a frame later
  }

  // ← : one frame back.
  back() {
    if (!this.shown) return false;
    this.seek(this.page.state[0] - 1 / (TICKS_PER_SECOND * this.page.playback.divisor));
    return true;
  }

  newStart() {
    this.furthest = 0;
    this.bench.edits.applyNow({ newStart: true });
  }
}
