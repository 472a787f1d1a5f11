/*
 * Keeps the circuit, gas and wave runtimes on the world's clock and places the light-carrying
 * bodies for the optics. A restart empties the runtimes and records time 0, and later advances go
 * through the same record_at with the snapshot's time. The light functions join body models of the
 * built scene to snapshot poses by identity.
 */
#include "lab/lab_objects.h"

#include "lab/lab.h"

namespace lab {

namespace {

void record_at(Lab& lab, double t) {
  lab.objects.circuit.record(lab.scene.circuit, t);
  lab.objects.gases.advance(lab.scene.gases, t);
  lab.objects.waves.advance(lab.scene.waves, t, waves::live_step_caps());
}

}  // namespace

// lab.scene must already hold the new scene, because record_at reads its circuit, gases and waves.
void restart_lab_objects(Lab& lab) {
  lab.objects.circuit.reset();
  lab.objects.gases.clear();
  lab.objects.waves.clear();
  lab.reviewWaves.clear();
  lab.cues = {};
  lab.clicks.clear();
  record_at(lab, 0);
}

void advance_lab_objects(Lab& lab) {
  if (lab.snapshot) record_at(lab, lab.snapshot->physicsTime);
}

bool toggle_circuit_switch(Lab& lab, int index) { return lab.objects.circuit.toggle_switch(lab.scene.circuit, index); }

const SceneModel& optics_scene(const Lab& lab) {
  return lab.adapter && lab.adapter->world ? lab.adapter->currentScene : lab.scene;
}

std::vector<LightBody> light_bodies_at(const Lab& lab, const PhysicsSnapshot* snapshot) {
  const SceneModel& scene = optics_scene(lab);
  if (!snapshot) return light_bodies_as_stored(scene);
  std::vector<LightBody> bodies;
  // The snapshot holds only the bodies still in the world.
  for (const BodySnapshot& b : snapshot->bodies) {
    // Once a body is removed, places in the snapshot's list no longer match the scene, so the
    // index comes from the identity.
    const auto found = lab.bodyIndex.find(b.id);
    if (found == lab.bodyIndex.end() || std::size_t(found->second) >= scene.bodies.size()) continue;
    const BodyModel& body = scene.bodies[std::size_t(found->second)];
    if (!body.light) continue;
    Transform pose;
    pose.position = b.position;
    pose.angle = b.angle;
    bodies.push_back({&body, pose});
  }
  return bodies;
}

std::vector<LightBody> live_light_bodies(const Lab& lab) {
  return light_bodies_at(lab, lab.snapshot ? &*lab.snapshot : nullptr);
}

}  // namespace lab
