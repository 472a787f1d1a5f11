// The pointer on the canvas: placing with the chosen tool, selecting,
// dragging the selection, the area rectangle. Everything that changes the
// scene leaves as one edit request; while the pointer moves the engine's
// snapping calls say where things would land, and the drag is drawn from
// a copy of the state.
import { bodyAt, jointAt, bodiesInRect } from './hit.js';
import { bodyPose } from '../draw.js';
import { handlesOf, handleAt, dragHandle } from './handles.js';
import { drawnShape, snapBody, carriedLinks, shapeOptions, drawingSnap } from './engine_calls.js';
import { MeasurePlacing } from './measure_placing.js';

const TAP = 5; // px: a press that moves less is a tap
const REACH = 8; // px: how near a connection or a first corner must be
const SNAP = 0.1; // m: surfaces and connection ends within this catch
const NEED_BODY = 'Πάτησε πάνω σε σώμα.';
const NEED_MOVING = 'Πάτησε πάνω σε σώμα που κινείται.';
const LOOSE = new Set(['spring', 'rope', 'rod', 'damper']);
const LOOSE_LENGTH = 1; // m: a connection dropped from the menu

export function toWorld(view, px, py) {
  return [view.center[0] + (px - view.width / 2) / view.scale, view.center[1] - (py - view.height / 2) / view.scale];
}

export class CanvasInput {
  // bench: { page, view, edits, selection, say, snapsToBodies(), openInspector(), toolDone() }
  constructor(canvas, bench) {
    this.canvas = canvas;
    this.bench = bench;
    this.tool = null;
    this.press = null; // the pointer's press: where, what it holds
    this.first = null; // a two-tap tool's first tap
    this.corners = []; // a shape drawn corner by corner
    this.preview = null; // what the overlay draws for the tool
    this.dragPoses = null; // Map body → [x, y, angle] while dragging
    this.area = null; // [from, to] of the selection rectangle
    this.measures = new MeasurePlacing(this);
    canvas.addEventListener('pointerdown', (e) => this.down(e));
    canvas.addEventListener('pointermove', (e) => this.move(e));
    canvas.addEventListener('pointerup', (e) => this.up(e));
    canvas.addEventListener('pointercancel', () => this.cancelPress());
    canvas.addEventListener('dblclick', (e) => this.doubleClick(e));
    canvas.style.touchAction = 'none';
  }

  get page() { return this.bench.page; }
  get engine() { return this.page.engine; }

  world(event) { return toWorld(this.bench.view, event.offsetX, event.offsetY); }
  metres(px) { return px / this.bench.view.scale; }
  lengthUnit() { return (this.page.description.view && this.page.description.view.lengthUnit) || 1; }

  setTool(tool) {
    this.tool = tool;
    this.first = null;
    this.corners = [];
    this.measures.reset();
    this.preview = null;
    this.canvas.classList.toggle('placing', Boolean(tool));
  }

  // Esc: the tool, a half-made connection or shape, a drag.
  cancel() {
    const busy = Boolean(this.tool || this.press);
    this.cancelPress();
    this.setTool(null);
    this.bench.toolDone();
    return busy;
  }

  cancelPress() {
    this.press = null;
    this.dragPoses = null;
    this.area = null;
    this.handleDrag = null;
  }

  // The handles of the selection at the start of the scene.
  handles() {
    if (!this.page.description || this.tool || !this.bench.edits.atStart()) return [];
    return handlesOf(this.page.description, this.page.state, this.bench.selection);
  }

  dragHandlePreview(handle, point, free) {
    this.handleDrag = { handle, ...dragHandle(this.engine, this.page.description, handle, point, free) };
    if (handle.kind === 'turn') this.dragPoses = new Map([[handle.body, [...handle.from, this.handleDrag.angle]]]);
  }

  // Enter closes a shape drawn corner by corner.
  closeShape() {
    if (!this.tool || this.tool.place !== 'shape' || this.corners.length < 3) return false;
    this.place({ addShape: { points: this.corners } });
    return true;
  }

