// Takes the pictures of the help and guide pages (content/help/help/*.png)
// from the built page in the system's Chromium. Run after `make page`:
//   node scripts/help_pictures.mjs
import path from 'node:path';
import { startSession, sceneLoaded, root } from '../page/tests/harness.js';

const out = (name) => path.join(root, 'content/help/help', name);
const session = await startSession();
try {
  const { page } = await session.open({ query: '?template=free-fall-lesson' });
  await sceneLoaded(page);
  const exercise = page.locator('#sceneCards [data-card="exercise"]');
  await exercise.getByRole('textbox', { name: 'Η πρόβλεψή σου' }).fill('0,95');
  await exercise.getByRole('button', { name: 'Κλείδωμα πρόβλεψης' }).click();
  await page.click('#run');
  await page.waitForFunction(() => globalThis.tessary.state.t >= 1.2);
  await page.click('#run');
  await exercise.locator('.teach-result').waitFor();
  await page.screenshot({ path: out('workspace.png') });
  await page.locator('.rail').screenshot({ path: out('cards.png') });

  await page.click('#fileMenu');
  await page.locator('#filePopover').screenshot({ path: out('teacher-menu.png') });
  await page.getByRole('button', { name: 'Μάθημα…' }).click();
  await page.locator('#teachDialog').evaluate((d) => { d.scrollTop = 0; });
  await page.locator('#teachDialog').screenshot({ path: out('lesson-editor.png') });
} finally {
  await session.close();
}
