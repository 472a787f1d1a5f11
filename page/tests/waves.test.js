// The wave objects in the page: the "waves-and-sound" scene (a string in its
// third harmonic, a two-source ripple tank, a Doppler set-up, a photocell and
// a bouncing ball) opened, run and drawn from the engine's description and
// frames; where the drawing puts each part; and the sound control.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';
import { drawIn } from './draw_in.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const STRING = [194, 65, 12];
const LISTENER = [48, 176, 199];
const SOURCE = [255, 149, 0];
const WALL = [72, 72, 80];
const near = (a, b, tolerance = 12) => a.every((v, k) => Math.abs(v - b[k]) <= tolerance);

// Counts on the canvas: pixels of a colour, and the shades of tank water
// (the drawing's ramp from (20, 90, 150) to (170, 230, 255)) that cover at
// least 40 pixels each, which leaves out the edges of lines drawn over it.
function canvasCounts(page, colours) {
  return page.evaluate((rgbs) => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = rgbs.map(() => 0);
    const shades = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      rgbs.forEach((c, k) => {
        if (Math.abs(r - c[0]) + Math.abs(g - c[1]) + Math.abs(b - c[2]) < 12) counts[k]++;
      });
      const light = (b - 150) / 105;
      if (light >= 0 && Math.abs(r - (20 + 150 * light)) < 4 && Math.abs(g - (90 + 140 * light)) < 4) {
        shades.set(r, (shades.get(r) || 0) + 1);
      }
    }
    return { counts, shades: [...shades.values()].filter((n) => n >= 40).length };
  }, colours);
}

test('the waves scene runs and draws its string, tank, Doppler set-up and photocell', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ query: '?template=waves-and-sound' });
  await sceneLoaded(page);
  const lab = await page.evaluate(() => tessary.scene.lab);
  assert.deepEqual(lab.waves.map((w) => Object.keys(w.kind)[0]), ['string', 'tank', 'doppler', 'photocell']);
  assert.deepEqual(Object.values(lab.tanks).map((t) => [t.columns, t.rows, t.walls.length]), [[200, 125, 0]]);
  assert.deepEqual(Object.values(lab.marks).map((m) => Object.keys(m).sort()),
    [['antinodes', 'nodes'], ['lines', 'maxima']]);
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 });
  const still = await canvasCounts(page, [STRING, LISTENER, SOURCE]);
  assert.ok(still.shades <= 3, `calm water is one shade (${still.shades})`);

  await page.click('#run');
  await page.waitForFunction(() => tessary.state.t > 4, null, { timeout: 20000 });
  await page.click('#run');
  const running = await canvasCounts(page, [STRING, LISTENER, SOURCE]);
  await page.screenshot({ path: path.join(root, 'build/page-waves.png') });
  assert.deepEqual(errors, []);
  assert.ok(running.shades > 30, `the tank's waves are shaded by height (${running.shades} shades)`);
  const [string, listeners, sources] = running.counts;
  assert.ok(string > 150, `the string is drawn (${string} pixels)`);
  assert.ok(listeners > 40, `both listeners are drawn (${listeners} pixels)`);
  assert.ok(sources > 30, `the Doppler source and the tank's sources are drawn (${sources} pixels)`);
});

