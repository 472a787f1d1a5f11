// Dragging a meter or control by its label across the canvas; the place is
// handed on as fractions of the container's width and height when let go.

const MOVED = 3; // px before a press counts as a drag

export function makeDraggable(element, handle, container, placed) {
  handle.addEventListener('pointerdown', (down) => {
    if (down.button !== 0) return;
    const box = container.getBoundingClientRect();
    const start = element.getBoundingClientRect();
    const offsetX = down.clientX - start.left;
    const offsetY = down.clientY - start.top;
    let moved = false;
    handle.setPointerCapture(down.pointerId);
    const fractions = (event) => [
      Math.min(Math.max((event.clientX - offsetX - box.left) / box.width, 0), 1),
      Math.min(Math.max((event.clientY - offsetY - box.top) / box.height, 0), 1),
    ];
    const move = (event) => {
      if (!moved && Math.hypot(event.clientX - down.clientX, event.clientY - down.clientY) < MOVED) return;
      moved = true;
      const [fx, fy] = fractions(event);
      element.style.left = `${100 * fx}%`;
      element.style.top = `${100 * fy}%`;
    };
    const up = (event) => {
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', up);
      handle.removeEventListener('pointercancel', up);
      if (moved) placed(...fractions(event));
    };
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', up);
    handle.addEventListener('pointercancel', up);
  });
}
