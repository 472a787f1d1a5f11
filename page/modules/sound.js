// Plays the engine's sound cues through Web Audio: a short click for each
// impact (its volume and pitch from the engine) and one steady tone that
// follows a wave source or what a Doppler listener hears. Off until the
// user turns it on; the audio context is made on that first gesture.
import { caseOf } from './domain_values.js';

const CLICK_SECONDS = 0.04;
const CLICK_GAIN = 0.35;
const TONE_GAIN = 0.08;
const GLIDE = 0.03; // s for the tone to follow a new pitch or fade

// What lab_sounds is asked for: the first Doppler set-up's first listener
// (the one near the track's end), else the first source with a tone of its
// own (an oscillating string or a tank); [0, 0, 0] for clicks alone.
export function toneRequest(lab) {
  const waves = lab && Array.isArray(lab.waves) ? lab.waves : [];
  const kinds = waves.map((wave) => caseOf(wave && wave.kind));
  const doppler = kinds.findIndex(([kind]) => kind === 'doppler');
  if (doppler >= 0) return [2, doppler, 0];
  const source = kinds.findIndex(([kind, payload]) => kind === 'tank'
    || (kind === 'string' && payload._0 && payload._0.left === 'Oscillator'));
  return source >= 0 ? [1, source, 0] : [0, 0, 0];
}

export class Sound {
  constructor(AudioContextClass = globalThis.AudioContext || globalThis.webkitAudioContext) {
    this.AudioContextClass = AudioContextClass;
    this.on = false;
    this.context = null;
    this.oscillator = null;
    this.toneGain = null;
    this.pitch = null; // Hz of the tone playing, null when silent
    this.clicksPlayed = 0;
  }

  get available() { return typeof this.AudioContextClass === 'function'; }

  // Called from the user's click, so that the browser lets the context start.
  setOn(on) {
    this.on = Boolean(on) && this.available;
    if (!this.on) {
      this.silence();
      if (this.context) this.context.suspend().catch(() => {});
      return;
    }
    if (!this.context) {
      this.context = new this.AudioContextClass();
      this.toneGain = this.context.createGain();
      this.toneGain.gain.value = 0;
      this.toneGain.connect(this.context.destination);
    }
    this.context.resume().catch(() => {});
  }

  // One reply of lab_sounds.
  play(reply) {
    if (!this.on || !this.context || !reply) return;
    for (const click of Array.isArray(reply.clicks) ? reply.clicks : []) this.click(click);
    this.setTone(Number.isFinite(reply.tone) ? reply.tone : null);
  }

  click({ volume, pitch }) {
    if (!Number.isFinite(volume) || !Number.isFinite(pitch) || volume <= 0 || pitch <= 0) return;
    const now = this.context.currentTime;
    const oscillator = this.context.createOscillator();
    const gain = this.context.createGain();
    oscillator.type = 'triangle';
    oscillator.frequency.value = pitch;
    gain.gain.setValueAtTime(CLICK_GAIN * Math.min(volume, 1), now);
    gain.gain.exponentialRampToValueAtTime(0.0001, now + CLICK_SECONDS);
    oscillator.connect(gain).connect(this.context.destination);
    oscillator.start(now);
    oscillator.stop(now + CLICK_SECONDS);
    this.clicksPlayed++;
  }

  setTone(pitch) {
    const now = this.context.currentTime;
    if (pitch === null) {
      if (this.pitch !== null) this.toneGain.gain.setTargetAtTime(0, now, GLIDE);
      this.pitch = null;
      return;
    }
    if (!this.oscillator) {
      this.oscillator = this.context.createOscillator();
      this.oscillator.type = 'sine';
      this.oscillator.frequency.value = pitch;
      this.oscillator.connect(this.toneGain);
      this.oscillator.start();
    }
    this.oscillator.frequency.setTargetAtTime(pitch, now, GLIDE);
    if (this.pitch === null) this.toneGain.gain.setTargetAtTime(TONE_GAIN, now, GLIDE);
    this.pitch = pitch;
  }

  // No tone (paused, another scene); clicks already started run out.
  silence() {
    if (this.context && this.pitch !== null) this.setTone(null);
  }
}