// Drawn from a frame made here: a tank of 8 × 5 m at the origin with a wall
// in columns 63 and 64, a string above it bent up at its middle, and a
// Doppler set-up below with one front.
test('the drawing places the wall cells, the string and the Doppler parts where they are', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors, result } = await drawIn(session, ({ show, at }) => {
    const walls = [];
    for (let j = 0; j < 125; j++) if (Math.abs(0.04 * (j + 0.5) - 2.5) > 0.5) walls.push(j * 200 + 63, j * 200 + 64);
    const tank = { _0: { width: 8, height: 5, speed: 1, frequency: 1.5, amplitude: 1, sources: 0, sourceSeparation: 1.2,
      barrier: 'Single Slit', barrierX: 2.5, slitWidth: 1, slitSeparation: 1 } };
    const string = { _0: { length: 6, speed: 2, damping: 0, left: 'One Pulse', right: 'Fixed', amplitude: 0.4,
      frequency: 1, rightPulse: 0 } };
    const doppler = { _0: { waveSpeed: 3, frequency: 2, sourceSpeed: 1.2, length: 8, listenerOffset: 1 } };
    const waves = [
      { id: 'T', name: 'Δεξαμενή', kind: { tank }, center: { x: 0, y: 0 }, angle: 0 },
      { id: 'S', name: 'Χορδή', kind: { string }, center: { x: 0, y: 4 }, angle: 0 },
      { id: 'D', name: 'Doppler', kind: { doppler }, center: { x: 0, y: -5 }, angle: 0 },
    ];
    const description = { bodies: [], joints: [], lab: { waves, tanks: { T: { columns: 200, rows: 125, walls } }, marks: {} } };
    const field = new Float64Array(200 * 125);
    for (let j = 0; j < 125; j++) for (let i = 0; i < 200; i++) field[j * 200 + i] = Math.sin(i / 5);
    const bent = Array.from({ length: 301 }, (_, k) => (k >= 140 && k <= 160 ? 0.5 : 0));
    const frame = { waves: [{}, { string: bent }, { source: [-2, -5], fronts: [[-3, -5, 1]], heard: [2.5, null] }],
      tankFields: [field, null, null] };
    const texts = show(description, frame);
    return {
      texts,
      wall: at(-4 + 64 * 0.04, -1.5), slit: at(-4 + 64 * 0.04, 0), water: at(-2, -1.5),
      bent: at(0, 4.5), flat: at(-2, 4), off: at(-2, 4.5),
      listener: at(2, -4), source: at(-2, -5), front: at(-3, -4),
    };
  });
  await page.screenshot({ path: path.join(root, 'build/page-waves-drawing.png') });
  assert.deepEqual(errors, []);
  assert.ok(near(result.wall, WALL), `a wall cell is drawn as wall: ${result.wall}`);
  assert.ok(!near(result.slit, WALL), `the slit is open water: ${result.slit}`);
  assert.ok(result.water[2] > result.water[0] + 60, `the water is blue: ${result.water}`);
  assert.ok(near(result.bent, STRING), `the string is bent up at its middle: ${result.bent}`);
  assert.ok(near(result.flat, STRING), `and lies flat elsewhere: ${result.flat}`);
  assert.ok(!near(result.off, STRING), 'only where it is displaced');
  assert.ok(near(result.listener, LISTENER), `the listener 0.75·L along the track: ${result.listener}`);
  assert.ok(near(result.source, SOURCE), `the source where the frame puts it: ${result.source}`);
  assert.ok(!near(result.front, [242, 242, 242], 2), `the front is drawn round its centre: ${result.front}`);
  for (const text of ['Δεξαμενή', 'Χορδή', 'Doppler', '2,5 Hz', '–']) assert.ok(result.texts.includes(text), text);
});

test('the sound is off until the user turns it on; then it plays clicks and the heard tone', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ query: '?template=waves-and-sound' });
  await sceneLoaded(page);
  assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'false');
  await page.waitForFunction(() => !document.getElementById('run').disabled, null, { timeout: 5000 });
  await page.click('#run');
  await page.waitForFunction(() => tessary.state.t > 1, null, { timeout: 20000 });
  assert.deepEqual(await page.evaluate(() => tessary.sound), { on: false, tone: null, clicks: 0 });

  await page.click('#sound');
  assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'true');
  // The ball keeps bouncing; the first listener hears the approaching source above 440 Hz.
  await page.waitForFunction(() => tessary.sound.clicks > 0 && tessary.sound.tone > 440, null, { timeout: 20000 });
  await page.click('#run');
  await page.waitForFunction(() => tessary.sound.tone === null, null, { timeout: 5000 });
  await page.click('#sound');
  assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'false');
  assert.equal(await page.evaluate(() => tessary.sound.on), false);
  assert.deepEqual(errors, []);
});
