// A JavaScript port of the same library (npm planck): bodies and pins as
// the engine builds them, no bullets (see box2d_wasm.mjs).
import * as planck from 'planck';

export async function create() {
  return {
    name: 'planck',
    build(scene) {
      const g = scene.worldSettings.gravity;
      const world = new planck.World({ gravity: new planck.Vec2(g.x, g.y) });
      const bodies = new Map();
      for (const m of scene.bodies) {
        const body = world.createBody({
          type: m.type === 0 ? 'static' : 'dynamic',
          position: new planck.Vec2(m.transform.position.x, m.transform.position.y),
          angle: m.transform.angle,
          bullet: false,
        });
        const shape = m.shape.type === 'circle'
          ? new planck.Circle(m.shape.radius)
          : new planck.Box(m.shape.width / 2, m.shape.height / 2);
        body.createFixture(shape, {
          density: m.material.density, friction: m.material.friction, restitution: m.material.restitution,
        });
        bodies.set(m.id, body);
      }
      for (const j of scene.joints) {
        world.createJoint(new planck.RevoluteJoint({}, bodies.get(j.bodyA), bodies.get(j.bodyB),
          new planck.Vec2(j.anchorA.x, j.anchorA.y)));
      }
      const { velocityIterations, positionIterations } = scene.worldSettings;
      return { step: (h) => world.step(h, velocityIterations, positionIterations), dispose: () => {} };
    },
  };
}
