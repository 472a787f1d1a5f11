// What is selected: several bodies (by index, the first chosen first) or
// one connection.
export class Selection {
  constructor(onChange) {
    this.bodies = [];
    this.joint = -1;
    this.onChange = onChange;
  }

  get empty() { return this.bodies.length === 0 && this.joint < 0; }
  has(body) { return this.bodies.includes(body); }

  setBodies(bodies) {
    this.bodies = [...new Set(bodies)];
    this.joint = -1;
    this.onChange();
  }

  toggle(body) {
    this.setBodies(this.has(body) ? this.bodies.filter((b) => b !== body) : [...this.bodies, body]);
  }

  setJoint(joint) {
    this.bodies = [];
    this.joint = joint;
    this.onChange();
  }

  clear() {
    if (this.empty) return;
    this.bodies = [];
    this.joint = -1;
    this.onChange();
  }

  // Indices that no longer exist in the description are dropped.
  keepWithin(description) {
    const bodies = (description && description.bodies) || [];
    const joints = (description && description.joints) || [];
    const kept = this.bodies.filter((b) => b < bodies.length);
    if (kept.length !== this.bodies.length || this.joint >= joints.length) {
      this.bodies = kept;
      if (this.joint >= joints.length) this.joint = -1;
      this.onChange();
    }
  }
}
