// The run loop: while running, each animation frame hands the engine as many
// ticks (1/120 s of simulated time each, a quarter of that below 1×) as the
// chosen speed asks for the real time since the last frame; then the page
// reads the state and draws.

export const TICKS_PER_SECOND = 120;
const LONGEST_FRAME = 0.1; // s; after a stall the run resumes instead of racing to catch up
// Engine time a frame may take (ms). A scene the engine cannot step in real
// time runs slower instead of freezing the page between frames.
const FRAME_ENGINE_BUDGET = 30;

export class Playback {
  // `onFrame()` draws; `onRunningChange(running)` updates the controls;
  // `onStop(error)` reports that the scene's stop condition fired (error '')
// or that a world error stopped the run.
  constructor(engine, { onFrame, onRunningChange, onStop }) {
    this.engine = engine;
    this.onFrame = onFrame;
    this.onRunningChange = onRunningChange;
    this.onStop = onStop;
    this.running = false;
    this.speed = 1;
    this.divisor = 1; // ticks of 1/(120 · divisor) s
    this.owed = 0; // ticks asked for but not yet whole
    this.last = null;
    this.engineTime = 0; // ms spent in lab_step during the last frame
    this.msPerTick = 0; // running estimate of the engine's cost of one tick
    this.frame = this.frame.bind(this);
    requestAnimationFrame(this.frame);
  }

  // Below real time the engine is asked for ticks of a quarter length
  // (frame divisor 4), so that slow motion still moves every frame.
  setSpeed(speed) {
    if (!(Number.isFinite(speed) && speed > 0)) return;
    this.speed = speed;
    this.divisor = speed < 1 ? 4 : 1;
    this.engine.setFrameDivisor(this.divisor);
    this.owed = 0;
  }

  setRunning(running) {
    if (this.running === running) return;
    this.running = running;
    this.owed = 0;
    this.last = null;
    this.onRunningChange(running);
  }

  toggle() { this.setRunning(!this.running); }

  // Single steps pause the run first.
  stepBy(ticks) {
    this.setRunning(false);
    this.advance(ticks);
  }

  advance(ticks) {
    const started = performance.now();
    const { stopped, error } = this.engine.step(ticks);
    this.engineTime = performance.now() - started;
    this.msPerTick = 0.8 * this.msPerTick + 0.2 * (this.engineTime / ticks);
    if (stopped) {
      this.setRunning(false);
      this.onStop(error);
    }
  }

  frame(now) {
    requestAnimationFrame(this.frame);
    this.engineTime = 0;
    try {
      if (this.running) {
        const elapsed = this.last === null ? 0 : Math.min((now - this.last) / 1000, LONGEST_FRAME);
        this.last = now;
        this.owed += elapsed * TICKS_PER_SECOND * this.divisor * this.speed;
        const affordable = this.msPerTick > 0 ? Math.max(1, Math.floor(FRAME_ENGINE_BUDGET / this.msPerTick)) : Infinity;
        const ticks = Math.min(Math.floor(this.owed), affordable);
        // Ticks the engine could not afford are dropped, not carried into later frames.
        this.owed = ticks < Math.floor(this.owed) ? 0 : this.owed - ticks;
        if (ticks > 0) this.advance(ticks);
      }
      this.onFrame();
    } catch (error) {
      this.setRunning(false);
      throw error;
    }
  }
}
