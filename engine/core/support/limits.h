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

// Formulas are a line or two; the cap keeps compiling a hostile text cheap.
// Counted in code points, after a byte check of four bytes per code point.
inline constexpr std::size_t kMaxFormulaCharacters = 2000;

// Nesting of brackets, calls, signs, "not" and powers in one formula. Parsing
// recurses once per level, so the cap bounds the stack the parser uses.
inline constexpr int kMaxFormulaDepth = 100;

// Values an evaluation keeps at once; held on the C stack so that evaluation
// never allocates. Each nesting level holds at most a handful, so the cap
// is past what the depth cap allows; a formula needing more is too deep.
inline constexpr int kMaxFormulaStack = 1024;

}  // namespace lab::limits
