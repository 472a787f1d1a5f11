// Placing the measuring tools: a ruler dragged from end to end (a tap
// drops it 1 m long), a protractor by its vertex and the ends of its two
// arms, the field probe by a tap. An end tapped on a body is fixed to it
// and follows it. Measuring works at any time, so none of these waits for
// the start of the scene. A photogate (a laser shining across to a light
// detector, from the tap rightwards) is part of the scene: it is one edit.
const RULER_LENGTH = 1; // m
const GATE_WIDTH = 1; // m from the laser to its detector

export class MeasurePlacing {
  // input: the CanvasInput (hit(point), say, bench); bench.measureEdit(request), bench.placeProbe(point)
  constructor(input) {
    this.input = input;
    this.taps = [];
  }

  reset() { this.taps = []; }

  end(point) {
    const unit = this.input.lengthUnit();
    const body = this.input.hit(point);
    return body >= 0 ? { point: [point[0] * unit, point[1] * unit], body } : { point: [point[0] * unit, point[1] * unit] };
  }

  // A finished gesture; true when the tool is done.
  use(tool, press, point) {
    const bench = this.input.bench;
    if (tool.measure === 'probe') {
      bench.placeProbe(press.point);
      return true;
    }
    if (tool.measure === 'photogate') {
      const [x, y] = press.point;
      const across = GATE_WIDTH / this.input.lengthUnit();
      bench.edits.applyAll([{ addOptics: { kind: 'Laser', at: [x, y] } }, { addOptics: { kind: 'Light Detector', at: [x + across, y] } }]);
      return true;
    }
    if (tool.measure === 'ruler') {
      const to = press.moved ? point : [press.point[0] + RULER_LENGTH / this.input.lengthUnit(), press.point[1]];
      bench.measureEdit({ ruler: [this.end(press.point), this.end(to)] });
      return true;
    }
    this.taps.push(press.point);
    if (this.taps.length < 3) return false;
    const [vertex, a, b] = this.taps.map((p) => this.end(p));
    this.taps = [];
    bench.measureEdit({ protractor: [vertex, a, b] });
    return true;
  }

  // The lines drawn while a protractor is being tapped.
  preview(tool, point) {
    if (tool.measure !== 'protractor' || this.taps.length === 0) return null;
    const [vertex, a] = this.taps;
    return { corners: a ? [a, vertex, point] : [vertex, point], open: true };
  }
}
