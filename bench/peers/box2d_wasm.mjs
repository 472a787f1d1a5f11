// The same library compiled to WebAssembly by others (npm box2d-wasm, with
// its stock linear slop of 0.005 m): the scene's bodies and pins, no
// bullets: by the engine's rule no body of these scenes moves fast enough to
// be one, and the peers are spared the rule's own cost.
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export async function create() {
  const factory = require('box2d-wasm/dist/umd/Box2D.simd.js');
  // Under node the package's loader would fetch its wasm by URL; hand it the bytes.
  const B = await factory({ wasmBinary: fs.readFileSync(require.resolve('box2d-wasm/dist/umd/Box2D.simd.wasm')) });
  return {
    name: 'box2d-wasm',
    build(scene) {
      const world = new B.b2World(new B.b2Vec2(scene.worldSettings.gravity.x, scene.worldSettings.gravity.y));
      const bodies = new Map();
      for (const m of scene.bodies) {
        const def = new B.b2BodyDef();
        def.set_type(m.type === 0 ? B.b2_staticBody : B.b2_dynamicBody);
        def.set_position(new B.b2Vec2(m.transform.position.x, m.transform.position.y));
        def.set_angle(m.transform.angle);
        def.set_bullet(false);
        const body = world.CreateBody(def);
        let shape;
        if (m.shape.type === 'circle') {
          shape = new B.b2CircleShape();
          shape.set_m_radius(m.shape.radius);
        } else {
          shape = new B.b2PolygonShape();
          shape.SetAsBox(m.shape.width / 2, m.shape.height / 2);
        }
        const fixture = new B.b2FixtureDef();
        fixture.set_shape(shape);
        fixture.set_density(m.material.density);
        fixture.set_friction(m.material.friction);
        fixture.set_restitution(m.material.restitution);
        fixture.set_restitutionThreshold(0.05);
        body.CreateFixture(fixture);
        bodies.set(m.id, body);
      }
      for (const j of scene.joints) {
        const def = new B.b2RevoluteJointDef();
        def.Initialize(bodies.get(j.bodyA), bodies.get(j.bodyB), new B.b2Vec2(j.anchorA.x, j.anchorA.y));
        world.CreateJoint(def);
      }
      const { velocityIterations, positionIterations } = scene.worldSettings;
      return {
        step: (h) => world.Step(h, velocityIterations, positionIterations),
        dispose: () => B.destroy(world),
      };
    },
  };
}
