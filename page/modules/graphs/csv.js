// CSV files of the graphs and the sweep table, written as Greek spreadsheets
// read them: columns split by ";" and numbers with a decimal comma, at full
// precision.
import { inDesktop, invokeWithBody } from '../shell.js';

const cell = (value) => (Number.isFinite(value) ? String(value).replace('.', ',') : '');
const quoted = (text) => `"${String(text).replace(/"/g, '""')}"`;

// One x column and one y column per series; series of different lengths
// leave their missing cells empty.
export function csvText(xName, columns) {
  const header = [quoted(xName), ...columns.map((c) => quoted(c.name))].join(';');
  const rows = [];
  const longest = columns.reduce((n, c) => Math.max(n, c.xs.length), 0);
  for (let i = 0; i < longest; i++) {
    const x = columns.find((c) => i < c.xs.length).xs[i];
    rows.push([cell(x), ...columns.map((c) => (i < c.ys.length ? cell(c.ys[i]) : ''))].join(';'));
  }
  return `${[header, ...rows].join('\r\n')}\r\n`;
}

// A table of rows of cells (numbers or texts) under its header.
export function tableCsv(header, rows) {
  const line = (cells) => cells.map((c) => (typeof c === 'number' ? cell(c) : quoted(c))).join(';');
  return `${[line(header), ...rows.map(line)].join('\r\n')}\r\n`;
}

// Saves through the desktop shell's save command, else as a download.
export async function downloadText(name, text) {
  const bytes = new TextEncoder().encode(`\ufeff${text}`); // the mark tells spreadsheets it is UTF-8
  if (inDesktop()) {
    await invokeWithBody('save_file', bytes, { 'x-file-name': name });
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/csv' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}
