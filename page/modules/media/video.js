// Video of the lab: each animation frame paints the workspace into a canvas
// of its own (the scene's canvas, the graph canvases where they are, and the
// cards, readings and meters as boxes with their text), which MediaRecorder
// records with the sounds of the run. The file is WebM where the browser
// offers it, else MP4.
import { withWebmDuration } from './webm_duration.js';

const TYPES = ['video/webm;codecs=vp9,opus', 'video/webm;codecs=vp8,opus', 'video/webm', 'video/mp4'];
const FRAMES_PER_SECOND = 30;
const LARGEST_WIDTH = 1920;
// What is painted as a card: a box with its text, then any canvas inside it on top.
const CARDS = '.readings, #instruments > *, #sceneCards > *, .graph-card';

export function videoType() {
  if (typeof MediaRecorder !== 'function' || !HTMLCanvasElement.prototype.captureStream) return '';
  return TYPES.find((type) => MediaRecorder.isTypeSupported(type)) || '';
}

function paintText(g, element, box, scale) {
  const lines = (element.innerText || '').split('\n').map((l) => l.trim()).filter(Boolean);
  const size = 12 * scale;
  g.fillStyle = '#1d1d1f';
  g.font = `${size}px system-ui, "DejaVu Sans", sans-serif`;
  g.textBaseline = 'top';
  let y = box.y + 6 * scale;
  for (const line of lines) {
    if (y + size > box.y + box.h) break;
    g.fillText(line, box.x + 8 * scale, y, box.w - 16 * scale);
    y += size * 1.35;
  }
}

export class VideoRecorder {
  // `area` is the element whose content is recorded; `audio()` gives the
  // page's sounds as { stream, release }, or null.
  constructor(area, audio) {
    this.area = area;
    this.audio = audio;
    this.recorder = null;
  }

  get recording() { return this.recorder !== null; }

  start() {
    const type = videoType();
    if (!type) throw new Error('Αυτό το πρόγραμμα περιήγησης δεν γράφει βίντεο.');
    const rect = this.area.getBoundingClientRect();
    this.scale = Math.min(window.devicePixelRatio || 1, LARGEST_WIDTH / Math.max(rect.width, 1));
    this.canvas = document.createElement('canvas');
    // Even sizes: some encoders refuse odd ones.
    this.canvas.width = 2 * Math.round((rect.width * this.scale) / 2);
    this.canvas.height = 2 * Math.round((rect.height * this.scale) / 2);
    this.paint();
    const stream = this.canvas.captureStream(FRAMES_PER_SECOND);
    this.sound = this.audio();
    if (this.sound) for (const track of this.sound.stream.getAudioTracks()) stream.addTrack(track);
    this.type = type;
    this.chunks = [];
    this.recorder = new MediaRecorder(stream, { mimeType: type });
    this.recorder.addEventListener('dataavailable', (event) => { if (event.data.size > 0) this.chunks.push(event.data); });
    this.recorder.start(1000);
    this.started = performance.now();
    const loop = () => {
      if (!this.recorder) return;
      this.paint();
      this.frame = requestAnimationFrame(loop);
    };
    this.frame = requestAnimationFrame(loop);
  }

  paint() {
    const g = this.canvas.getContext('2d');
    const origin = this.area.getBoundingClientRect();
    const s = this.scale;
    const boxOf = (element) => {
      const r = element.getBoundingClientRect();
      return { x: (r.left - origin.left) * s, y: (r.top - origin.top) * s, w: r.width * s, h: r.height * s };
    };
    const visible = (b) => b.w > 0 && b.h > 0;
    g.fillStyle = '#f5f5f7';
    g.fillRect(0, 0, this.canvas.width, this.canvas.height);
    const drawn = new Set();
    const drawCanvas = (canvas) => {
      const b = boxOf(canvas);
      if (visible(b) && canvas.width > 0 && canvas.height > 0) g.drawImage(canvas, b.x, b.y, b.w, b.h);
      drawn.add(canvas);
    };
    const main = this.area.querySelector('#canvas');
    if (main) drawCanvas(main);
    for (const card of this.area.querySelectorAll(CARDS)) {
      const b = boxOf(card);
      if (!visible(b)) continue;
      g.fillStyle = 'rgba(255, 255, 255, 0.92)';
      g.strokeStyle = '#d2d2d7';
      g.lineWidth = s;
      g.beginPath();
      g.roundRect(b.x, b.y, b.w, b.h, 8 * s);
      g.fill();
      g.stroke();
      const canvases = card.querySelectorAll('canvas');
      if (canvases.length === 0) paintText(g, card, b, s);
      for (const canvas of canvases) drawCanvas(canvas);
    }
    for (const canvas of this.area.querySelectorAll('canvas')) if (!drawn.has(canvas)) drawCanvas(canvas);
  }

  // Stops and answers { bytes, type, extension }.
  async stop() {
    const recorder = this.recorder;
    this.recorder = null;
    cancelAnimationFrame(this.frame);
    const seconds = (performance.now() - this.started) / 1000;
    await new Promise((resolve) => {
      recorder.addEventListener('stop', resolve, { once: true });
      recorder.stop();
    });
    for (const track of recorder.stream.getTracks()) track.stop();
    if (this.sound) this.sound.release();
    const type = this.type.split(';')[0];
    const bytes = new Uint8Array(await new Blob(this.chunks, { type }).arrayBuffer());
    const webm = type === 'video/webm';
    return { bytes: webm ? withWebmDuration(bytes, seconds) : bytes, type, extension: webm ? 'webm' : 'mp4' };
  }
}
