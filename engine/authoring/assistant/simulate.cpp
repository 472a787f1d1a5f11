// simulate: a run of a copy of the scene off screen, read at sample times.
// Only the frames on either side of each sample time are kept, so a long run
// of many bodies needs no more memory than its samples.
#include <algorithm>
#include <cmath>
#include <map>

#include "authoring/assistant/number_text.h"
#include "authoring/assistant/scene_text.h"
#include "authoring/assistant/tools.h"
#include "core/formula/scene_names.h"
#include "core/world/live_formula_world.h"
#include "core/world/units.h"

namespace lab::assistant {
namespace {

// Stride of the body part of Frame::values: the numbers of the k-th chosen body start at k * 8, so
// N of body 2 sits at 2 * 8 + 6 = 22. read_frame fills the slots by fixed offset and the answer
// prints them in the same order, so the three must change together.
constexpr int kValuesPerBody = 8;  // x, y, vx, vy, ax, ay, N, T
// Absorbs rounding in the frame times, so that a sample time that equals a frame's time but for
// its last digits is served by that frame and not by the next one.
constexpr double kTimeSlack = 1e-9;

enum class JointValue { force, length, angle };

// One number per sample. A joint can own several columns: a spring has a force and a length, a
// motor a force and an angle, a gear none.
struct JointColumn {
  std::size_t joint;  // scene index
  JointValue value;
};

// What one frame shows, in SI.
struct Frame {
  double t = 0;
  // A slot that could not be read holds NaN, so the columns after it keep their places.
  std::vector<double> values;  // per body kValuesPerBody, then per joint column, then per formula
  // The outer index follows Sampling::bodies, while the map keys are the partners' scene indices.
  std::vector<std::map<int, std::pair<double, double>>> contacts;  // per body: partner → (N, T)
};

// What to read, settled before the run starts. The order of bodies, joints and formulas fixes the
// columns of every Frame, and times must be ascending because the frame callback serves them one
// after another.
struct Sampling {
  std::vector<std::size_t> bodies;
  std::vector<double> times;
  std::vector<JointColumn> joints;
  std::vector<Formula> formulas;
};

bool changes_length(JointType type) {
  return type == JointType::spring || type == JointType::rope || type == JointType::damper ||
         type == JointType::separator || type == JointType::lengthActuator;
}

// Collects three lists and joins them, so that the answer shows the forces first, then the
// lengths, then the angles. A spring at index 0 and a motor at index 1 give force 0, force 1,
// length 0, angle 1.
std::vector<JointColumn> joint_columns(const SceneModel& scene) {
  std::vector<JointColumn> forces, lengths, angles;
  for (std::size_t i = 0; i < scene.joints.size(); ++i) {
    JointType type = scene.joints[i].type;
    if (type != JointType::gear) forces.push_back({i, JointValue::force});
    if (changes_length(type)) lengths.push_back({i, JointValue::length});
    if (type == JointType::revolute || type == JointType::motor || type == JointType::torsionSpring) {
      angles.push_back({i, JointValue::angle});
    }
  }
  forces.insert(forces.end(), lengths.begin(), lengths.end());
  forces.insert(forces.end(), angles.begin(), angles.end());
  return forces;
}

double length(const Vector2& v) { return std::hypot(double(v.x), double(v.y)); }

Frame read_frame(const Box2DAdapter& adapter, const PhysicsSnapshot& snapshot, const Sampling& s,
                 const FormulaWorld& world) {
  const Scale& scale = adapter.scale;
  Frame f;
  f.t = scale.to_si(snapshot.physicsTime, dim::time);
  // Sized for all columns at once and filled with NaN, so whatever is skipped below prints as
  // "nan" instead of a believable zero.
  f.values.assign(s.bodies.size() * kValuesPerBody + s.joints.size() + s.formulas.size(), std::nan(""));
  f.contacts.resize(s.bodies.size());
  for (std::size_t k = 0; k < s.bodies.size(); ++k) {
    auto b = std::find_if(snapshot.bodies.begin(), snapshot.bodies.end(),
                          [&](const BodySnapshot& body) { return body.index == int(s.bodies[k]); });
    // The body's eight numbers stay NaN from here on, while its contact map stays empty and its
    // contact rows therefore read 0.
    if (b == snapshot.bodies.end()) continue;  // removed from the world
    double n = 0, friction = 0;
    for (const ContactForce& c : snapshot.contacts_of(*b)) {
      // Magnitudes are added, not vectors: a body squeezed by 5 N from the left and 5 N from the
      // right reads N = 10, not 0.
      double cn = scale.to_si(length(c.normalForce), dim::force), ct = scale.to_si(length(c.frictionForce), dim::force);
      n += cn;
      friction += ct;
      // The first contact with a partner creates a zero pair, so several contacts with the same
      // body add up in one entry.
      auto& partner = f.contacts[k][c.otherBody];
      partner.first += cn;
      partner.second += ct;
    }
    double* v = &f.values[k * kValuesPerBody];
    v[0] = scale.to_si(b->position.x, dim::length);
    v[1] = scale.to_si(b->position.y, dim::length);
    v[2] = scale.to_si(b->velocity.x, dim::velocity);
    v[3] = scale.to_si(b->velocity.y, dim::velocity);
    v[4] = scale.to_si(b->acceleration.x, dim::acceleration);
    v[5] = scale.to_si(b->acceleration.y, dim::acceleration);
    v[6] = n;
    v[7] = friction;
  }
  std::size_t column = s.bodies.size() * kValuesPerBody;
  for (const JointColumn& j : s.joints) {
    auto js = std::find_if(snapshot.joints.begin(), snapshot.joints.end(),
                           [&](const JointSnapshot& joint) { return joint.index == int(j.joint); });
    // The column moves on before the test for a missing joint; otherwise the values of the
    // following joints and formulas would slip one place to the left.
    double& out = f.values[column++];
    if (js == snapshot.joints.end()) continue;  // broken
    if (j.value == JointValue::force) out = scale.to_si(length(js->reactionForce), dim::force);
    if (j.value == JointValue::length) {
      out = scale.to_si(std::hypot(double(js->anchorB.x) - js->anchorA.x, double(js->anchorB.y) - js->anchorA.y),
                        dim::length);
    }
    // Turns radians into degrees; a joint whose snapshot carries no angle keeps NaN.
    if (j.value == JointValue::angle && js->angle) out = *js->angle * 180 / 3.14159265358979323846;
  }
  for (const Formula& formula : s.formulas) f.values[column++] = evaluate_formula(formula, world);
  return f;
}

// When the body first touched something, if it has by this frame: the
// moment of its impact, or the frame where it rests on something.
std::optional<double> touched_at(const Box2DAdapter& adapter, const PhysicsSnapshot& snapshot, std::size_t body,
                                 const Frame& frame) {
  for (const BodySnapshot& b : snapshot.bodies) {
    if (b.index != int(body)) continue;
    // The impact time can lie before the frame that reports it, so it is preferred to the frame's
    // own time. The caller stops asking once it has an answer, so later impacts do not replace it.
    if (b.lastImpact) return adapter.scale.to_si(b.lastImpact->time, dim::time);
    if (b.contactCount > 0) return frame.t;
  }
  return std::nullopt;
}

// The frame at time t between a and b (b later), value by value.
Frame between(const Frame& a, const Frame& b, double t) {
  // The weight of b: with a at 0.1 s, b at 0.2 s and t = 0.15 s it is 0.5. Frames at the same time
  // give 1, which takes b and avoids a division by zero.
  double w = b.t > a.t ? std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0) : 1.0;
  Frame out;
  out.t = t;
  out.values.resize(a.values.size());
  // NaN in either frame makes the result NaN, whatever the weight, so a sample just before a
  // body's removal may already read "nan".
  for (std::size_t i = 0; i < a.values.size(); ++i) out.values[i] = a.values[i] + (b.values[i] - a.values[i]) * w;
  out.contacts.resize(a.contacts.size());
  for (std::size_t k = 0; k < a.contacts.size(); ++k) {
    auto& into = out.contacts[k];
    // A partner found in one frame only counts as zero force in the other: 10 N in a alone gives
    // 7.5 N at w = 0.25.
    for (const auto& [other, forces] : a.contacts[k]) into[other] = {forces.first * (1 - w), forces.second * (1 - w)};
    for (const auto& [other, forces] : b.contacts[k]) {
      into[other].first += forces.first * w;
      into[other].second += forces.second * w;
    }
  }
  return out;
}

// A sample value: single precision, as the world computes it.
std::string value_text(double v) {
  if (!std::isfinite(v)) return "nan";
  return shortest(static_cast<float>(v));
}

// Resolves names, sample times and formulas before any run, so a misspelt body or an unreadable
// formula ends the call without simulating.
Result<Sampling> sampling(ArgumentReader& arguments, const SceneModel& scene, double seconds) {
  std::optional<std::vector<std::string>> bodies;
  std::optional<int> samples;
  std::optional<std::vector<double>> times;
  std::optional<std::vector<std::string>> formulas;
  arguments.optional("bodies", bodies);
  arguments.optional("samples", samples);
  arguments.optional("times", times);
  arguments.optional("formulas", formulas);
  if (arguments.failed()) return Error{arguments.error()};

  Sampling s;
  if (bodies) {
    for (const std::string& name : *bodies) {
      auto index = find_body(scene, name);
      if (!index) return Error{index.error()};
      s.bodies.push_back(*index);
    }
  } else {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) s.bodies.push_back(i);
  }
  if (times) {
    for (double t : *times) {
      // Written as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!(t >= 0 && t <= seconds + kTimeSlack)) return Error{"times must lie between 0 and seconds."};
    }
    s.times = *times;
    std::sort(s.times.begin(), s.times.end());
  } else {
    // Used only when no times are given. The lower bound of 2 keeps count - 1 from being zero; 5
    // seconds with the default 11 samples gives 0, 0.5, 1 and so on up to 5.
    int count = std::clamp(samples.value_or(11), 2, 60);
    for (int i = 0; i < count; ++i) s.times.push_back(seconds * i / (count - 1));
  }
  s.joints = joint_columns(scene);
  SceneFormulaNames names(scene);
  for (const std::string& text : formulas.value_or(std::vector<std::string>{})) {
    FormulaResult compiled = compile_formula_checked(text, names.scope());
    if (!compiled.ok()) return Error{formula_cannot_be_read(text, compiled.error())};
    s.formulas.push_back(std::move(compiled.formula()));
  }
  return s;
}

