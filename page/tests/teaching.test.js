// Teaching material as a teacher writes it and a student meets it: a
// statement with formulas (HTML typed into it stays text), an exercise whose
// locked prediction is compared with the run, a lesson answered step by step,
// the solution checks run out of sight, and teacher and student modes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startSession, sceneLoaded, root, TEST_TIMEOUT } from './harness.js';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const card = (page, name) => page.locator(`#sceneCards [data-card="${name}"]`);
const textbox = (scope, name) => scope.getByRole('textbox', { name, exact: true });

async function teacherItem(page, label) {
  await page.click('#fileMenu');
  await page.getByRole('button', { name: label, exact: true }).click();
  await page.waitForSelector('#teachDialog[open]');
}

// Runs the scene with Space until `seconds` of scene time, then pauses with Space.
async function runFor(page, seconds) {
  await page.locator('#canvas').click({ position: { x: 5, y: 5 } });
  await page.keyboard.press('Space');
  await page.waitForFunction((s) => globalThis.tessary.state.t >= s, seconds, { timeout: 20000 });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => document.getElementById('run').getAttribute('aria-pressed') === 'false');
}

test('a statement typed with a formula is typeset, and a script tag in it shows as text and never runs', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await teacherItem(page, 'Εκφώνηση και λύση…');
  const dialog = page.locator('#teachDialog');
  await textbox(dialog, 'Εκφώνηση').click();
  await page.keyboard.type('Η ταχύτητα είναι $v = \\sqrt{2gh}$. <script>window.__ran = 1</script> <img src=x onerror="window.__ran = 2">');
  await textbox(dialog, 'Λύση').click();
  await page.keyboard.type('$$t = \\sqrt{\\frac{2h}{g}}$$');
  assert.equal(await dialog.locator('.teach-preview .katex').count(), 2, 'the preview typesets both formulas');
  await dialog.getByRole('button', { name: 'Αποθήκευση' }).click();
  await page.locator('#teachDialog').waitFor({ state: 'hidden' });

  const statement = card(page, 'problem');
  await statement.locator('.teach-problem-text .katex').waitFor();
  assert.match(await statement.locator('.teach-problem-text').innerText(), /<script>window\.__ran = 1<\/script> <img src=x onerror="window\.__ran = 2">/);
  assert.equal(await page.locator('#sceneCards script, #sceneCards img').count(), 0);
  assert.equal(await page.evaluate(() => window.__ran), undefined);
  await page.screenshot({ path: path.join(root, 'build/teaching-statement.png') });

  // The material belongs to the scene: Back to Start keeps it, and the solution waits folded for the student.
  await page.getByRole('button', { name: 'Όπως τη βλέπει ο μαθητής' }).click();
  await page.locator('#canvas').click({ position: { x: 5, y: 5 } });
  await page.keyboard.press('r');
  await statement.locator('.teach-problem-text .katex').waitFor();
  assert.equal(await statement.locator('details.teach-solution').getAttribute('open'), null);
  assert.equal(await statement.getByRole('button', { name: 'Αλλαγή…' }).count(), 0);
  await statement.locator('summary').click();
  assert.equal(await statement.locator('.teach-solution .katex-display').count(), 1);
  assert.deepEqual(errors, []);
});

