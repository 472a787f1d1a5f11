/*
 * Turns stored measures into readings. For each ruler and protractor, measure_end places the ends
 * in scene units, and the lengths and angles worked out from them are written as JSON. Poses pair
 * with the document's bodies by index; stored_poses builds such a list from the document alone,
 * and measure_end falls back on the same stored pose where a list has a gap.
 */
#include "domains/instruments/measures.h"

#include <cmath>

#include "core/json/writer.h"
#include "domains/instruments/instrument_moment.h"

namespace lab {

namespace {

// The readings are worked out in 32-bit arithmetic, π included.
constexpr float kPi = 3.14159265358979323846f;
// In scene units. If either arm is this short or shorter it has no usable direction, and the
// protractor reads 0 degrees.
constexpr float kShortestArm = 1e-9f;

std::string point_json(Vector2 p) { return pair_f32(p.x, p.y); }

std::string flags_json(std::initializer_list<bool> flags) {
  std::string out = "[";
  for (bool f : flags) {
    if (out.size() > 1) out.push_back(',');
    out += f ? "true" : "false";
  }
  return out + "]";
}

// A ruler from (0, 0) to (3, 4) reads length 5 and angle about 53.13. The angle runs from −180 to
// 180 degrees, from the x axis towards y, and is 0 when the ends coincide.
std::string ruler_json(const SceneModel& doc, const Scale& scale, const MeasurePoses& poses, const RulerMeasurement& r) {
  bool startFixed = false, endFixed = false;
  const Vector2 a = measure_end(doc, scale, poses, r.startPoint, r.startBody, startFixed);
  const Vector2 b = measure_end(doc, scale, poses, r.endPoint, r.endBody, endFixed);
  const float dx = b.x - a.x, dy = b.y - a.y;
  return JsonObject()
      .text("label", r.label)
      .raw("start", point_json(a))
      .raw("end", point_json(b))
      .f32("length", std::sqrt(dx * dx + dy * dy))
      .f32("dx", dx)
      .f32("dy", dy)
      .f32("angle", std::atan2(dy, dx) * 180.0f / kPi)
      .raw("fixed", flags_json({startFixed, endFixed}))
      .str();
}

std::string protractor_json(const SceneModel& doc, const Scale& scale, const MeasurePoses& poses,
                            const ProtractorMeasurement& p) {
  bool vertexFixed = false, aFixed = false, bFixed = false;
  const Vector2 v = measure_end(doc, scale, poses, p.vertex, p.vertexBody, vertexFixed);
  const Vector2 a = measure_end(doc, scale, poses, p.pointA, p.aBody, aFixed);
  const Vector2 b = measure_end(doc, scale, poses, p.pointB, p.bBody, bFixed);
  const float ux = a.x - v.x, uy = a.y - v.y, wx = b.x - v.x, wy = b.y - v.y;
  float degrees = 0;
  if (std::sqrt(ux * ux + uy * uy) > kShortestArm && std::sqrt(wx * wx + wy * wy) > kShortestArm) {
    // The size of the cross product against the dot product gives 0 to 180 degrees, whichever of a
    // and b comes first. Arms (1, 0) and (−1, 1) give atan2(1, −1), which is 135 degrees.
    degrees = std::atan2(std::fabs(ux * wy - uy * wx), ux * wx + uy * wy) * 180.0f / kPi;
  }
  return JsonObject()
      .text("label", p.label)
      .raw("vertex", point_json(v))
      .raw("a", point_json(a))
      .raw("b", point_json(b))
      .f32("degrees", degrees)
      .raw("fixed", flags_json({vertexFixed, aFixed, bFixed}))
      .str();
}

}  // namespace

MeasurePose stored_pose(const BodyModel& body, const Scale& scale) {
  const double unit = scale.unit(dim::length);
  const Vector2 p = body.transform.position;
  return MeasurePose{{float(p.x / unit), float(p.y / unit)}, body.transform.angle};
}

// Fills an entry for each body, in document order, so the result has no gaps and can be indexed
// like document.bodies.
MeasurePoses stored_poses(const SceneModel& document, const Scale& scale) {
  MeasurePoses poses;
  for (const BodyModel& b : document.bodies) poses.push_back(stored_pose(b, scale));
  return poses;
}

// The stored point is brought to scene units first, since the poses are in them. fixed is an
// output, set on both paths: an id that does not lead to a body leaves it false, and the point is
// then read as a world point.
Vector2 measure_end(const SceneModel& document, const Scale& scale, const MeasurePoses& poses, Vector2 point,
                    const std::optional<UniqueID>& body, bool& fixed) {
  const double unit = scale.unit(dim::length);
  const Vector2 p{float(point.x / unit), float(point.y / unit)};
  const SceneTarget t = find_target(document, body);
  fixed = t.kind == SceneTarget::Kind::body;
  if (!fixed) return p;
  // The list may be shorter than the document's bodies, or hold none for one that left the world;
  // the end then stays at the document's pose.
  const bool posed = t.index < poses.size() && poses[t.index];
  const MeasurePose at = posed ? *poses[t.index] : stored_pose(document.bodies[t.index], scale);
  const float c = std::cos(at.angle), s = std::sin(at.angle);
  return {at.position.x + c * p.x - s * p.y, at.position.y + s * p.x + c * p.y};
}

std::string measures_json(const SceneModel& document, const Scale& scale, const MeasurePoses& poses) {
  return JsonObject()
      .raw("rulers",
           json_array(document.rulers, [&](const RulerMeasurement& r) { return ruler_json(document, scale, poses, r); }))
      .raw("protractors", json_array(document.protractors,
                                     [&](const ProtractorMeasurement& p) { return protractor_json(document, scale, poses, p); }))
      .str();
}

}  // namespace lab
