// Finding a text in CP932 bytes as the classifier's normaliser (ToHalfWidthUpper) sees both:
// without regard to case and width, half-width kana the same as full-width. A match is a run of
// whole characters whose normalised forms spell the normalised text.
//
// The work is done on the raw bytes. What the normaliser makes of each character is learnt from
// it once; from that, each character of the text has a few raw forms (a full-width letter, its
// half-width form, lower case; a katakana, its half-width form with or without its sound mark).
// A prefilter looks for raw byte strings one of which every match holds (a run of characters of
// one raw form, or every raw form of a pair of neighbours, or of one character), two bytes of
// each tested 32 positions at a time; only around its hits are characters compared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

class TNormalisedPattern {
 public:
  explicit TNormalisedPattern(std::string_view text);

  const std::string& Normalised() const { return needle_; }
  bool Empty() const { return needle_.empty(); }

  // Whether there are byte strings to look for; without, any text may hold a match.
  bool Filtered() const { return chosen_ >= 0; }
  // The byte strings looked for: one (a run of characters with one raw form) or several.
  std::size_t ProbeCount() const { return Filtered() ? Chosen().strings.size() : 0; }
  // Where a probe begins in `bytes` at or after `from`; bytes.size() when nowhere. A match holds
  // a probe within its bytes; a text without a probe holds no match.
  std::size_t NextProbe(std::string_view bytes, std::size_t from) const;
  bool MayHold(std::string_view bytes) const {
    return !Filtered() || NextProbe(bytes, 0) < bytes.size();
  }
  // Takes the probes that cost least over `sample` (text like that to be searched), in place of
  // those chosen by how common their bytes usually are.
  void ChooseFor(std::string_view sample);

  // Calls `hit(start, end)` for each match in `text`, leftmost first and not overlapping; the
  // match covers the characters of `text` in [start, end). Stops when `hit` answers false.
  void Matches(std::string_view text,
               const std::function<bool(std::size_t start, std::size_t end)>& hit) const;
  bool Holds(std::string_view text) const;

 private:
  // A set of byte strings one of which every match holds, beginning between `minBefore` and
  // `maxBefore` bytes after the match begins.
  struct TProbes {
    std::vector<std::string> strings;
    std::size_t minBefore = 0, maxBefore = 0;
    // The two bytes of each string tested first: offset and value.
    std::vector<std::uint8_t> offset1, value1, offset2, value2;
    std::size_t reach = 0;  // the longest string
  };
  void AddCandidate(std::vector<std::string> strings, std::size_t minBefore, std::size_t maxBefore);
  // Whether the characters from `at` (a character start) spell the text; `end` after them
  // (where the match ends), `next` where the next match may begin.
  bool MatchAt(const unsigned char* p, std::size_t n, std::size_t at, std::size_t& end,
               std::size_t& next) const;
  const TProbes& Chosen() const { return candidates_[static_cast<std::size_t>(chosen_)]; }

  std::string needle_;
  std::vector<TProbes> candidates_;
  int chosen_ = -1;   // of the candidates
  bool odd_ = false;  // the normaliser does something the raw compare does not know
};

}  // namespace corvel
