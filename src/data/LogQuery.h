// A text to find in the daily logs as the classifier's normaliser sees it: without regard to
// case and width, half-width kana the same as full-width. A line matches when its normalised
// form holds the normalised query at a character boundary.
//
// Finding works on the raw bytes of a whole file: a prefilter that cannot miss proposes lines
// (a plain byte search when the query holds characters that only one raw form gives, else a
// case-folded search plus a scan for full-width forms), and only the lines it proposes are
// normalised and checked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvel {

class TLogQuery {
 public:
  enum class TStrategy {
    Empty,      // nothing to find
    Anchor,     // a byte search for the longest run of characters of one raw form
    AsciiFold,  // an ASCII query: case-folded byte search, and lines with full-width forms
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

 private:
  using THit = std::function<bool(size_t, size_t)>;
  void FindByAnchor(std::string_view bytes, const THit& hit) const;
  void FindAsciiFold(std::string_view bytes, const THit& hit) const;
  void FindEveryLine(std::string_view bytes, const THit& hit) const;

  std::string normalised_;
  TStrategy strategy_ = TStrategy::Empty;
  std::string anchor_;  // Anchor: raw bytes every occurrence holds
  // AsciiFold: the full-width forms that give one of the query's characters, as (lead, trail)
  // ranges to scan for: lead byte, first and last trail byte.
  struct TRange {
    unsigned char lead, first, last;
  };
  TRange ranges_[8];
  int rangeCount_ = 0;
  bool pairs_[2][256] = {};  // [lead 0x81, 0x82][trail]: a full-width form of the query
};

}  // namespace corvel