std::string per_sample(const std::vector<Frame>& samples, std::size_t column) {
  std::vector<std::string> values;
  for (const Frame& f : samples) values.push_back(value_text(f.values[column]));
  return joined(values, ", ");
}

}  // namespace

// Reads the arguments, lets run_copy call on_frame with the running world, and turns the collected
// samples into text. The frames are read as they pass, since only the latest one is kept for
// interpolation.
Result<ToolAnswer> simulate_tool(ArgumentReader& arguments, const AssistantCall&, const LabView& lab) {
  double seconds = 0;
  arguments.required("seconds", seconds);
  if (arguments.failed()) return Error{arguments.error()};
  if (!(seconds > 0 && seconds <= 600)) return Error{"seconds must be between 0 and 600."};
  const SceneModel& scene = lab.scene;
  auto chosen = sampling(arguments, scene, seconds);
  if (!chosen) return Error{chosen.error()};
  const Sampling& s = *chosen;

  std::vector<Frame> samples;
  std::optional<Frame> last;
  std::vector<std::optional<double>> firstTouch(s.bodies.size());
  std::vector<std::vector<int>> partners(s.bodies.size());
  PhysicsSnapshot snapshot;
  auto on_frame = [&](const Box2DAdapter& adapter) {
    retake_snapshot(adapter, snapshot);
    LiveFormulaWorld world(adapter);
    Frame frame = read_frame(adapter, snapshot, s, world);
    for (std::size_t k = 0; k < s.bodies.size(); ++k) {
      if (!firstTouch[k]) firstTouch[k] = touched_at(adapter, snapshot, s.bodies[k], frame);
      for (const auto& entry : frame.contacts[k]) {
        // Partners are gathered from every frame, not just from the samples, so a brief contact
        // between two sample times still gets its rows, in the order of first contact.
        if (std::find(partners[k].begin(), partners[k].end(), entry.first) == partners[k].end()) {
          partners[k].push_back(entry.first);
        }
      }
    }
    // A frame serves all the sample times it has reached, which may be none or several. With
    // frames 1/120 s apart, t = 0.02 s waits for the frame at 0.025 s and is mixed from that at
    // 0.01667 s with weight 0.4.
    while (samples.size() < s.times.size() && s.times[samples.size()] <= frame.t + kTimeSlack) {
      double t = s.times[samples.size()];
      samples.push_back(last ? between(*last, frame, t) : frame);
      // The answer shows the time asked for, even where the very first frame was copied whole with
      // its own time.
      samples.back().t = t;
    }
    // Must come after the loop above, which still needs the previous frame in last and the current
    // one intact.
    last = std::move(frame);
  };
  auto run = lab.services.run_copy(scene, seconds, on_frame);
  if (!run) return Error{"The scene could not be run: " + run.error()};
  // Times past the last frame read it.
  while (last && samples.size() < s.times.size()) {
    samples.push_back(*last);
    // The sample has just been added, so its own time is at size() - 1.
    samples.back().t = s.times[samples.size() - 1];
  }

  std::vector<std::string> lines{"A run of " + shortest(seconds) +
                                 " s, not shown (the scene is unchanged). Values at each sample time, interpolated "
                                 "between the 1/120 s frames around it."};
  if (run->stopped) {
    lines.push_back("The run ended at t = " + shortest(run->endTime) + " s (its stop condition); later times read its last frame.");
  }
  std::vector<std::string> times;
  for (double t : s.times) times.push_back(shortest(t));
  lines.push_back("Sample times (s): " + joined(times, ", "));
  lines.push_back("Per body: t, x, y, vx, vy, ax, ay, N (normal force), T (friction), each contact summed.");
  for (std::size_t k = 0; k < s.bodies.size(); ++k) {
    std::string header = scene.bodies[s.bodies[k]].name;
    if (firstTouch[k]) header += " (first touches something at t = " + shortest(*firstTouch[k]) + " s)";
    lines.push_back(header + ":");
    for (const Frame& f : samples) {
      std::vector<std::string> row{shortest(f.t)};
      for (int c = 0; c < kValuesPerBody; ++c) row.push_back(value_text(f.values[k * kValuesPerBody + c]));
      lines.push_back(joined(row, ", "));
    }
    for (int other : partners[k]) {
      // An index that belongs to no body of the scene is shown as "?".
      std::string name = other >= 0 && std::size_t(other) < scene.bodies.size() ? scene.bodies[std::size_t(other)].name : "?";
      std::vector<std::string> normal, friction;
      for (const Frame& f : samples) {
        auto found = f.contacts[k].find(other);
        // No entry at this sample means no contact, hence zero force and not a missing value.
        normal.push_back(value_text(found == f.contacts[k].end() ? 0 : found->second.first));
        friction.push_back(value_text(found == f.contacts[k].end() ? 0 : found->second.second));
      }
      lines.push_back("  Contact with " + name + ", N (N): " + joined(normal, ", "));
      lines.push_back("  Contact with " + name + ", T (N): " + joined(friction, ", "));
    }
  }
  // Walks the columns after the bodies in the order read_frame wrote them: joints, then formulas,
  // one step each.
  std::size_t column = s.bodies.size() * kValuesPerBody;
  for (const JointColumn& j : s.joints) {
    const std::string& name = scene.joints[j.joint].name;
    const char* what = j.value == JointValue::force ? "Force in " : j.value == JointValue::length ? "Length of " : "Angle of ";
    const char* unit = j.value == JointValue::force ? " (N)" : j.value == JointValue::length ? " (m)" : " (°)";
    lines.push_back(what + name + unit + ", per sample time: " + per_sample(samples, column++));
  }
  for (const Formula& formula : s.formulas) {
    lines.push_back(formula.source() + ", per sample time: " + per_sample(samples, column++));
  }
  return text_answer(joined(lines, "\n"));
}

}  // namespace lab::assistant
