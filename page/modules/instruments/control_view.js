// A control on the canvas: a slider or a number field that sets its
// property, or a button that switches it or runs, resets or steps the scene.
import { formatNumber } from '../format.js';

const RUN_ACTIONS = ['Run / Pause', 'Back to Start', 'Step'];
const BUTTON_TEXTS = { 'Run / Pause': 'Εκκίνηση / Παύση', 'Back to Start': 'Αρχή', Step: 'Βήμα' };
const SLIDER_STEPS = 200;

function part(tag, className) {
  const node = document.createElement(tag);
  node.className = className;
  return node;
}

function title(control) {
  return control.label || [control.target || control.variable, control.property].filter(Boolean).join(' · ');
}

// `set(value)` applies a value; `act(action)` carries out a run action.
export function controlElement(control, { set, act }) {
  const style = control.style || 'Slider';
  const element = part('div', 'instrument control');
  const handle = part('div', 'instrument-label');
  const view = { element, handle, style, input: null, shown: part('output', 'control-value'), button: null };
  element.append(handle);
  if (style === 'Button') {
    const button = part('button', 'control-button');
    button.type = 'button';
    button.addEventListener('click', () => {
      if (RUN_ACTIONS.includes(view.action)) act(view.action);
      else set(view.on ? view.minimum : view.maximum); // "Switch On/Off"
    });
    view.button = button;
    element.append(button);
    return view;
  }
  const input = part('input', style === 'Number Field' ? 'control-field' : 'control-slider');
  input.type = style === 'Number Field' ? 'number' : 'range';
  input.step = 'any';
  input.setAttribute('aria-label', title(control));
  input.addEventListener(style === 'Number Field' ? 'change' : 'input', () => set(Number(input.value)));
  view.input = input;
  element.append(input, view.shown);
  return view;
}

export function showControl(view, control) {
  if (!view) return;
  view.handle.textContent = title(control);
  view.action = control.action || 'Switch On/Off';
  view.minimum = control.minimum;
  view.maximum = control.maximum;
  const value = Number(control.value);
  if (view.button) {
    view.on = Number.isFinite(value) && value === control.maximum;
    view.button.textContent = BUTTON_TEXTS[view.action] || (view.on ? 'Ανοιχτό' : 'Κλειστό');
    view.button.setAttribute('aria-pressed', String(view.on));
    return;
  }
  const input = view.input;
  input.min = String(control.minimum);
  input.max = String(control.maximum);
  if (input.type === 'range') input.step = String((control.maximum - control.minimum) / SLIDER_STEPS || 'any');
  // The value the user is setting is not overwritten under their hand.
  if (document.activeElement !== input && Number.isFinite(value)) input.value = String(value);
  view.shown.textContent = formatNumber(value, { unit: control.unit || '' });
}
