/*
 * Combines outlines as sets of convex pieces, folding the second and later bodies into the result
 * one at a time. Each step first measures the overlap, then applies the operation. The scene is
 * changed only after the geometry has succeeded: the first body is rebuilt from the result and the
 * others are removed.
 */
#include "authoring/builders/combine_bodies.h"

#include <algorithm>

#include "authoring/builders/body_polygons.h"
#include "authoring/builders/builder_error.h"
#include "authoring/builders/builder_words.h"
#include "authoring/builders/scene_removal.h"

namespace lab {
namespace {

// Convex pieces one body may be made of; each is a fixture of the world.
constexpr std::size_t kMaxPieces = 256;

enum class Operation { unite, subtract, intersect };

// Each taken piece is cut from whatever the earlier ones left, so one piece may split into several
// and the count can grow with every round.
std::vector<ConvexPiece> minus(const std::vector<ConvexPiece>& from, const std::vector<ConvexPiece>& take) {
  std::vector<ConvexPiece> rest = from;
  for (const ConvexPiece& q : take) {
    std::vector<ConvexPiece> next;
    for (const ConvexPiece& p : rest) {
      for (ConvexPiece& d : difference(p, q)) next.push_back(std::move(d));
    }
    rest = std::move(next);
    if (rest.size() > kMaxPieces * 4) break;  // refused below; no need to go on
  }
  return rest;
}

// Intersects every pair of pieces and drops slivers, so bodies that merely touch have nothing in
// common.
std::vector<ConvexPiece> common(const std::vector<ConvexPiece>& a, const std::vector<ConvexPiece>& b) {
  std::vector<ConvexPiece> out;
  for (const ConvexPiece& p : a) {
    for (const ConvexPiece& q : b) {
      ConvexPiece both = intersection(p, q);
      if (piece_area(both) > kMinPieceArea) out.push_back(std::move(both));
    }
  }
  return out;
}

}  // namespace

Result<std::size_t> combine_bodies(SceneModel& scene, std::string_view operation,
                                   const std::vector<std::string>& names) {
  const std::string word = normalized_word(operation);
  Operation op;
  if (word == "union") op = Operation::unite;
  else if (word == "difference") op = Operation::subtract;
  else if (word == "intersection") op = Operation::intersect;
  else return Error{"operation is union, difference or intersection."};
  std::vector<std::size_t> bodies;
  for (const std::string& name : names) {
    Result<std::size_t> b = body_named(scene, name);
    if (!b) return Error{b.error()};
    // A name given twice counts once, so a body cannot be combined with itself.
    if (std::find(bodies.begin(), bodies.end(), *b) == bodies.end()) bodies.push_back(*b);
  }
  if (bodies.size() < 2) return Error{"Give at least two bodies."};

  const std::vector<ConvexPiece> first = convex_pieces_of(scene.bodies[bodies[0]]);
  std::vector<ConvexPiece> result = first;
  for (std::size_t i = 1; i < bodies.size(); ++i) {
    const std::vector<ConvexPiece> other = convex_pieces_of(scene.bodies[bodies[i]]);
    // Difference tests the overlap against the untouched first outline: a third body lying where
    // the second has already cut still overlaps the first and is not refused.
    const std::vector<ConvexPiece> shared = common(op == Operation::subtract ? first : result, other);
    if (total_area(shared) <= kMinPieceArea) {
      // From the third body on, the earlier ones did overlap, so an empty intersection is reported
      // as nothing left.
      if (op == Operation::intersect && i > 1) return Error{"Nothing would be left."};
      return Error{"The bodies do not overlap."};
    }
    switch (op) {
      case Operation::unite: {
        // Only the part outside the result is added, so the pieces do not cover one another and no
        // area counts twice.
        std::vector<ConvexPiece> added = minus(other, result);
        result.insert(result.end(), added.begin(), added.end());
        break;
      }
      case Operation::subtract: result = minus(result, other); break;
      case Operation::intersect: result = shared; break;
    }
    if (result.size() > kMaxPieces) return Error{"The result has too many pieces to be one body."};
  }
  // Needed for a difference whose other bodies cover the first one completely.
  if (total_area(result) <= kMinPieceArea) return Error{"Nothing would be left."};

  const UniqueID keep = scene.bodies[bodies[0]].id;
  scene.bodies[bodies[0]] = body_of_pieces(scene.bodies[bodies[0]], result);
  // Identities are collected before anything is removed, because a removal shifts the indices
  // behind it. For the same reason each body is searched for anew below, and so is the kept one
  // whose index is returned.
  std::vector<UniqueID> gone;
  for (std::size_t i = 1; i < bodies.size(); ++i) gone.push_back(scene.bodies[bodies[i]].id);
  for (const UniqueID& id : gone) {
    for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
      if (scene.bodies[i].id == id) {
        remove_body_at(scene, i);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < scene.bodies.size(); ++i) {
    if (scene.bodies[i].id == keep) return i;
  }
  return Error{"Nothing would be left."};
}

}  // namespace lab
