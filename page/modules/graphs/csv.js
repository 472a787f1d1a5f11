// CSV files of the graphs and the sweep table, written as Greek spreadsheets
// read them: columns split by ";" and numbers with a decimal comma, at full
// precision.
import { inDesktop, invokeWithBody } from '../shell.js';

const cell = (value) => (Number.isFinite(value) ? String(value).replace('.', ',') : '');
// A text that a spreadsheet would take for a formula ("=…", "+…", "-…",
// "@…": a body's name is the scene author's) is kept as text by a leading '.
const quoted = (text) => `"${String(text).replace(/^[=+\-@\t\r]/, "'$&").replace(/"/g, '""')}"`;

// One x column and a y column per series when the series share their x
// values (one run's samples); an x and a y column each when they do not.
export function csvText(xName, columns) {
  const first = columns[0];
  const shared = columns.every((c) => c.xs.length === first.xs.length && c.xs.every((x, i) => x === first.xs[i]));
  const table = shared
    ? { header: [xName, ...columns.map((c) => c.name)], series: [first.xs, ...columns.map((c) => c.ys)] }
    : { header: columns.flatMap((c) => [`${c.name}: ${xName}`, c.name]), series: columns.flatMap((c) => [c.xs, c.ys]) };
  const longest = table.series.reduce((n, s) => Math.max(n, s.length), 0);
  const rows = [];
  for (let i = 0; i < longest; i++) rows.push(table.series.map((s) => (i < s.length ? cell(s[i]) : '')).join(';'));
  return `${[table.header.map(quoted).join(';'), ...rows].join('\r\n')}\r\n`;
}

// A table of rows of cells (numbers or texts) under its header.
export function tableCsv(header, rows) {
  const line = (cells) => cells.map((c) => (typeof c === 'number' ? cell(c) : quoted(c))).join(';');
  return `${[line(header), ...rows.map(line)].join('\r\n')}\r\n`;
}

// Saves through the desktop shell's save command, else as a download;
// resolves to '' or to the shell's reason when the save failed.
export async function downloadText(name, text) {
  const bytes = new TextEncoder().encode(`\ufeff${text}`); // the mark tells spreadsheets it is UTF-8
  if (inDesktop()) {
    try {
      await invokeWithBody('save_file', bytes, { 'x-file-name': name });
      return '';
    } catch (error) {
      return `Το αρχείο δεν αποθηκεύτηκε: ${error.message}`;
    }
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  return '';
}
