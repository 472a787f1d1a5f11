// The fields of the body and connection inspectors: what each shows from
// the scene description and the edit request a new value becomes.
import { formatNumber } from '../format.js';

// A body's field changes through its specification; the name stays unless
// the field is the name.
const spec = (key) => (i, body, value) => ({ update: { body: i, spec: { name: body.name, [key]: value } } });

export const BODY_FIELDS = [
  { key: 'name', label: 'Όνομα', kind: 'text', read: (b) => b.name, request: (i, b, v) => ({ update: { body: i, spec: { name: v } } }) },
  { key: 'color', label: 'Χρώμα', kind: 'color', read: (b) => hexColor(b.fill), request: (i, b, v) => ({ bodyColor: { body: i, color: v.toUpperCase() } }) },
  { key: 'fixed', label: 'Ακίνητο', kind: 'check', read: (b) => Boolean(b.fixed), request: spec('fixed') },
  { key: 'mass', label: 'Μάζα', unit: 'kg', read: (b) => b.mass, request: spec('mass'), moving: true },
  { key: 'friction', label: 'Τριβή ολίσθησης μ', read: (b) => b.friction, request: spec('friction') },
  { key: 'staticFriction', label: 'Στατική τριβή μₛ', read: (b) => b.staticFriction, request: spec('staticFriction') },
  { key: 'restitution', label: 'Ελαστικότητα', read: (b) => b.restitution, request: spec('restitution') },
  { key: 'vx', label: 'Αρχική ταχύτητα x', unit: 'm/s', read: (b) => (b.velocity || [])[0], request: spec('vx'), moving: true },
  { key: 'vy', label: 'Αρχική ταχύτητα y', unit: 'm/s', read: (b) => (b.velocity || [])[1], request: spec('vy'), moving: true },
  { key: 'angle', label: 'Γωνία', unit: '°', read: (b) => b.angle, request: spec('angle') },
  { key: 'omega', label: 'Γωνιακή ταχύτητα', unit: 'rad/s', read: (b) => b.omega, request: spec('omega'), moving: true },
];

const joint = (key) => (i, value) => ({ updateJoint: { index: i, [key]: value } });
const has = (key) => (j) => Number.isFinite(j[key]);

export const JOINT_FIELDS = [
  { key: 'name', label: 'Όνομα', kind: 'text', read: (j) => j.name, request: joint('name'), shows: () => true },
  { key: 'stiffness', label: 'Σκληρότητα k', unit: 'N/m', read: (j) => j.stiffness, request: joint('stiffness'), shows: (j) => j.type === 'spring' || j.type === 'torsionSpring' },
  { key: 'damping', label: 'Απόσβεση', unit: 'N·s/m', read: (j) => j.damping, request: joint('damping'), shows: (j) => ['spring', 'damper'].includes(j.type) },
  { key: 'length', label: 'Μήκος', unit: 'm', read: (j) => j.length, request: joint('length'), shows: has('length') },
  { key: 'motorSpeed', label: 'Ταχύτητα κινητήρα', unit: 'rad/s', read: (j) => j.motorSpeed, request: joint('motorSpeed'), shows: (j) => j.type === 'motor' },
  { key: 'motorTorque', label: 'Ροπή κινητήρα', unit: 'N·m', read: (j) => j.motorTorque, request: joint('motorTorque'), shows: (j) => j.type === 'motor' },
  { key: 'pulleyRatio', label: 'Λόγος', read: (j) => j.pulleyRatio, request: joint('pulleyRatio'), shows: (j) => j.type === 'pulley' },
  { key: 'breakCondition', label: 'Σπάει όταν', kind: 'text', read: (j) => j.breakCondition || '', request: joint('breakCondition'), shows: () => true },
];

// The body's own display switches (shown whatever the View menu says).
export const BODY_VECTORS = [
  ['velocity', 'Ταχύτητα'], ['acceleration', 'Επιτάχυνση'], ['forces', 'Δυνάμεις'], ['netForce', 'Συνισταμένη'],
  ['path', 'Διαδρομή'], ['strobe', 'Στροβοσκόπιο'], ['freeBody', 'Ελεύθερο σώμα'],
];

// "Property +": additions to a body, each one edit request; one that
// `asks` takes the text the user gives.
export const BODY_ADDITIONS = [
  { label: 'Φορτίο', request: (i) => ({ bodyExtras: { body: i, charge: 1e-6 } }) },
  { label: 'Σώμα δοκιμής', request: (i) => ({ bodyPhysics: { body: i, probe: true } }) },
  { label: 'Ρευματοφόρος αγωγός', request: (i) => ({ bodyExtras: { body: i, wire: { current: 1 } } }) },
  { label: 'Αντίσταση αέρα', request: (i) => ({ bodyPhysics: { body: i, switchOn: 'air_drag' } }) },
  { label: 'Περιοδική δύναμη', request: (i) => ({ bodyPhysics: { body: i, switchOn: 'driving_force' } }) },
  { label: 'Δύναμη από τύπο', request: (i) => ({ bodyExtras: { body: i, formulaForce: { x: '0', y: '0', torque: '0' } } }) },
  { label: 'Αναπηδά όταν χτυπά', request: (i) => ({ bodyPhysics: { body: i, impact: 'none' } }) },
  { label: 'Κολλάει όταν χτυπά', request: (i) => ({ bodyPhysics: { body: i, impact: 'stick' } }) },
  { label: 'Περνά με αντίσταση', request: (i) => ({ bodyPhysics: { body: i, impact: 'pass' } }) },
  { label: 'Αδιαφανές στο φως', request: (i) => ({ bodyPhysics: { body: i, light: 'opaque' } }) },
  { label: 'Επαγωγή', request: (i) => ({ bodyPhysics: { body: i, switchOn: 'induction' } }) },
  { label: 'Φεύγει από τη σκηνή όταν…', asks: 'Φεύγει από τη σκηνή όταν (π.χ. y < -5):', request: (i, text) => ({ bodyExtras: { body: i, removeCondition: text } }) },
  { label: 'Ενώνεται με ό,τι ακουμπά', request: (i) => ({ join: i }) },
  { label: 'Στρογγυλεμένες γωνίες', request: (i) => ({ roundCorners: { body: i, radius: 0.05 } }) },
  { label: 'Μπροστά', request: (i) => ({ order: { body: i, front: true } }) },
  { label: 'Πίσω', request: (i) => ({ order: { body: i, front: false } }) },
];


export function fieldText(value) {
  return typeof value === 'number' ? formatNumber(value, { digits: 6 }).replace('−', '-') : '';
}

function hexColor(rgba) {
  if (!Array.isArray(rgba) || rgba.length < 3) return '#888888';
  return `#${rgba.slice(0, 3).map((c) => Math.round(Math.min(Math.max(c, 0), 1) * 255).toString(16).padStart(2, '0')).join('')}`;
}
