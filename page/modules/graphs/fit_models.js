// The curve models a graph card can fit, in the engine's numbering: the name
// saved with the scene, the Greek label of the menu, the equation as the card
// writes it and the model's value at x (to draw the fitted curve).
import { formatNumber } from '../format.js';

const n = (value) => formatNumber(value, { digits: 4 });
// "+ 4,9" or "− 4,9": a coefficient joined to the terms before it.
const term = (value) => (value < 0 ? ` − ${n(-value)}` : ` + ${n(value)}`);

export const FIT_MODELS = [
  { kind: 0, name: 'No Fit', label: 'Χωρίς προσαρμογή', equation: () => '', at: () => NaN },
  {
    kind: 1, name: 'Line', label: 'Ευθεία',
    equation: ([c0, c1]) => `y = ${n(c1)}·x${term(c0)}`,
    at: ([c0, c1], x) => c0 + c1 * x,
  },
  {
    kind: 2, name: 'Parabola', label: 'Παραβολή',
    equation: ([c0, c1, c2]) => `y = ${n(c2)}·x²${term(c1)}·x${term(c0)}`,
    at: ([c0, c1, c2], x) => c0 + x * (c1 + x * c2),
  },
  {
    kind: 3, name: 'Sine', label: 'Ημίτονο',
    equation: ([a, w, phi, c]) => `y = ${n(a)}·ημ(${n(w)}·x${term(phi)})${term(c)}`,
    at: ([a, w, phi, c], x) => a * Math.sin(w * x + phi) + c,
  },
  {
    kind: 4, name: 'Damped Sine', label: 'Φθίνουσα ταλάντωση',
    equation: ([a, g, w, phi, c]) => `y = ${n(a)}·e^(−${n(g)}·x)·ημ(${n(w)}·x${term(phi)})${term(c)}`,
    at: ([a, g, w, phi, c], x) => a * Math.exp(-g * x) * Math.sin(w * x + phi) + c,
  },
  {
    kind: 5, name: 'Exponential', label: 'Εκθετική',
    equation: ([a, k, c]) => `y = ${n(a)}·e^(${n(k)}·x)${term(c)}`,
    at: ([a, k, c], x) => a * Math.exp(k * x) + c,
  },
];

export function fitModel(name) {
  return FIT_MODELS.find((model) => model.name === name) || FIT_MODELS[0];
}
