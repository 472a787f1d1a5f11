// The inspector card of the selected body or connection: its fields, each
// changed by one edit; "Property +" for the body's additions. Away from the
// start it stays open but locked, with a way back to the start.
import { parseNumber } from '../format.js';
import { BODY_FIELDS, JOINT_FIELDS, BODY_ADDITIONS, BODY_VECTORS, fieldText } from './inspector_fields.js';

const NOT_A_NUMBER = 'Γράψε έναν αριθμό.';

export class Inspector {
  // bench: { page, edits, say, backToStart() }
  constructor(element, bench) {
    this.element = element;
    this.bench = bench;
    this.target = null; // { body } or { joint }
  }

  open(target) {
    this.target = target;
    this.render();
  }

  close() {
    this.target = null;
    this.element.hidden = true;
    this.element.replaceChildren();
  }

  // Shown again after every change: the values are the description's.
  render() {
    const description = this.bench.page.description;
    const target = this.target;
    const list = target && description && (target.body !== undefined ? description.bodies : description.joints);
    const index = target && (target.body !== undefined ? target.body : target.joint);
    const item = list && list[index];
    if (!item) {
      this.close();
      return;
    }
    const locked = !this.bench.edits.atStart();
    const card = document.createElement('form');
    card.className = 'inspector-card';
    card.addEventListener('submit', (event) => event.preventDefault());
    const heading = document.createElement('h2');
    heading.textContent = item.name || '';
    card.append(heading);
    if (target.body !== undefined) {
      for (const field of BODY_FIELDS) {
        if (field.moving && item.fixed) continue;
        card.append(this.row(field, field.read(item), locked, (v) => field.request(index, item, v)));
      }
      if (!item.fixed) card.append(this.vectors(index, item, locked));
      card.append(this.additions(index, locked));
    } else {
      for (const field of JOINT_FIELDS) {
        if (field.shows(item)) card.append(this.row(field, field.read(item), locked, (v) => field.request(index, v)));
      }
    }
    if (locked) {
      const back = document.createElement('button');
      back.type = 'button';
      back.className = 'back-to-start';
      back.textContent = '↺ Πίσω στην αρχή';
      back.addEventListener('click', () => this.bench.backToStart());
      card.append(back);
    }
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'inspector-close';
    close.textContent = 'Κλείσιμο';
    close.addEventListener('click', () => this.close());
    card.append(close);
    this.element.replaceChildren(card);
    this.element.hidden = false;
  }

  row(field, value, locked, request) {
    const label = document.createElement('label');
    label.className = 'inspector-row';
    const name = document.createElement('span');
    name.textContent = field.unit ? `${field.label} (${field.unit})` : field.label;
    const input = document.createElement('input');
    input.name = field.key;
    input.disabled = locked;
    if (field.kind === 'check') {
      input.type = 'checkbox';
      input.checked = value;
      input.addEventListener('change', () => this.bench.edits.apply(request(input.checked)));
    } else if (field.kind === 'color') {
      input.type = 'color';
      input.value = value;
      input.addEventListener('change', () => this.bench.edits.apply(request(input.value)));
    } else {
      input.type = 'text';
      input.value = field.kind === 'text' ? value || '' : fieldText(value);
      if (field.kind !== 'text') input.inputMode = 'decimal';
      input.addEventListener('change', () => {
        if (field.kind === 'text') return this.bench.edits.apply(request(input.value));
        const number = parseNumber(input.value);
        if (!Number.isFinite(number)) return this.bench.say(NOT_A_NUMBER);
        return this.bench.edits.apply(request(number));
      });
    }
    label.append(name, input);
    return label;
  }

  vectors(index, body, locked) {
    const group = document.createElement('fieldset');
    group.className = 'body-vectors';
    const legend = document.createElement('legend');
    legend.textContent = 'Εμφάνιση για αυτό το σώμα';
    group.append(legend);
    const on = new Set(Array.isArray(body.vectors) ? body.vectors : []);
    for (const [key, label] of BODY_VECTORS) {
      const row = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.name = `vector-${key}`;
      box.checked = on.has(key);
      box.disabled = locked;
      box.addEventListener('change', () => {
        if (box.checked) on.add(key);
        else on.delete(key);
        this.bench.edits.apply({ bodyVectors: { body: index, vectors: BODY_VECTORS.map(([k]) => k).filter((k) => on.has(k)) } });
      });
      row.append(box, document.createTextNode(` ${label}`));
      group.append(row);
    }
    return group;
  }

  additions(index, locked) {
    const select = document.createElement('select');
    select.className = 'property-plus';
    select.disabled = locked;
    select.setAttribute('aria-label', 'Ιδιότητα +');
    const prompt = document.createElement('option');
    prompt.textContent = 'Ιδιότητα +';
    prompt.value = '';
    select.append(prompt);
    BODY_ADDITIONS.forEach((addition, k) => {
      const option = document.createElement('option');
      option.value = String(k);
      option.textContent = addition.label;
      select.append(option);
    });
    select.addEventListener('change', () => {
      const addition = BODY_ADDITIONS[Number(select.value)];
      select.value = '';
      if (!addition) return;
      const text = addition.asks ? window.prompt(addition.asks, '') : '';
      if (addition.asks && !text) return;
      this.bench.edits.apply(addition.request(index, text));
    });
    return select;
  }
}
