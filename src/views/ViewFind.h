// Find in a chat view: every match of a text in the view's stored lines, compared without regard
// to letter case and character width (the classifier's normaliser), over logical lines so that a
// match may cross a wrap; the current match, moving between matches with wrap-around, and the
// marks the view paints for them. A long store is searched in slices on the event loop, from
// the view's position first; lines that arrive or go while the find is open keep it right.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/NormalisedFind.h"
#include "platform/Signal.h"
#include "views/CorvelView.h"

namespace corvel {

class TEventLoop;

// One match: where it starts (stored line, 0-based byte of that line's text) and how many bytes
// of the logical line it covers (continuation markers not counted).
struct TFindMatch {
  int line = 0;
  int start = 0;
  int length = 0;
  bool operator==(const TFindMatch&) const = default;
};

// Backgrounds of the matches (0x00BBGGRR): every match light orange, the current one a strong
// orange; their text black.
constexpr TColor kFindMatchBack = 0x0080D0FF;
constexpr TColor kFindCurrentBack = 0x000080FF;
constexpr TColor kFindText = clBlack;

class TViewFind : private ILineMarks {
 public:
  // Stored lines searched in one turn of the loop.
  static constexpr int kSliceLines = 32768;

  explicit TViewFind(TEventLoop& loop);
  ~TViewFind() override;
  TViewFind(const TViewFind&) = delete;
  TViewFind& operator=(const TViewFind&) = delete;

  // Opens on `view` (which must outlive the find or be closed first) and searches the text
  // there again.
  void Open(TCorvelView& view);
  // Closes: the marks are gone from the view; the text is kept for the next opening.
  void Close();
  bool Opened() const { return view_ != nullptr; }
  TCorvelView* View() const { return view_; }

  // The text to find (CP932). Each change searches again from the current match (from the
  // view's top line when there is none) and shows the first match at or after it.
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }

  // The next and the previous match, wrapping around at the ends; the view scrolls to it.
  void Next();
  void Previous();
  enum TWrap { NoWrap, WrappedToTop, WrappedToBottom };
  // Whether the last Next or Previous went round an end.
  TWrap Wrapped() const { return wrapped_; }

  // The search is still going on in slices; Finish does the rest now.
  bool Searching() const { return searching_; }
  void Finish();

  // Matches found so far.
  int Count() const { return static_cast<int>(tail_.size() + head_.size()); }
  bool HasCurrent() const { return hasCurrent_; }
  TFindMatch Current() const;
  // 1-based place of the current match; 0 with none, and while searching.
  int Index() const;
  // "3/120"; "?/57" while the search goes on; "0/0" when nothing matched.
  std::string CountText() const;
  // Every match found, in text order.
  std::vector<TFindMatch> Matches() const;

  // Raised after every change of the text, the matches, the current match or the open state.
  TSignal<> OnChange;

 private:
  // Matches by absolute line: the index the line had plus the lines removed from the front
  // since, so that dropping the first lines does not renumber the rest.
  struct TMatch {
    std::int64_t line;
    int start;
    int length;
  };
  using TMatches = std::deque<TMatch>;
  enum TTerritory { Scanned, Pending, Mixed };

  void MarksOn(int index, std::vector<TLineMark>& out) const override;

  void LinesChanged(const TLinesChange& change);
  // Starts the search over: the current match (or the view's top line) is where it looks first.
  // `scroll`: the view scrolls to the match found; `redraw`: the view draws the marks now
  // (not while it is changing its lines: it draws them itself afterwards).
  void Restart(bool scroll, bool redraw);
  void StopSearch();
  void ClearMatches();
  // Searches one slice; false when the search is complete.
  bool Slice();
  void PostSlice();
  // Searches the logical lines that start in absolute lines [from, to) into `out`; returns the
  // line after the last one searched (a logical line is searched whole).
  std::int64_t Search(std::int64_t from, std::int64_t to, TMatches& out);
  // Lets the pattern choose its prefilter by the stored lines from `from` on.
  void ChooseProbes(int from);
  // Searches absolute lines [lo, hi] (whole logical lines) again after they changed.
  void Research(std::int64_t lo, std::int64_t hi);
  TTerritory TerritoryOf(std::int64_t lo, std::int64_t hi, TMatches*& where);
  static void Remove(TMatches& m, std::int64_t lo, std::int64_t hi);
  static void Shift(TMatches& m, std::int64_t after, int by);
  // The first match found at or after (line, start), when the search has got that far.
  void PickCurrent();
  void SetCurrent(const TMatch& m);
  void ScrollToCurrent();
  int HeadOf(int index) const;  // the first stored line of the logical line
  int EndOf(int index) const;   // the last one
  std::string_view PieceText(int index) const;
  int LineCount() const { return view_ ? view_->LineCount() : 0; }
  std::int64_t Abs(int index) const { return base_ + index; }
  TFindMatch Public(const TMatch& m) const {
    return {static_cast<int>(m.line - base_), m.start, m.length};
  }

  TEventLoop& loop_;
  TCorvelView* view_ = nullptr;
  TScopedConnection linesChanged_;
  std::string text_;
  TNormalisedPattern pattern_{""};
  std::int64_t base_ = 0;
  TMatches tail_;  // from the split line on (every match, once the search is done)
  TMatches head_;  // before the split line, while the search goes on
  bool hasCurrent_ = false;
  TMatch current_{};
  TWrap wrapped_ = NoWrap;

  // The search: the lines from `split_` on first, then those before it.
  bool searching_ = false;
  bool firstPart_ = true;
  std::int64_t split_ = 0;
  std::int64_t cursor_ = 0;  // the next line of the part being searched
  bool picking_ = false;     // the current match is to be the first at or after the anchor
  std::int64_t anchorLine_ = 0;
  int anchorStart_ = 0;
  bool scrollOnPick_ = false;
  std::uint64_t generation_ = 0;  // of the search; a slice of an earlier one does nothing
  std::shared_ptr<TViewFind*> self_;

  // Scratch of the search: the logical lines searched, one after another with an LF after each,
  // and where each begins (its first stored line, and where its pieces begin in `joined_`).
  struct TLogical {
    int first;
    std::size_t pieces;  // its first entry in pieceStarts_
  };
  std::string joined_;
  std::vector<TLogical> logical_;
  std::vector<std::size_t> pieceStarts_;  // each logical line's pieces, then its end
};

}  // namespace corvel
