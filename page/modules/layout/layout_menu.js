// The "Διάταξη" menu: where the rail of cards and graphs goes (right, left
// or below the canvas), whether the graphs come before the cards, and
// whether the rail shows at all. The choice is this browser's, kept in its
// storage, not the scene's.

const STORE = 'tessary.layout';
const PLACES = [['right', 'Κάρτες δεξιά'], ['left', 'Κάρτες αριστερά'], ['bottom', 'Κάρτες κάτω από τη σκηνή']];
const DEFAULT = { place: 'right', graphsFirst: false, hidden: false };

function load() {
  try {
    const saved = JSON.parse(localStorage.getItem(STORE) || '{}');
    return {
      place: PLACES.some(([p]) => p === saved.place) ? saved.place : DEFAULT.place,
      graphsFirst: saved.graphsFirst === true,
      hidden: saved.hidden === true,
    };
  } catch {
    return { ...DEFAULT };
  }
}

function menuItem(text, onClick) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'menu-item';
  button.setAttribute('role', 'menuitemcheckbox');
  button.textContent = text;
  button.addEventListener('click', onClick);
  return button;
}

export function installLayoutMenu(popover, workspace) {
  let layout = load();
  const places = PLACES.map(([place, text]) => {
    const button = menuItem(text, () => set({ place }));
    button.dataset.place = place;
    return button;
  });
  const graphsFirst = menuItem('Γραφήματα πάνω από τις κάρτες', () => set({ graphsFirst: !layout.graphsFirst }));
  graphsFirst.id = 'graphsFirst';
  const hidden = menuItem('Απόκρυψη καρτών και γραφημάτων', () => set({ hidden: !layout.hidden }));
  hidden.id = 'railHidden';
  popover.replaceChildren(...places, document.createElement('hr'), graphsFirst, hidden);

  function apply() {
    workspace.dataset.rail = layout.place;
    workspace.toggleAttribute('data-graphs-first', layout.graphsFirst);
    workspace.toggleAttribute('data-rail-hidden', layout.hidden);
    for (const button of places) button.setAttribute('aria-checked', String(button.dataset.place === layout.place));
    graphsFirst.setAttribute('aria-checked', String(layout.graphsFirst));
    hidden.setAttribute('aria-checked', String(layout.hidden));
  }

  function set(change) {
    layout = { ...layout, ...change };
    try {
      localStorage.setItem(STORE, JSON.stringify(layout));
    } catch {
      // storage refused (private mode): the layout holds until the page closes
    }
    apply();
  }

  apply();
}