  // A drawn point caught on a corner or side midpoint of a body nearby.
  cornerSnapped(point) {
    if (!this.bench.snapsToCorners()) return point;
    return drawingSnap(this.engine, point[0], point[1], this.metres(REACH)) || point;
  }

  hit(point) {
    const { description, state } = this.page;
    return bodyAt(description, state, point, this.metres(REACH));
  }

  down(event) {
    if (event.button !== 0 || !this.page.description) return;
    this.canvas.setPointerCapture(event.pointerId);
    const point = this.world(event);
    this.press = { px: event.offsetX, py: event.offsetY, point, moved: false, shift: event.shiftKey, alt: event.altKey };
    if (this.tool) {
      this.press.point = this.cornerSnapped(point);
      if (this.tool.place === 'shape' && this.corners.length === 0) this.press.freehand = [point];
      return;
    }
    const { description, state } = this.page;
    const selection = this.bench.selection;
    const handle = this.bench.edits.atStart() && handleAt(this.handles(), point, this.metres(REACH));
    if (handle) {
      this.press.handle = handle;
      return;
    }
    const body = this.hit(point);
    if (body >= 0) {
      if (event.shiftKey) selection.toggle(body);
      else if (!selection.has(body)) selection.setBodies([body]);
      this.press.body = body;
      return;
    }
    const joint = jointAt(description, state, point, this.metres(REACH));
    if (joint >= 0) {
      selection.setJoint(joint);
      return;
    }
    if (!event.shiftKey) selection.clear();
    this.press.area = true;
  }

  move(event) {
    const point = this.world(event);
    const press = this.press;
    if (press && Math.hypot(event.offsetX - press.px, event.offsetY - press.py) >= TAP) press.moved = true;
    if (this.tool) {
      this.previewTool(point);
      return;
    }
    if (!press || !press.moved) return;
    if (press.handle) this.dragHandlePreview(press.handle, point, event.altKey);
    else if (press.area) this.area = [press.point, point];
    else if (press.body !== undefined && this.bench.edits.atStart()) this.dragPreview(point, event.altKey);
  }

  previewTool(point) {
    const tool = this.tool;
    const press = this.press;
    if (tool.place === 'drawn' && press && press.moved) {
      this.preview = { shape: drawnShape(this.engine, tool.tool, press.point, point) };
    } else if (tool.place === 'shape') {
      if (press && press.freehand) press.freehand.push(point);
      this.preview = { corners: press && press.freehand ? press.freehand : [...this.corners, point] };
    } else if (tool.place === 'measure') {
      this.preview = tool.measure === 'ruler' && press && press.moved ? { line: [press.point, point] } : this.measures.preview(tool, point);
    } else if (tool.place === 'line' && press && press.moved) {
      this.preview = { line: [press.point, point] };
    } else if (tool.place === 'box' && press && press.moved) {
      const [[x0, y0], [x1, y1]] = [press.point, point];
      this.preview = { shape: { points: [[x0, y0], [x1, y0], [x1, y1], [x0, y1]] } };
    } else if (this.first) {
      this.preview = { line: [this.first.point, point] };
    }
  }

  // The selection follows the pointer; one body comes to rest on a surface
  // near it, and what its pins and chains hold moves with it.
  dragPreview(point, free) {
    const { state } = this.page;
    const bodies = this.bench.selection.bodies;
    const [dx, dy] = [point[0] - this.press.point[0], point[1] - this.press.point[1]];
    const poses = new Map();
    for (const b of bodies) {
      const pose = bodyPose(state, b);
      if (pose) poses.set(b, [pose.x + dx, pose.y + dy, pose.angle]);
    }
    if (bodies.length === 1 && poses.has(bodies[0])) {
      const b = bodies[0];
      let pose = poses.get(b);
      if (!free && this.bench.snapsToBodies()) pose = snapBody(this.engine, b, pose[0], pose[1], pose[2], SNAP) || pose;
      poses.set(b, pose);
      for (const [other, x, y, angle] of carriedLinks(this.engine, b, pose[0], pose[1], pose[2])) poses.set(other, [x, y, angle]);
    }
    this.dragPoses = poses;
  }

