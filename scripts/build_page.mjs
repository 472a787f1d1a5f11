// Builds the page into build/page: the files the shell compiles in and that
// `make serve` serves. Script, stylesheet, engine and translations get a
// ten-hex-digit content hash in their names; the service worker gets the list
// of offline files and a version named after all of them.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const src = path.join(root, 'page');
const out = path.join(root, 'build/page');
const engineFile = path.join(root, 'build/wasm/engine.wasm');

const hash = (...parts) => {
  const h = crypto.createHash('sha256');
  for (const part of parts) h.update(part);
  return h.digest('hex');
};
const read = (file) => fs.readFileSync(file);
const write = (name, data) => {
  const file = path.join(out, name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, data);
  return name;
};
const copyTree = (from, to) => {
  if (!fs.existsSync(from)) return [];
  return fs.readdirSync(from, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(from, path.join(entry.parentPath ?? entry.path, entry.name)))
    .sort()
    .map((rel) => write(path.posix.join(to, rel.split(path.sep).join('/')), read(path.join(from, rel))));
};
const replaceOnce = (text, from, to) => {
  if (text.split(from).length !== 2) throw new Error(`index.html: expected exactly one ${from}`);
  return text.replace(from, to);
};

if (!fs.existsSync(engineFile)) {
  console.error(`${path.relative(root, engineFile)} is missing: run make wasm first`);
  process.exit(1);
}
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// The page script: the entry and its modules share one hash, and the modules
// move into a folder named by it, so that no changed module keeps its address.
// Module paths relative to modules/, folders included ("bench/edits.js").
const moduleNames = fs.readdirSync(path.join(src, 'modules'), { recursive: true })
  .filter((n) => n.endsWith('.js')).map((n) => n.split(path.sep).join('/')).sort();
const entry = read(path.join(src, 'app.js')).toString();
const scriptHash = hash(entry, ...moduleNames.flatMap((n) => [n, read(path.join(src, 'modules', n))])).slice(0, 10);
const moduleDir = `modules.${scriptHash}`;
const importPattern = /(from\s+|import\s*\(\s*)(['"])\.\/modules\//g;
const appName = write(`app.${scriptHash}.js`, entry.replace(importPattern, `$1$2./${moduleDir}/`));
const modules = moduleNames.map((n) => write(`${moduleDir}/${n}`, read(path.join(src, 'modules', n))));

const hashed = (name, data) => {
  const ext = path.extname(name);
  return write(`${path.basename(name, ext)}.${hash(data).slice(0, 10)}${ext}`, data);
};
const stylesName = hashed('styles.css', read(path.join(src, 'styles.css')));
const engineName = hashed('physics.wasm', read(engineFile));
const translationsName = hashed('el.json', read(path.join(root, 'content/translations/el.json')));

let index = read(path.join(src, 'index.html')).toString();
index = replaceOnce(index, 'href="styles.css"', `href="${stylesName}"`);
index = replaceOnce(index, 'src="app.js"', `src="${appName}"`);
index = replaceOnce(index, 'content="physics.wasm"', `content="${engineName}"`);
index = replaceOnce(index, 'content="el.json"', `content="${translationsName}"`);
write('index.html', index);

const statics = ['manifest.webmanifest', 'favicon.svg'].map((n) => write(n, read(path.join(src, n))));
const icons = copyTree(path.join(src, 'icons'), 'icons');
// The Turnstile page belongs to the web service; it is built here, never cached offline.
write('turnstile.html', read(path.join(src, 'turnstile.html')));
write('turnstile.js', read(path.join(src, 'turnstile.js')));

const katex = path.join(root, 'node_modules/katex/dist');
if (!fs.existsSync(katex)) {
  console.error('node_modules/katex is missing: run scripts/setup.sh first');
  process.exit(1);
}
const formulas = [write('katex/katex.min.css', read(path.join(katex, 'katex.min.css'))),
  ...copyTree(path.join(katex, 'fonts'), 'katex/fonts').filter((n) => n.endsWith('.woff2'))];

const scenes = copyTree(path.join(root, 'content/scenes'), 'scenes');
const bank = copyTree(path.join(root, 'content/trapeza'), 'trapeza');
// Help and guide pages are reached without their extension ("help" is help.html).
const helpPages = copyTree(path.join(root, 'content/help'), '.');
const pageAddresses = ['help', 'help-en', ...helpPages.filter((n) => /^(guide|guide-en)\.html$/.test(n)).map((n) => n.slice(0, -5))];

const files = ['./', ...new Set(pageAddresses), 'index.html', appName, ...modules, stylesName, engineName,
  translationsName, ...statics, ...icons, ...formulas, ...helpPages, ...scenes, ...bank];
const version = `lab-${hash(...files.filter((n) => fs.existsSync(path.join(out, n)) && !n.endsWith('/'))
  .flatMap((n) => [n, read(path.join(out, n))])).slice(0, 12)}`;

let worker = read(path.join(src, 'sw.js')).toString();
worker = worker.replace(/^const VERSION = .*$/m, `const VERSION = ${JSON.stringify(version)};`);
worker = worker.replace(/^const FILES = .*$/m, `const FILES = ${JSON.stringify(files)};`);
write('sw.js', worker);
console.log(`build/page: ${files.length} offline files, ${version}`);
