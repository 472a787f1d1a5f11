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

// Parts of one circuit. Teaching circuits hold tens; the dense nodal matrix
// grows with the square of the count and a solve with its cube, and each
// part keeps up to 60 001 long-trace samples, so 128 parts keep a long run
// near 200 MB and a solve in milliseconds.
inline constexpr std::size_t kMaxCircuitParts = 128;

}  // namespace lab::limits