  up(event) {
    const press = this.press;
    if (!press) return;
    const point = this.world(event);
    if (this.tool) {
      this.press = null;
      this.useTool(press, press.moved ? this.cornerSnapped(point) : press.point);
      return;
    }
    if (press.handle) {
      if (press.moved && this.handleDrag && this.handleDrag.request) this.bench.edits.apply(this.handleDrag.request);
    } else if (press.area && press.moved) {
      const found = bodiesInRect(this.page.description, this.page.state, press.point, point);
      const selection = this.bench.selection;
      selection.setBodies(press.shift ? [...selection.bodies, ...found] : found);
    } else if (press.body !== undefined && press.moved) {
      this.dropSelection(press, point);
    }
    this.cancelPress();
  }

  dropSelection(press, point) {
    const bodies = this.bench.selection.bodies;
    const pose = this.dragPoses && bodies.length === 1 ? this.dragPoses.get(bodies[0]) : null;
    const request = pose
      ? { move: { body: bodies[0], x: pose[0], y: pose[1], angle: pose[2] } }
      : bodies.length === 1
        ? { move: { body: bodies[0], ...this.shifted(bodies[0], point, press.point) }, ...this.snapping(press) }
        : { moveBodies: { bodies, dx: point[0] - press.point[0], dy: point[1] - press.point[1] } };
    this.bench.edits.apply(request);
  }

  shifted(body, point, from) {
    const pose = bodyPose(this.page.state, body);
    return { x: pose.x + point[0] - from[0], y: pose.y + point[1] - from[1] };
  }

  snapping(press) {
    return !press.alt && this.bench.snapsToBodies() ? { snap: SNAP } : {};
  }

  doubleClick(event) {
    if (this.tool || !this.page.description) return;
    const point = this.world(event);
    const body = this.hit(point);
    if (body >= 0) this.bench.openInspector({ body });
    else {
      const joint = jointAt(this.page.description, this.page.state, point, this.metres(REACH));
      if (joint >= 0) this.bench.openInspector({ joint });
    }
  }

  // One finished gesture of the chosen tool.
  useTool(press, point) {
    const tool = this.tool;
    const tapped = !press.moved;
    switch (tool.place) {
      case 'drawn': return this.placeDrawn(tool, press, point, tapped);
      case 'body': return this.place({ add: this.spec(tool, press.point), ...this.snapping(press) });
      case 'shape': return this.shapeStep(press, point, tapped);
      case 'at': return this.placeAt(tool, press.point);
      case 'onBody': return this.onBody(tool, press.point);
      case 'between': return this.twoTaps(press.point, null, (first) => this.place(tool.request(first.point, press.point)));
      case 'connect': return this.connectStep(tool, press.point);
      case 'box': return tapped ? undefined : this.place(tool.request(press.point, point));
      case 'measure': return this.measures.use(tool, press, point) ? this.done(tool) : undefined;
      case 'line': return tapped ? undefined : this.place(tool.request(press.point, point, this.bench.selection.bodies));
      default: return undefined;
    }
  }

  // A new body's specification at the tap, named as the engine names
  // pasted bodies: "Κύκλος", "Κύκλος 2", …
  spec(tool, [x, y]) {
    const taken = new Set((this.page.description.bodies || []).map((b) => b.name));
    let name = tool.label;
    for (let k = 2; taken.has(name); k++) name = `${tool.label} ${k}`;
    return { ...tool.spec, name, x, y };
  }

