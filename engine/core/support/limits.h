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

// Rays of one beam or lamp. A fan of 720 rays already resolves half a degree;
// each ray is traced once per colour line, up to 60 interactions each.
inline constexpr int kMaxSourceRays = 720;

// Optical elements of one scene; every ray is tested against each of them.
inline constexpr std::size_t kMaxOpticalElements = 512;

// (ray, colour line) pairs traced in one trace of the whole scene; those past
// the cap are not traced. A white lamp at the ray cap is 5040 pairs; at up to
// 60 segments each a trace is at most about 30 MB, and as much again as JSON.
inline constexpr std::size_t kMaxTracedRays = 8192;

// Relative light intensity of a photocell. The electrons in flight grow with
// it (about 96 per unit); cells made by the assistant use 0 to 1.
inline constexpr double kMaxPhotocellIntensity = 100;

}  // namespace lab::limits
