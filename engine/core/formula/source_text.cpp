/*
 * Turns UTF-8 into code points and groups these into the characters a reader sees. The constructor
 * decodes, composes Greek and only then clusters, because the clusters are stored as index ranges
 * into the composed points. Lookups and the conversion back to UTF-8 go through those ranges.
 * Counting code points shares the decoder but neither composes nor clusters.
 */
#include "core/formula/source_text.h"

#include "core/formula/characters.h"
#include "core/formula/compose_greek.h"

namespace lab::formula {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `at`, advancing it; overlong forms, surrogates
// and truncated sequences read as U+FFFD for their first byte.
char32_t decode(std::string_view s, std::size_t& at) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests below.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(at);
  if (b0 < 0x80) {
    ++at;
    return b0;
  }
  // 0xC0 and 0xC1 could only begin overlong two-byte forms, and bytes above 0xF4 would pass
  // 0x10FFFF, so they get length 0 like a stray continuation byte. That is why the overlong test
  // further down has no two-byte case.
  int length = (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3 : (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > s.size()) {
    ++at;
    return kReplacement;
  }
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
  // AC gives 0x2, then 0x82, then 0x20AC.
  char32_t c = b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(at + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is used up, so the byte that broke the sequence is read afresh: E2 41
      // 42 gives U+FFFD, "A", "B".
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += static_cast<std::size_t>(length);
  return c;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

enum class Jamo { none, leading, vowel, trailing, syllableLV, syllableLVT };

Jamo jamo(char32_t c) {
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Jamo::leading;
  if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Jamo::vowel;
  if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Jamo::trailing;
  // Precomposed syllables come in runs of 28, and the first of each run has no trailing consonant:
  // U+AC00 is LV, U+AC01 is LVT.
  if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Jamo::syllableLV : Jamo::syllableLVT;
  return Jamo::none;
}

bool is_regional_indicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Extended_Pictographic, to the block: symbols, arrows, dingbats and emoji.
bool is_pictographic(char32_t c) {
  return c == 0xA9 || c == 0xAE || (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

// The cluster rules after a base: marks and joiners (GB9, GB9a), Hangul
// syllables from jamo (GB6-8), emoji joined by ZWJ (GB11) and flags as
// pairs of regional indicators (GB12, GB13).
class Cluster {
 public:
  explicit Cluster(char32_t base)
      : last_(base), pictographic_(is_pictographic(base)), indicators_(is_regional_indicator(base) ? 1 : 0) {}

  bool takes(char32_t c) {
    // The test must come before the updates, as it judges c against the previous code point and
    // the indicators counted so far.
    if (!joins(c)) return false;
    if (is_pictographic(c)) pictographic_ = true;
    if (is_regional_indicator(c)) ++indicators_;
    last_ = c;
    return true;
  }

 private:
  bool joins(char32_t c) const {
    if (character_class(c) == CharacterClass::extend) return true;
    Jamo a = jamo(last_), b = jamo(c);
    if (a == Jamo::leading && b != Jamo::none && b != Jamo::trailing) return true;
    if ((a == Jamo::vowel || a == Jamo::syllableLV) && (b == Jamo::vowel || b == Jamo::trailing)) return true;
    if ((a == Jamo::trailing || a == Jamo::syllableLVT) && b == Jamo::trailing) return true;
    if (last_ == 0x200D && pictographic_ && is_pictographic(c)) return true;
    // A third indicator finds the count at 2 and starts a new character, so four in a row make two
    // flags.
    return indicators_ == 1 && is_regional_indicator(c);
  }

  char32_t last_;
  bool pictographic_;
  int indicators_;
};

}  // namespace

SourceText::SourceText(std::string_view utf8) {
  // Each code point takes at least one byte, so the byte count is enough room for decoding.
  points_.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) points_ += decode(utf8, at);
  compose_greek(points_);
  for (std::size_t i = 0; i < points_.size();) {
    std::size_t end = i + 1;
    if (points_[i] == U'\r' && end < points_.size() && points_[end] == U'\n') {
      ++end;
    } else {
      Cluster cluster(points_[i]);
      while (end < points_.size() && cluster.takes(points_[end])) ++end;
    }
    characters_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(end)});
    i = end;
  }
}

bool SourceText::is(std::size_t i, char32_t c) const {
  // A base with a mark on it fails here, although base() still returns the bare letter.
  return i < characters_.size() && characters_[i].end - characters_[i].begin == 1 && points_[characters_[i].begin] == c;
}

std::string SourceText::text(std::size_t first, std::size_t end) const {
  std::string out;
  for (std::size_t i = first; i < end && i < characters_.size(); ++i)
    for (std::uint32_t p = characters_[i].begin; p < characters_[i].end; ++p) append_utf8(out, points_[p]);
  return out;
}

std::size_t count_code_points(std::string_view utf8) {
  std::size_t n = 0;
  // decode moves forward by at least one byte whatever it reads, so the loop ends.
  for (std::size_t at = 0; at < utf8.size(); ++n) decode(utf8, at);
  return n;
}

}  // namespace lab::formula
