/*
 * Finds the chains pinned to a body and lays them between two points. chains_held_by picks out end
 * pins by their names and lets ChainWalk follow link and pin names to the other end, giving up on
 * a chain whose names and joints disagree. lay_chain takes the link lengths and spreads the pins
 * along a sagging curve, or along a straight line when there is no slack. Both keep one pin more
 * than there are links, in order from the held end.
 */
#include "authoring/connections/chain_relay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "authoring/connections/body_lookup.h"

namespace lab {

namespace {

constexpr std::string_view kDash = "\xE2\x80\x93";  // the en dash of pin names
constexpr int kPathPieces = 64;
// Sixty halvings shrink the starting interval by about 1e18, beyond what a double can resolve.
constexpr int kSagHalvings = 60;

bool ends_with(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The body a pin joins to `id`, when it joins it to one.
std::optional<std::size_t> across(const BodyLookup& bodies, const JointModel& pin, const UniqueID& id) {
  if (pin.bodyA == id) return bodies.find(pin.bodyB);
  if (pin.bodyB == id) return bodies.find(pin.bodyA);
  return std::nullopt;
}

std::string link_pin(std::string_view prefix, std::size_t k) {
  return std::string(prefix).append(std::to_string(k)).append(kDash).append(std::to_string(k + 1));
}

// Names are looked up through views into the scene's own strings, so the scene must outlive the
// walk and stay unchanged during it. Where joints share a name, the first one is found.
class ChainWalk {
 public:
  explicit ChainWalk(const SceneModel& scene) : scene_(scene), bodies_(scene) {
    for (std::size_t i = 0; i < scene.joints.size(); ++i) byName_.emplace(scene.joints[i].name, i);
  }

  // From the end pin `pin`, which holds `body`: link numbers ascend from 1
  // (`up`, the pin "…A–1") or descend from `first` (the pin "…<first>–B").
  std::optional<HeldChain> follow(std::size_t body, std::size_t pin, std::string_view prefix, std::size_t first, bool up) {
    HeldChain chain;
    chain.pins.push_back(pin);
    std::optional<std::size_t> link = across(bodies_, scene_.joints[pin], scene_.bodies[body].id);
    std::size_t k = first;
    // With "Rope A–1", "Rope 1–2" and "Rope 2–B", the walk up takes Rope 1, then pin 1–2, then
    // Rope 2. It finds no "Rope 2–3" and stops with two links and two pins, ready for the far pin.
    while (link && scene_.bodies[*link].name == std::string(prefix) + std::to_string(k)) {
      chain.links.push_back(*link);
      if (chain.links.size() > limits::kMaxChainLinks) return std::nullopt;
      // Going down from link 1 there is no next pin; the empty name makes find answer none and
      // keeps k from dropping below 1.
      const std::optional<std::size_t> next = find(up ? link_pin(prefix, k) : k > 1 ? link_pin(prefix, k - 1) : "");
      if (!next) break;
      chain.pins.push_back(*next);
      link = across(bodies_, scene_.joints[*next], scene_.bodies[*link].id);
      k = up ? k + 1 : k - 1;
    }
    // A pin that leads to no body, or to one with the wrong name, leaves a pin too many. This also
    // refuses a walk without links, so links.back() below has an element.
    if (chain.links.size() != chain.pins.size()) return std::nullopt;
    const std::string far = up ? std::string(prefix).append(std::to_string(k)).append(kDash).append("B")
                               : std::string(prefix).append("A").append(kDash).append("1");
    const std::optional<std::size_t> farPin = find(far);
    if (!farPin || !across(bodies_, scene_.joints[*farPin], scene_.bodies[chain.links.back()].id)) return std::nullopt;
    chain.pins.push_back(*farPin);
    return chain;
  }

 private:
  std::optional<std::size_t> find(const std::string& name) const {
    const auto it = byName_.find(name);
    if (name.empty() || it == byName_.end()) return std::nullopt;
    return it->second;
  }

  const SceneModel& scene_;
  BodyLookup bodies_;
  std::unordered_map<std::string_view, std::size_t> byName_;
};

// The parabola from a to b sagging by h at its middle, as straight pieces.
std::array<Point, kPathPieces + 1> sag_path(Point a, Point b, Point down, double h) {
  std::array<Point, kPathPieces + 1> path;
  for (int i = 0; i <= kPathPieces; ++i) {
    const double s = double(i) / kPathPieces;
    // The factor 4s(1 − s) is 0 at both ends and 1 in the middle, so h is the greatest sag; a
    // quarter of the way along it is 0.75h.
    path[i] = a + s * (b - a) + (4 * h * s * (1 - s)) * down;
  }
  return path;
}

template <std::size_t N>
double path_length(const std::array<Point, N>& path) {
  double sum = 0;
  for (std::size_t i = 1; i < N; ++i) sum += distance(path[i - 1], path[i]);
  return sum;
}

}  // namespace

std::vector<HeldChain> chains_held_by(const SceneModel& scene, std::size_t index) {
  std::vector<HeldChain> chains;
  if (index >= scene.bodies.size()) return chains;
  const UniqueID& id = scene.bodies[index].id;
  std::optional<ChainWalk> walk;
  const std::string startEnd = std::string("A").append(kDash).append("1"), farEnd = std::string(kDash).append("B");
  for (std::size_t j = 0; j < scene.joints.size(); ++j) {
    const JointModel& pin = scene.joints[j];
    if (pin.type != JointType::revolute || (pin.bodyA != id && pin.bodyB != id)) continue;
    std::string_view prefix = pin.name;
    std::size_t first = 1;
    const bool up = ends_with(prefix, startEnd);
    if (up) {
      prefix.remove_suffix(startEnd.size());
    } else if (ends_with(prefix, farEnd)) {
      prefix.remove_suffix(farEnd.size());
      // For "Rope 12" the last non-digit is at index 4, so 7 − 5 = 2 digits. If the text is all
      // digits, npos + 1 wraps to 0 and the whole of it counts.
      const std::size_t digits = prefix.size() - (prefix.find_last_not_of("0123456789") + 1);
      if (digits == 0 || digits > 3) continue;
      // Read before the digits are cut off, since both ends of the range are computed from the
      // prefix's current size.
      std::from_chars(prefix.data() + prefix.size() - digits, prefix.data() + prefix.size(), first);
      prefix.remove_suffix(digits);
      if (first == 0 || first > limits::kMaxChainLinks) continue;
    } else {
      continue;
    }
    // The lookup tables are built on the first matching pin, so a body without chains does not pay
    // for them.
    if (!walk) walk.emplace(scene);
    if (std::optional<HeldChain> chain = walk->follow(index, j, prefix, first, up)) chains.push_back(std::move(*chain));
  }
  return chains;
}

LaidChain lay_chain(Point carried, Point far, std::vector<double> lengths) {
  LaidChain laid;
  const double d = distance(carried, far);
  double s = 0;
  for (double l : lengths) s += l;
  // A chain too short for the gap is stretched evenly: lengths 1 and 1 over a distance of 3 become
  // 1.5 and 1.5. The lower bound avoids dividing by a sum near zero.
  if (s < d && s > 0.000001) {
    for (double& l : lengths) l *= d / s;
    s = d;
  }
  const double total = std::max(s, d);
  std::array<Point, kPathPieces + 1> path;
  // Sagging needs slack and a chord long enough to have a direction; otherwise the pins go on the
  // straight line.
  if (d > 0.0001 && total > d + 0.0001) {
    const Point chord = (1 / d) * (far - carried);
    Point down{-chord.y, chord.x};
    // Of the two normals to the chord, the one pointing down is taken; for a vertical chord y is 0
    // and the sag goes sideways.
    if (down.y > 0) down = -1 * down;
    // The path grows with the sag and is at least twice as long as it, so a sag of `total` is
    // surely too much and the answer lies between.
    double lo = 0, hi = total;
    for (int i = 0; i < kSagHalvings; ++i) {
      const double mid = (lo + hi) / 2;
      (path_length(sag_path(carried, far, down, mid)) < total ? lo : hi) = mid;
    }
    path = sag_path(carried, far, down, (lo + hi) / 2);
  } else {
    for (int i = 0; i <= kPathPieces; ++i) path[i] = carried + (double(i) / kPathPieces) * (far - carried);
  }
  // Pins at the running sums along the path, the last ones at its end.
  laid.pins.push_back(carried);
  double run = 0, walked = 0;
  std::size_t piece = 1;
  for (double l : lengths) {
    run += l;
    // Moves on to the piece that contains `run`. On a straight path from 0 to 2 with links of 1,
    // it stops at the 32nd piece with 31/32 walked, and f = 1 puts the pin at 1.
    while (piece < path.size() && walked + distance(path[piece - 1], path[piece]) < run) {
      walked += distance(path[piece - 1], path[piece]);
      ++piece;
    }
    // Rounding can leave the sum of the lengths just past the end of the path; the pin then goes
    // on the end itself.
    if (piece >= path.size()) {
      laid.pins.push_back(path.back());
      continue;
    }
    const double step = distance(path[piece - 1], path[piece]);
    const double f = step > 0 ? (run - walked) / step : 0;
    laid.pins.push_back(path[piece - 1] + f * (path[piece] - path[piece - 1]));
  }
  // Returned with any stretch included, so that the caller can widen the links to match.
  laid.lengths = std::move(lengths);
  return laid;
}

}  // namespace lab