  placeDrawn(tool, press, point, tapped) {
    if (tool.asksSides) {
      const sides = Number(window.prompt('Πόσες πλευρές; (3 έως 12)', '6'));
      if (!Number.isInteger(sides)) return this.cancel();
      shapeOptions(this.engine, sides, 3);
      if (tapped) return this.place({ add: { ...this.spec(tool, press.point), sides }, ...this.snapping(press) });
    }
    if (tapped) return this.place({ add: this.spec(tool, press.point), ...this.snapping(press) });
    return this.place({ drawn: { tool: tool.tool, from: press.point, to: point }, ...this.snapping(press) });
  }

  shapeStep(press, point, tapped) {
    if (press.freehand && !tapped) return this.place({ addShape: { points: press.freehand, freehand: true } });
    const first = this.corners[0];
    if (first && this.corners.length >= 3 && Math.hypot(point[0] - first[0], point[1] - first[1]) <= this.metres(REACH)) {
      return this.place({ addShape: { points: this.corners } });
    }
    this.corners.push(point);
    this.preview = { corners: [...this.corners] };
    return undefined;
  }

  // A domain object or a label at the tap; a label asks for its text.
  placeAt(tool, point) {
    if (!tool.asksText) return this.place(tool.request(point));
    const text = window.prompt(tool.asksText, '');
    if (!text) return this.cancel();
    return this.place(tool.request(point, text));
  }

  onBody(tool, point) {
    const body = this.hit(point);
    const bodies = this.page.description.bodies || [];
    if (body < 0 || bodies[body].fixed) return this.bench.say(NEED_MOVING);
    return this.place(tool.request(body, point, bodies[body].name));
  }

  // A two-tap tool: the first tap is kept, the second finishes.
  twoTaps(point, body, finish) {
    if (!this.first) {
      this.first = { point, body };
      this.preview = { line: [point, point] };
      return undefined;
    }
    const first = this.first;
    this.first = null;
    return finish(first);
  }

  connectStep(tool, point) {
    const body = this.hit(point);
    if (!this.first && body < 0) return this.bench.say(NEED_BODY);
    return this.twoTaps(point, body, (first) => {
      const bodies = this.page.description.bodies;
      if (tool.type === 'gears') {
        if (body < 0) return this.bench.say(NEED_BODY);
        return this.place({ gears: { bodyA: first.body, bodyB: body, kind: 'mesh' } });
      }
      const spec = { type: tool.type, bodyA: bodies[first.body].name, pointA: first.point, pointB: point };
      if (body >= 0 && body !== first.body) spec.bodyB = bodies[body].name;
      if (tool.type === 'pulley') {
        const top = Math.max(first.point[1], point[1]) + 1;
        spec.wheel = [(first.point[0] + point[0]) / 2, top];
        spec.radius = Math.max(Math.abs(point[0] - first.point[0]) / 2, 0.15);
      }
      return this.place({ connect: spec, connectTolerance: SNAP });
    });
  }

  done(tool) {
    this.setTool(null);
    this.bench.toolDone();
    return tool;
  }

  // A placing ends the tool; the made bodies become the selection.
  place(request) {
    const tool = this.done(this.tool);
    this.bench.edits.apply(request, { onMade: (bodies) => bodies.length > 0 && this.bench.selection.setBodies(bodies) });
    return tool;
  }

  // The state drawn: the dragged bodies at their preview poses.
  shownState(state) {
    if (!this.dragPoses) return state;
    const shown = state.slice();
    for (const [b, [x, y, angle]] of this.dragPoses) shown.set([x, y, angle], 6 + 6 * b);
    return shown;
  }

  // A tool dragged from the menu onto the canvas at (px, py). Connections
  // that can lie on their own lie there with fixed ends, to be dragged on.
  dropTool(tool, px, py) {
    const point = toWorld(this.bench.view, px, py);
    if (tool.place === 'connect' && LOOSE.has(tool.type)) {
      const to = [point[0] + LOOSE_LENGTH, point[1]];
      this.bench.edits.apply({ loose: { type: tool.type, from: point, to, tolerance: SNAP } });
      return;
    }
    this.setTool(tool);
    this.useTool({ point, moved: false }, point);
  }
}
