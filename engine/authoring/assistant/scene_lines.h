#pragma once
// The one-line reports of scene objects that describe_scene lists and the
// scene-building tools answer with, so that an assistant reads every object
// the same way wherever it meets it. Values are SI, from the document.
#include <functional>
#include <optional>
#include <string>

#include "core/readouts/trace_sample.h"
#include "core/scene/model.h"

namespace lab::assistant {

// Where one body stands, for lines of objects fixed to bodies.
struct BodyPose {
  double x = 0, y = 0, angle = 0;  // m, rad
};

// The body's entry: name, shape, mass, pose, motion, material and flags.
std::string body_line(const SceneModel& scene, std::size_t body);

// "<name> (<type>): <A> – <B>, <length> m, k …, damping …, breaks when …".
std::string connection_line(const SceneModel& scene, std::size_t joint);

// "<name> on <body>: Fx = <fx> N, Fy = <fy> N … ."
std::string force_line(const SceneModel& scene, std::size_t force);

// The field region's line: kind, geometry and its field.
std::string field_line(const FieldRegion& field);

// Ruler and protractor lines with their ends where `pose` puts the bodies
// they are fixed to (nullopt: where the scene has them).
using PoseOf = std::function<std::optional<BodyPose>(const UniqueID& body)>;
std::string ruler_line(const SceneModel& scene, const RulerMeasurement& ruler, const PoseOf& pose);
std::string protractor_line(const SceneModel& scene, const ProtractorMeasurement& protractor, const PoseOf& pose);

// The name of the body with this id, or the id itself.
std::string body_name(const SceneModel& scene, const UniqueID& id);

}  // namespace lab::assistant
