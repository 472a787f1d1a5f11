// The settings of one meter or control, opened by a double-click on it: the
// fields of the engine's instrument edit, sent as one request when applied;
// the engine's refusal (a formula that does not parse) stays in the form.
import { quantityName } from '../graphs/quantity_labels.js';

const METER_STYLES = [['digital', 'Αριθμός'], ['bar', 'Μπάρα']];
const CONTROL_STYLES = [['Slider', 'Ολισθητής'], ['Number Field', 'Πεδίο αριθμού'], ['Button', 'Κουμπί']];
const ACTIONS = [['Switch On/Off', 'Διακόπτης'], ['Run / Pause', 'Εκκίνηση / Παύση'], ['Back to Start', 'Αρχή'], ['Step', 'Βήμα']];

// The fields of each kind: request member, label, input kind, and the
// reply's member it starts from.
const FIELDS = {
  meter: [
    ['label', 'Ετικέτα', 'text'], ['style', 'Εμφάνιση', METER_STYLES], ['quantity', 'Μέγεθος', 'choices'],
    ['formula', 'Τύπος', 'text'], ['unit', 'Μονάδα', 'text', 'ownUnit'], ['minimum', 'Ελάχιστο', 'number'],
    ['maximum', 'Μέγιστο', 'number'], ['condition', 'Κλείδωμα όταν', 'text'],
  ],
  control: [
    ['label', 'Ετικέτα', 'text'], ['style', 'Εμφάνιση', CONTROL_STYLES], ['property', 'Ιδιότητα', 'choices'],
    ['minimum', 'Ελάχιστο', 'number'], ['maximum', 'Μέγιστο', 'number'], ['action', 'Ενέργεια κουμπιού', ACTIONS],
  ],
};

function input(kind, value, choices) {
  if (kind === 'text' || kind === 'number') {
    const field = document.createElement('input');
    field.type = kind;
    if (kind === 'number') field.step = 'any';
    field.value = value === undefined || value === null ? '' : String(value);
    return field;
  }
  const menu = document.createElement('select');
  const entries = kind === 'choices' ? (choices || []).map((c) => [c, quantityName(String(c))]) : kind;
  for (const [v, text] of entries) menu.append(Object.assign(document.createElement('option'), { value: v, textContent: text }));
  if (value !== undefined) menu.value = String(value);
  return menu;
}

// A form for instrument `index` of `kind` ("meter" or "control") as the
// engine's `reply` shows it; `done()` after an accepted edit.
export function instrumentEditor(engine, kind, index, reply, done) {
  const form = document.createElement('form');
  form.className = 'instrument-editor';
  const inputs = FIELDS[kind].map(([member, text, type, from]) => {
    const field = input(type, reply[from || member], reply.choices);
    const label = document.createElement('label');
    label.append(text, field);
    form.append(label);
    return [member, type, field];
  });
  const message = document.createElement('p');
  message.className = 'instrument-editor-message';
  message.setAttribute('role', 'alert');
  const apply = Object.assign(document.createElement('button'), { type: 'submit', textContent: 'Εφαρμογή' });
  const cancel = Object.assign(document.createElement('button'), { type: 'button', textContent: 'Άκυρο' });
  form.append(message, apply, cancel);
  cancel.addEventListener('click', () => form.remove());
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const request = { [kind]: index };
    for (const [member, type, field] of inputs) {
      if (type === 'number') {
        if (field.value.trim() !== '') request[member] = Number(field.value);
      } else {
        request[member] = field.value;
      }
    }
    if (engine.callText('lab_instrument_edit', JSON.stringify(request)) !== 0) {
      message.textContent = engine.resultText() || 'Η ρύθμιση δεν έγινε.';
      return;
    }
    form.remove();
    done();
  });
  // Keys typed here are not the run's shortcuts, and a press does not drag.
  form.addEventListener('keydown', (event) => event.stopPropagation());
  form.addEventListener('pointerdown', (event) => event.stopPropagation());
  return form;
}
