// A text to find in the daily logs as the classifier's normaliser sees it: without regard to
// case and width, half-width kana the same as full-width. A line matches when its normalised
// form holds the normalised query at a character boundary.
//
// Finding works on the raw bytes of a whole file: the pattern's prefilter, which cannot miss,
// proposes lines, and only those are compared character by character.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/NormalisedFind.h"

namespace corvel {

class TLogQuery {
 public:
  enum class TStrategy {
    Empty,      // nothing to find
    Anchor,     // one byte string: a run of characters of one raw form
    Forms,      // every raw form of a character or of two neighbouring characters
    EveryLine,  // every line is compared
  };

  explicit TLogQuery(std::string_view text);

  const std::string& Normalised() const { return pattern_.Normalised(); }
  TStrategy Strategy() const;
  bool Empty() const { return pattern_.Empty(); }

  // Takes the prefilter that costs least over `sample` (bytes of a log).
  void Learn(std::string_view sample) { pattern_.ChooseFor(sample); }

  // Whether one line (without its end) matches.
  bool Matches(std::string_view line) const { return pattern_.Holds(line); }
  // Calls `hit(start, end)` for each matching line of `bytes` in order (lines end at LF; `end`
  // is before the LF, and before a CR that precedes it); stops early when `hit` answers false.
  void FindLines(std::string_view bytes,
                 const std::function<bool(size_t start, size_t end)>& hit) const;

 private:
  TNormalisedPattern pattern_;
};

}  // namespace corvel
