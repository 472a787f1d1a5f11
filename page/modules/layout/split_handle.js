// The handle between the canvas and the rail: dragged (or moved with the
// arrow keys) it sizes the rail; a double-click gives it its first size.
// Beside the canvas it sets the rail's width, below it the rail's height.

const KEY_STEP = 20; // px per arrow key
const SMALLEST = 200; // px
const LARGEST = 0.7; // of the workspace

export function installSplitHandle(handle, workspace, rail) {
  const below = () => workspace.dataset.rail === 'bottom';
  const beside = () => (workspace.dataset.rail === 'left' ? 'left' : 'right');

  function setSize(px) {
    const box = workspace.getBoundingClientRect();
    const room = below() ? box.height : box.width;
    const size = Math.round(Math.min(Math.max(px, SMALLEST), room * LARGEST));
    workspace.style.setProperty(below() ? '--rail-height' : '--rail-width', `${size}px`);
    handle.setAttribute('aria-valuenow', String(size));
  }

  function size() {
    const box = rail.getBoundingClientRect();
    return below() ? box.height : box.width;
  }

  handle.setAttribute('aria-label', 'Μέγεθος καρτών: σύρετε, διπλό κλικ για το αρχικό');
  handle.title = 'Σύρετε για να αλλάξει το πλάτος των καρτών· διπλό κλικ για το αρχικό';
  handle.addEventListener('pointerdown', (down) => {
    if (down.button !== 0) return;
    down.preventDefault();
    handle.setPointerCapture(down.pointerId);
    const move = (event) => {
      const box = workspace.getBoundingClientRect();
      if (below()) setSize(box.bottom - event.clientY);
      else if (beside() === 'left') setSize(event.clientX - box.left);
      else setSize(box.right - event.clientX);
    };
    const up = () => {
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', up);
      handle.removeEventListener('pointercancel', up);
    };
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', up);
    handle.addEventListener('pointercancel', up);
  });
  handle.addEventListener('dblclick', () => {
    workspace.style.removeProperty('--rail-width');
    workspace.style.removeProperty('--rail-height');
    handle.removeAttribute('aria-valuenow');
  });
  handle.addEventListener('keydown', (event) => {
    // Towards the rail makes it larger.
    const grow = { right: ['ArrowLeft', 'ArrowRight'], left: ['ArrowRight', 'ArrowLeft'], bottom: ['ArrowUp', 'ArrowDown'] }[
      below() ? 'bottom' : beside()];
    const at = grow.indexOf(event.key);
    if (at < 0) return;
    event.preventDefault();
    event.stopPropagation(); // not also a step of the run
    setSize(size() + (at === 0 ? KEY_STEP : -KEY_STEP));
  });
}
