// Scene pieces the node tests build their documents from.
const color = { red: 0.5, green: 0.5, blue: 0.5, alpha: 1 };

// A body of the document's form at (x, y): 2 dynamic, 0 static.
export function body(id, shape, x, y, type = 2) {
  return {
    id, name: id, type, shape, transform: { position: { x, y }, angle: 0 },
    material: { density: 1, friction: 0.3, restitution: 0 },
    style: { fillColor: color, strokeColor: color, strokeWidth: 1 },
    isSensor: false, fixedRotation: false, gravityScale: 1, linearDamping: 0, angularDamping: 0,
    isAwake: true, allowSleep: true, velocity: { x: 0, y: 0 }, angularVelocity: 0,
  };
}