test('a teacher sets an exercise with a trial run; the student locks a prediction, runs and compares', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await teacherItem(page, 'Άσκηση…');
  const dialog = page.locator('#teachDialog');
  await textbox(dialog, 'Ερώτηση').click();
  await page.keyboard.type('Σε πόσο χρόνο η μπάλα αγγίζει το έδαφος;');
  await dialog.getByLabel('Τι μετράται').selectOption('firstContactTime');
  await textbox(dialog, 'Μονάδα').fill('s');
  await dialog.getByRole('button', { name: 'Δοκιμαστική μέτρηση' }).click();
  // A ball 4.75 m above the ground lands after √(2h/g) = 0.984 s.
  assert.match(await dialog.getByRole('status').innerText(), /μετρά 0,98\d? s/);
  await dialog.getByRole('button', { name: 'Αποθήκευση' }).click();
  await page.locator('#teachDialog').waitFor({ state: 'hidden' });
  await page.getByRole('button', { name: 'Όπως τη βλέπει ο μαθητής' }).click();

  const exercise = card(page, 'exercise');
  await exercise.getByRole('textbox', { name: 'Η πρόβλεψή σου' }).fill('1,1');
  await exercise.getByRole('button', { name: 'Κλείδωμα πρόβλεψης' }).click();
  assert.match(await exercise.innerText(), /Κλειδωμένη πρόβλεψη: 1,1 s/);
  assert.equal(await exercise.getByRole('textbox').count(), 0, 'a locked prediction cannot be changed');
  await runFor(page, 1.3);
  await exercise.locator('.teach-result').waitFor();
  assert.match(await exercise.locator('.teach-result').innerText(), /Μέτρηση: 0,98\d? s · ✗ Εκτός ορίων \(±5 %\)/);

  await exercise.getByRole('button', { name: 'Νέα πρόβλεψη' }).click();
  await exercise.getByRole('textbox', { name: 'Η πρόβλεψή σου' }).fill('0,95');
  await exercise.getByRole('textbox', { name: 'Η πρόβλεψή σου' }).press('Enter');
  await exercise.getByRole('button', { name: 'Σύγκριση' }).click();
  assert.match(await exercise.locator('.teach-result').innerText(), /✓ Σωστή πρόβλεψη/);
  assert.deepEqual(errors, []);
});

test('a lesson of four kinds of question is answered step by step', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ query: '?template=free-fall-lesson' });
  await sceneLoaded(page);
  const lesson = card(page, 'lesson');
  const result = lesson.locator('.teach-result, .teach-note[role=status]');
  assert.match(await lesson.innerText(), /Βήμα 1 από 4/);

  await lesson.getByLabel('Ευθύγραμμη ομαλή').check();
  await lesson.getByRole('button', { name: 'Απάντηση' }).click();
  assert.equal(await result.innerText(), '✗ Όχι αυτό.');
  await lesson.getByLabel('Ευθύγραμμη ομαλά επιταχυνόμενη').check();
  await lesson.getByRole('button', { name: 'Απάντηση' }).click();
  assert.equal(await result.innerText(), '✓ Σωστά.');
  assert.equal(await lesson.locator('.teach-explanation .katex').count(), 1);

  await lesson.getByRole('button', { name: 'Επόμενο ›' }).click();
  await lesson.getByRole('textbox', { name: 'Απάντηση' }).fill('9,2');
  await lesson.getByRole('textbox', { name: 'Απάντηση' }).press('Enter');
  assert.equal(await result.innerText(), '✗ Ξαναδές τον υπολογισμό σου.');
  await lesson.getByRole('textbox', { name: 'Απάντηση' }).fill('9,65');
  await lesson.getByRole('button', { name: 'Απάντηση' }).click();
  assert.equal(await result.innerText(), '✓ Σωστά.');

  await lesson.getByRole('button', { name: 'Επόμενο ›' }).click();
  await lesson.getByRole('textbox', { name: 'Η πρόβλεψή σου' }).fill('9,7');
  await lesson.getByRole('button', { name: 'Κλείδωμα πρόβλεψης' }).click();
  await runFor(page, 1.5);
  await lesson.locator('.teach-result').waitFor();
  assert.match(await lesson.locator('.teach-result').innerText(), /Μέτρηση: 9,\d+ m\/s · ✓ Σωστή πρόβλεψη/);

  await lesson.getByRole('button', { name: 'Επόμενο ›' }).click();
  await lesson.getByRole('textbox', { name: 'Η απάντησή σου' }).fill('Όχι: ο χρόνος δεν εξαρτάται από τη μάζα.');
  await lesson.getByRole('button', { name: 'Κράτηση απάντησης' }).click();
  assert.equal(await result.innerText(), 'Η απάντηση κρατήθηκε.');
  assert.equal(await lesson.getByRole('button', { name: 'Επόμενο ›' }).isDisabled(), true);

  // Going back shows the answers given.
  await lesson.getByRole('button', { name: '‹ Προηγούμενο' }).click();
  assert.match(await lesson.innerText(), /Βήμα 3 από 4[\s\S]*Κλειδωμένη πρόβλεψη: 9,7 m\/s/);
  await page.locator('.rail').screenshot({ path: path.join(root, 'build/teaching-lesson.png') });
  assert.deepEqual(errors, []);
});

