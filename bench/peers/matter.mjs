// A different JavaScript engine (npm matter-js), on scenes built to match:
// 100 px to the metre with y down, pins as stiff zero-length constraints,
// the scene's iteration counts and sleep. Matter has no continuous collision.
import Matter from 'matter-js';

const pixelsPerMetre = 100;

export async function create() {
  return {
    name: 'matter-js',
    build(scene) {
      const engine = Matter.Engine.create({ enableSleeping: scene.worldSettings.allowSleep });
      const { velocityIterations, positionIterations } = scene.worldSettings;
      engine.velocityIterations = velocityIterations;
      engine.positionIterations = positionIterations;
      // Matter's gravity is gravity.y · gravity.scale px/ms².
      engine.gravity.x = (scene.worldSettings.gravity.x * pixelsPerMetre) / 1e6 / engine.gravity.scale;
      engine.gravity.y = (-scene.worldSettings.gravity.y * pixelsPerMetre) / 1e6 / engine.gravity.scale;
      const px = (v) => ({ x: v.x * pixelsPerMetre, y: -v.y * pixelsPerMetre });
      const bodies = new Map();
      for (const m of scene.bodies) {
        const p = px(m.transform.position);
        const options = {
          isStatic: m.type === 0, angle: -m.transform.angle,
          friction: m.material.friction, restitution: m.material.restitution,
        };
        const body = m.shape.type === 'circle'
          ? Matter.Bodies.circle(p.x, p.y, m.shape.radius * pixelsPerMetre, options)
          : Matter.Bodies.rectangle(p.x, p.y, m.shape.width * pixelsPerMetre, m.shape.height * pixelsPerMetre, options);
        bodies.set(m.id, body);
      }
      Matter.Composite.add(engine.world, [...bodies.values()]);
      for (const j of scene.joints) {
        const a = bodies.get(j.bodyA), b = bodies.get(j.bodyB), anchor = px(j.anchorA);
        Matter.Composite.add(engine.world, Matter.Constraint.create({
          bodyA: a, bodyB: b, length: 0, stiffness: 1,
          pointA: { x: anchor.x - a.position.x, y: anchor.y - a.position.y },
          pointB: { x: anchor.x - b.position.x, y: anchor.y - b.position.y },
        }));
      }
      return { step: (h) => Matter.Engine.update(engine, h * 1000), dispose: () => Matter.Engine.clear(engine) };
    },
  };
}
