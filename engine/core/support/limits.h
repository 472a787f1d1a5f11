#pragma once
// Caps on every count and size that outside input can drive. Each value says
// why it is what it is; a value past its cap is refused with a message.
#include <cstddef>

namespace lab::limits {

// A scene document with pictures stays well under this; larger text is
// refused before it is parsed so that a hostile file cannot exhaust memory.
inline constexpr std::size_t kMaxDocumentBytes = 32u * 1024u * 1024u;

// Scene documents nest at most about eight levels; the parser refuses deeper
// nesting so that building and freeing the tree stays shallow.
inline constexpr int kMaxJsonDepth = 64;

// Vertices of one polygon outline as stored in a document; drawn outlines
// have a few dozen, and each is split into convex pieces when built.
inline constexpr std::size_t kMaxPolygonVertices = 1024;

}  // namespace lab::limits

namespace lab::limits {

// A spiral strip drawn without points is sampled at a fixed number of points
// per turn; a teaching spiral has a handful of turns.
inline constexpr int kMaxSpiralTurns = 100;

// Solver iterations per sub-step, from the world settings: the solver loops
// this many times for every contact each sub-step, so a hostile value would
// stall the page. The defaults are 16 and 8.
inline constexpr int kMaxSolverIterations = 1000;

}  // namespace lab::limits