test('a teacher writes a lesson step, and the student answers it', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open();
  await sceneLoaded(page);
  await teacherItem(page, 'Μάθημα…');
  const dialog = page.locator('#teachDialog');
  await textbox(dialog, 'Τίτλος του μαθήματος').fill('Πτώση');
  await textbox(dialog, 'Κείμενο του βήματος').fill('Άφησε τη μπάλα.');
  await dialog.getByLabel('Ερώτηση', { exact: true }).first().selectOption('choice');
  await dialog.getByRole('button', { name: 'Αποθήκευση' }).click();
  assert.match(await dialog.getByRole('alert').innerText(), /Βήμα 1: γράψε την ερώτηση/);
  await textbox(dialog, 'Ερώτηση').fill('Πέφτει πιο γρήγορα μια βαρύτερη μπάλα;');
  await textbox(dialog, 'Επιλογές (μία ανά γραμμή)').fill('Ναι\nΌχι');
  await textbox(dialog, 'Σωστή επιλογή (αριθμός)').fill('2');
  await dialog.getByRole('button', { name: 'Αποθήκευση' }).click();
  await page.locator('#teachDialog').waitFor({ state: 'hidden' });

  const lesson = card(page, 'lesson');
  assert.match(await lesson.innerText(), /Μάθημα: Πτώση[\s\S]*Βήμα 1 από 1/);
  await lesson.getByLabel('Όχι').check();
  await lesson.getByRole('button', { name: 'Απάντηση' }).click();
  assert.equal(await lesson.locator('.teach-result').innerText(), '✓ Σωστά.');
  assert.deepEqual(errors, []);
});

test('solution checks run out of sight and mark each answer with the value measured', { timeout: TEST_TIMEOUT }, async () => {
  const { page, errors } = await session.open({ query: '?template=free-fall-lesson' });
  await sceneLoaded(page);
  await teacherItem(page, 'Έλεγχοι λύσης…');
  const dialog = page.locator('#teachDialog');
  await dialog.getByRole('button', { name: 'Έλεγχος τώρα' }).click();
  const outcomes = dialog.locator('.teach-check-outcome');
  // y = 5 − ½·9,81·0,5² = 3,774 m and vy = −4,905 m/s, read from the run's frames.
  assert.match((await outcomes.allInnerTexts()).join(' | '), /^✓ 3,77\d m \| ✓ −4,90\d m\/s$/);
  assert.equal(await dialog.getByRole('status').innerText(), 'Περνούν 2 από 2 ελέγχους.');

  await dialog.getByRole('textbox', { name: 'Αναμενόμενη τιμή' }).first().fill('4');
  await dialog.getByRole('button', { name: 'Έλεγχος τώρα' }).click();
  assert.match((await outcomes.allInnerTexts()).join(' | '), /^✗ 3,77\d m \| ✓ −4,90\d m\/s$/);
  await dialog.getByRole('textbox', { name: 'Τύπος' }).first().fill('');
  await dialog.getByRole('button', { name: 'Αποθήκευση' }).click();
  assert.equal(await dialog.getByRole('alert').innerText(), 'Έλεγχος 1: γράψε τον τύπο.');
  await dialog.getByRole('button', { name: 'Άκυρο' }).click();

  // Teacher mode shows the solution open and an editor on each card.
  assert.equal(await card(page, 'problem').locator('details.teach-solution').getAttribute('open'), '');
  assert.equal(await page.locator('#sceneCards').getByRole('button', { name: 'Αλλαγή…' }).count(), 3);
  assert.deepEqual(errors, []);
});
