// A text to find in the daily logs as the classifier's normaliser sees it: without regard to
// case and width, half-width kana the same as full-width. A line matches when its normalised
// form holds the normalised query at a character boundary.
//
// Finding works on the raw bytes of a whole file: a prefilter that cannot miss proposes lines,
// and only those are normalised and checked. The prefilter looks for raw byte strings that
// every occurrence must hold (a run of characters that only one raw form gives; else each raw
// form of two neighbouring characters: "24", "２4", "2４", "２４" for an ID), testing two bytes of
// each string sixteen positions at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class TLogQuery {
 public:
  enum class TStrategy {
    Empty,      // nothing to find
    Anchor,     // one byte string: a run of characters of one raw form
    Forms,      // every raw form of two neighbouring characters
    EveryLine,  // every line is normalised and checked
  };

  explicit TLogQuery(std::string_view text);

  const std::string& Normalised() const { return normalised_; }
  TStrategy Strategy() const { return strategy_; }
  bool Empty() const { return strategy_ == TStrategy::Empty; }

  // Whether one line (without its end) matches.
  bool Matches(std::string_view line) const;
  // Calls `hit(start, end)` for each matching line of `bytes` in order (lines end at LF; `end`
  // is before the LF, and before a CR that precedes it); stops early when `hit` answers false.
  void FindLines(std::string_view bytes,
                 const std::function<bool(size_t start, size_t end)>& hit) const;

 public:
  struct TProbePair;

 private:
  using THit = std::function<bool(size_t, size_t)>;
  // A byte test: the byte at `offset` is `value`.
  struct TProbe {
    std::uint8_t offset = 0, value = 0;
  };
  // A raw byte string to look for.
  struct TNeedle {
    std::string bytes;
    TProbe first, second;
    bool At(const unsigned char* p) const;
  };
  void AddNeedle(std::string bytes);
  // The line starts of the lines holding a needle (in order, one each).
  void ScanNeedles(std::string_view bytes, std::vector<size_t>& lines) const;
  // For an ASCII query: the query's raw forms start at `pos`, character by character (the
  // boundary is not known here) ...
  bool AsciiAt(const unsigned char* p, size_t n, size_t pos) const;
  // ... for some start before the needle found at k, which holds the pair of characters.
  bool AsciiNear(const unsigned char* p, size_t n, size_t k) const;
  // Matches, for an ASCII query: the line decoded to ASCII, one byte per character.
  bool AsciiMatches(std::string_view line, std::string& buffer) const;

  std::string normalised_;
  TStrategy strategy_ = TStrategy::Empty;
  std::vector<TNeedle> needles_;
  size_t reach_ = 0;      // the longest needle
  size_t pairIndex_ = 0;  // Forms: the first character of the pair the needles hold
  bool ascii_ = false;    // an ASCII query, checked by AsciiMatches
  // The ASCII character each full-width form (lead 0x81 or 0x82, trail) gives, or 0.
  std::uint8_t wide_[2][256] = {};
};

}  // namespace corvel
