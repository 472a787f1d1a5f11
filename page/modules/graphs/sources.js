// What a graph card can plot from the scene description: its bodies, its
// points, its circuit parts and its gases, each with the words the card's
// menu shows for it.

const KINDS = [
  { kind: 'body', list: (d) => d.bodies, noun: 'Σώμα' },
  { kind: 'point', list: (d) => d.points, noun: 'Σημείο' },
  { kind: 'circuit', list: (d) => d.lab && d.lab.circuit, noun: 'Στοιχείο κυκλώματος' },
  { kind: 'gas', list: (d) => d.lab && d.lab.gases, noun: 'Αέριο' },
];

// [{ kind, index, id, label }] in menu order; fixed bodies are left out,
// they do not move.
export function plotSources(description) {
  if (!description) return [];
  const sources = [];
  for (const { kind, list, noun } of KINDS) {
    const items = list(description);
    if (!Array.isArray(items)) continue;
    items.forEach((item, index) => {
      if (kind === 'body' && item && item.fixed) return;
      const name = item && typeof item.name === 'string' && item.name.trim() ? item.name.trim() : `${noun} ${index + 1}`;
      const id = item && typeof item.id === 'string' ? item.id : '';
      sources.push({ kind, index, id, label: name });
    });
  }
  return sources;
}

// The source a saved series names (by body id, else by kind and index).
export function findSource(sources, saved) {
  if (!saved) return sources[0] || null;
  if (saved.bodyID) {
    const byId = sources.find((s) => s.kind === 'body' && s.id === saved.bodyID);
    if (byId) return byId;
  }
  if (saved.source) {
    const byPlace = sources.find((s) => s.kind === saved.source.kind && s.index === saved.source.index);
    if (byPlace) return byPlace;
  }
  return sources[0] || null;
}

export const sourceKey = (source) => (source ? `${source.kind}:${source.index}` : '');

// The quantities a source of `kind` records, by name; bodies and points
// have all but the circuit and gas ones.
const CIRCUIT = new Set(['Time', 'Voltage V', 'Current I', 'Power P']);
const GAS = new Set(['Time', 'Temperature T', 'Pressure P', 'Volume V', 'Internal Energy U', 'Heat In Q', 'Work on Gas W',
  'Mean Speed', 'RMS Speed']);
export function offeredQuantity(kind, name) {
  if (kind === 'circuit') return CIRCUIT.has(name);
  if (kind === 'gas') return GAS.has(name);
  return name === 'Time' || (!CIRCUIT.has(name) && !GAS.has(name));
}
