// Video and report as a user makes them: with the sound on, "Βίντεο"
// pressed, the scene run for three seconds, "Βίντεο" pressed again saves a
// WebM file with picture and sound that a decoder plays for about three seconds; "Αναφορά (PDF)" prints the report.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

// The EBML elements of a WebM file that say what it is and how long it runs.
function readWebm(bytes) {
  const id = (at) => {
    const b = bytes[at];
    const length = b >= 0x80 ? 1 : b >= 0x40 ? 2 : b >= 0x20 ? 3 : 4;
    return { value: bytes.readUIntBE(at, length), length };
  };
  const size = (at) => {
    let length = 1;
    while (!(bytes[at] & (0x80 >> (length - 1)))) length++;
    let value = bytes[at] & (0xff >> length);
    let unknown = value === 0xff >> length;
    for (let i = 1; i < length; i++) {
      value = value * 256 + bytes[at + i];
      if (bytes[at + i] !== 0xff) unknown = false;
    }
    return { value, length, unknown };
  };
  const found = { clusters: [], codecs: [] };
  // Segment, Info, EBML header, Tracks, TrackEntry, BlockGroup; clusters are walked on their own.
  const CONTAINERS = new Set([0x18538067, 0x1549a966, 0x1a45dfa3, 0x1654ae6b, 0xae, 0xa0]);
  const walk = (from, to, cluster) => {
    let at = from;
    while (at < to) {
      const i = id(at);
      const s = size(at + i.length);
      const start = at + i.length + s.length;
      const end = s.unknown ? to : Math.min(start + s.value, to);
      if (i.value === 0x86) found.codecs.push(bytes.toString('latin1', start, end));
      else if (i.value === 0x4282) found.docType = bytes.toString('latin1', start, end);
      else if (i.value === 0x2ad7b1) found.timecodeScale = bytes.readUIntBE(start, end - start);
      else if (i.value === 0x4489) found.duration = end - start === 8 ? bytes.readDoubleBE(start) : bytes.readFloatBE(start);
      else if (i.value === 0xe7 && cluster) cluster.time = bytes.readUIntBE(start, end - start);
      else if ((i.value === 0xa3 || i.value === 0xa1) && cluster) cluster.last = Math.max(cluster.last, bytes.readInt16BE(start + size(start).length));
      if (i.value === 0x1f43b675) {
        const c = { time: 0, last: 0 };
        found.clusters.push(c);
        walk(start, end, c);
      } else if (CONTAINERS.has(i.value)) walk(start, end, cluster);
      at = end;
    }
  };
  assert.equal(bytes.readUInt32BE(0), 0x1a45dfa3, 'an EBML header');
  walk(0, bytes.length, null);
  return found;
}

test('a video of three seconds saves as WebM with its duration, and Chromium decodes it', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ query: '?template=free-fall-lesson' });
  await sceneLoaded(page);
  assert.equal(await page.isDisabled('#record'), false);
  await page.click('#sound');
  await page.click('#record');
  assert.equal(await page.getAttribute('#record', 'aria-pressed'), 'true');
  await page.click('#run');
  await page.waitForTimeout(3000);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#record')]);
  assert.equal(download.suggestedFilename(), 'Ελεύθερη πτώση: μάθημα.webm'.replace(':', '-'));
  const file = path.join(root, 'build/video-test.webm');
  await download.saveAs(file);
  const bytes = fs.readFileSync(file);

  const webm = readWebm(bytes);
  assert.equal(webm.docType, 'webm');
  assert.deepEqual(webm.codecs.map((c) => c.slice(0, 2)).sort(), ['A_', 'V_'], 'a video track and the sound track');
  const scale = (webm.timecodeScale || 1000000) / 1e9;
  const written = webm.duration * scale;
  // Three seconds of waiting, plus the time the clicks themselves take.
  assert.ok(written > 2.9 && written < 4.5, `the written duration ${written} s`);
  const last = webm.clusters.at(-1);
  const framesEnd = (last.time + last.last) * scale;
  assert.ok(framesEnd > 2.5 && framesEnd <= written + 0.1, `the last frame at ${framesEnd} s`);

  // Chromium's own decoder: the file loads, shows frames and runs about as long.
  const played = await page.evaluate(async (base64) => {
    const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const video = document.createElement('video');
    video.muted = true;
    video.src = URL.createObjectURL(new Blob([data], { type: 'video/webm' }));
    await new Promise((resolve, reject) => {
      video.addEventListener('loadeddata', resolve, { once: true });
      video.addEventListener('error', () => reject(new Error(`decoder: ${video.error && video.error.message}`)), { once: true });
    });
    video.currentTime = 2;
    await new Promise((resolve) => video.addEventListener('seeked', resolve, { once: true }));
    return { duration: video.duration, width: video.videoWidth, height: video.videoHeight };
  }, bytes.toString('base64'));
  assert.ok(Math.abs(played.duration - written) < 0.3, `the decoder's duration ${played.duration} s`);
  assert.ok(played.width > 0 && played.height > 0);
  assert.deepEqual(errors, []);
});

test('the report prints the statement, scene, exercise, lesson with the answers given, and the solution', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({
    query: '?template=free-fall-lesson',
    before: (p) => p.addInitScript(() => { window.print = () => { window.__printed = (window.__printed || 0) + 1; }; }),
  });
  await sceneLoaded(page);
  const exercise = page.locator('#sceneCards [data-card="exercise"]');
  await exercise.getByRole('textbox', { name: 'Η πρόβλεψή σου' }).fill('0,98');
  await exercise.getByRole('button', { name: 'Κλείδωμα πρόβλεψης' }).click();
  await page.click('#fileMenu');
  await page.getByRole('button', { name: 'Αναφορά (PDF)' }).click();
  await page.waitForFunction(() => window.__printed === 1);

  const report = page.locator('#reportPage');
  assert.deepEqual(await report.locator('h2').allInnerTexts(), ['Εκφώνηση', 'Σκηνή', 'Άσκηση', 'Μάθημα: Ελεύθερη πτώση', 'Λύση']);
  assert.match(await report.locator('section').nth(2).innerText(), /Πρόβλεψη: 0,98 s/);
  assert.equal(await report.locator('section').nth(1).locator('img').evaluate((img) => img.src.startsWith('data:image/png')), true);
  assert.ok(await report.locator('.katex').count() >= 3, 'formulas are typeset in the report');

  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.isVisible('.topbar'), false);
  assert.equal(await page.isVisible('#reportPage'), true);
  await page.screenshot({ path: path.join(root, 'build/report-print.png'), fullPage: true });
  await page.emulateMedia({ media: 'screen' });
  assert.equal(await page.isVisible('#reportPage'), false);
  assert.deepEqual(errors, []);
});
