// The Add menu's tools, in its groups. Each tool says how it is placed:
// `drawn` (drag a shape; a tap gives the default size), `body` (a body
// specification put where the tap is), `shape` (an outline drawn freehand
// or corner by corner), `connect` (two taps: a body, then a body or an
// empty spot), `onBody` (one tap on a moving body), `at` (a domain object at
// the tap), `between` (a circuit part between two taps), `box` (dragged
// corner to corner), `measure` (a ruler dragged end to end, a protractor's
// vertex and two arms tapped, the field probe and a photogate tapped). A tool without a
// placing is not available yet and shows why.

const LATER = 'Έρχεται σε επόμενη έκδοση.';

const optics = (label, kind) => ({ label, place: 'at', request: (at) => ({ addOptics: { kind, at } }) });
const circuit = (label, kind) => ({ label, place: 'between', request: (a, b) => ({ addCircuit: { kind, a, b } }) });
const wave = (label, kind) => ({ label, place: 'at', request: (at) => ({ addWave: { kind, at } }) });
// A liquid block is drawn corner to corner.
const liquid = (label, kind) => ({ label, place: 'box', request: (at, to) => ({ addLiquid: { kind, at, to } }) });
const field = (label, kind) => ({ label, place: 'at', request: (at) => ({ addField: { kind, at } }) });
const mechanism = (label, type) => ({ label, place: 'onBody', request: (body, point) => ({ mechanism: { type, body, point } }) });
const connection = (label, type) => ({ label, place: 'connect', type });
const later = (label, why = LATER) => ({ label, disabled: why });

export const TOOL_GROUPS = [
  { label: 'Σώματα', tools: [
    { id: 'circle', label: 'Κύκλος', place: 'drawn', tool: 0, spec: { shape: 'circle', radius: 0.25 } },
    { id: 'box', label: 'Κουτί', place: 'drawn', tool: 1, spec: { shape: 'box', width: 0.5, height: 0.5 } },
    { id: 'ground', label: 'Έδαφος', place: 'body', spec: { shape: 'ground' } },
    { id: 'slope', label: 'Κεκλιμένο επίπεδο', place: 'drawn', tool: 2, spec: { shape: 'slope', fixed: true } },
    { id: 'shape', label: 'Σχήμα', place: 'shape' },
    { id: 'polygon', label: 'Κανονικό πολύγωνο', place: 'drawn', tool: 4, spec: { shape: 'regular_polygon', radius: 0.3 }, asksSides: true },
  ] },
  { label: 'Συνδέσεις', tools: [
    connection('Ελατήριο', 'spring'),
    connection('Σχοινί', 'rope'),
    connection('Ράβδος', 'rod'),
    connection('Αποσβεστήρας', 'damper'),
    { label: 'Τροχαλία', place: 'connect', type: 'pulley' },
    { label: 'Γρανάζια', place: 'connect', type: 'gears' },
  ] },
  { label: 'Μηχανισμοί', tools: [
    { label: 'Άρθρωση', place: 'onBody', request: (body, point, name) => ({ connect: { type: 'pin', bodyA: name, pointA: point } }) },
    mechanism('Κινητήρας', 'motor'),
    mechanism('Σχισμή', 'slot'),
    mechanism('Γραμμικός κινητήρας', 'linear_motor'),
    mechanism('Συγκόλληση', 'weld'),
    mechanism('Ελατήριο στρέψης', 'torsion_spring'),
    { label: 'Δύναμη από τύπο', place: 'onBody', request: (body, point) => ({ addForce: { body, point, tolerance: 0.1 } }) },
  ] },
  { label: 'Μέτρηση', tools: [
    { label: 'Χάρακας', place: 'measure', measure: 'ruler' },
    { label: 'Μοιρογνωμόνιο', place: 'measure', measure: 'protractor' },
    { label: 'Σημείο σε σώμα', place: 'onBody', request: (body, point) => ({ addPoint: { body, at: point, tolerance: 0.1 } }) },
    { label: 'Ανιχνευτής πεδίου', place: 'measure', measure: 'probe' },
    { label: 'Φωτοπύλη', place: 'measure', measure: 'photogate' },
  ] },
  { label: 'Οπτική', tools: [
    optics('Λάμπα', 'Lamp'), optics('Συγκλίνων φακός', 'Converging Lens'), optics('Αποκλίνων φακός', 'Diverging Lens'),
    optics('Κάτοπτρο', 'Mirror'), optics('Κοίλο κάτοπτρο', 'Concave Mirror'), optics('Πρίσμα', 'Prism'),
    optics('Γυάλινο πλακίδιο', 'Glass Block'), optics('Οθόνη', 'Screen'),
  ] },
  { label: 'Κύκλωμα', tools: [
    circuit('Καλώδιο', 'Wire'), circuit('Μπαταρία', 'Battery'), circuit('Αντιστάτης', 'Resistor'), circuit('Λαμπτήρας', 'Bulb'),
    circuit('Διακόπτης', 'Switch'), circuit('Πυκνωτής', 'Capacitor'), circuit('Αμπερόμετρο', 'Ammeter'),
    circuit('Βολτόμετρο', 'Voltmeter'), circuit('Δίοδος', 'Diode'), circuit('Πηνίο', 'Inductor'),
  ] },
  { label: 'Κύματα', tools: [
    wave('Χορδή', 'String'), wave('Λεκάνη κυμάτων', 'Ripple Tank'), wave('Φαινόμενο Doppler', 'Doppler Effect'),
    wave('Φωτοηλεκτρικό φαινόμενο', 'Photoelectric Effect'),
  ] },
  { label: 'Πεδία', tools: [
    field('Ηλεκτρικό πεδίο', 'electric'), field('Μαγνητικό πεδίο', 'magnetic'), field('Υγρό', 'water'),
  ] },
  { label: 'Αέρια', tools: [{ label: 'Δοχείο αερίου', place: 'at', request: (at) => ({ addGas: { kind: 'Gas', at } }) }] },
  { label: 'Υγρά', tools: [
    liquid('Νερό', 'water'), liquid('Μέλι', 'honey'), liquid('Ζελέ', 'jelly'), liquid('Άμμος', 'sand'),
    { label: 'Βρύση', place: 'at', request: (at) => ({ addLiquid: { kind: 'tap', at } }) },
  ] },
  { label: 'Διδασκαλία', tools: [
    { label: 'Ετικέτα', place: 'at', asksText: 'Το κείμενο της ετικέτας:', request: (at, text) => ({ addLabel: { text, at } }) },
    later('Ερώτηση', 'Οι ερωτήσεις μπαίνουν από το «Μάθημα…» του μενού Αρχείο.'),
  ] },
];
