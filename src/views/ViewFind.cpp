#include "views/ViewFind.h"

#include <algorithm>

#include "log/Trace.h"
#include "platform/EventLoop.h"

namespace corvel {
namespace {

constexpr const char* kClass = "TViewFind";

bool Before(std::int64_t line, int start, std::int64_t otherLine, int otherStart) {
  return line < otherLine || (line == otherLine && start < otherStart);
}

}  // namespace

TViewFind::TViewFind(TEventLoop& loop) : loop_(loop), self_(std::make_shared<TViewFind*>(this)) {}

TViewFind::~TViewFind() {
  *self_ = nullptr;
  if (view_) view_->SetLineMarks(nullptr);
}

// ---------------------------------------------------------------- opening

void TViewFind::Open(TCorvelView& view) {
  TTraceScope trace('T', kClass, "Open");
  if (view_ != &view) {
    if (view_) view_->SetLineMarks(nullptr);
    linesChanged_.Reset();
    StopSearch();
    ClearMatches();  // of the other view
    view_ = &view;
    base_ = 0;
    hasCurrent_ = false;
    linesChanged_ =
        TScopedConnection(view.OnLinesChange, [this](const TLinesChange& c) { LinesChanged(c); });
    view.SetLineMarks(this);
  }
  SetText(text_);
}

void TViewFind::Close() {
  TTraceScope trace('T', kClass, "Close");
  if (!view_) return;
  StopSearch();
  ClearMatches();
  hasCurrent_ = false;
  wrapped_ = NoWrap;
  linesChanged_.Reset();
  TCorvelView* view = view_;
  view_ = nullptr;
  view->SetLineMarks(nullptr);
  OnChange();
}

// ---------------------------------------------------------------- the text

void TViewFind::SetText(std::string_view text) {
  TTraceScope trace('T', kClass, "SetText");
  Tracer().TraceValue('T', text);
  text_ = std::string(text);
  pattern_ = TNormalisedPattern(text);
  wrapped_ = NoWrap;
  if (!view_) return;
  if (pattern_.Empty()) {
    StopSearch();
    ClearMatches();
    hasCurrent_ = false;
    view_->MarksChanged();
    OnChange();
    return;
  }
  Restart(true, true);
}

void TViewFind::Restart(bool scroll, bool redraw) {
  StopSearch();
  ClearMatches();
  if (!view_ || pattern_.Empty()) return;
  const int count = LineCount();
  if (hasCurrent_ && current_.line >= base_ && current_.line < Abs(count)) {
    anchorLine_ = current_.line;
    anchorStart_ = current_.start;
  } else {
    anchorLine_ = Abs(std::clamp(view_->TopLine(), 0, std::max(0, count - 1)));
    anchorStart_ = 0;
  }
  hasCurrent_ = false;
  split_ = count > 0 ? Abs(HeadOf(static_cast<int>(anchorLine_ - base_))) : base_;
  ChooseProbes(static_cast<int>(split_ - base_));
  cursor_ = split_;
  firstPart_ = true;
  searching_ = true;
  picking_ = true;
  scrollOnPick_ = scroll;
  ++generation_;
  // The first slice now: the match near the view is found at once in the common case.
  const bool more = Slice();
  if (redraw) view_->MarksChanged();
  OnChange();
  if (more) PostSlice();
}

void TViewFind::StopSearch() {
  searching_ = false;
  picking_ = false;
  ++generation_;
}

void TViewFind::ClearMatches() {
  tail_.clear();
  head_.clear();
}

// ---------------------------------------------------------------- the search

bool TViewFind::Slice() {
  const std::int64_t end = Abs(LineCount());
  std::int64_t budget = kSliceLines;
  if (firstPart_) {
    const std::int64_t to = Search(cursor_, std::min(end, cursor_ + budget), tail_);
    budget -= std::max<std::int64_t>(0, to - cursor_);
    cursor_ = std::max(cursor_, to);
    if (cursor_ >= end) {
      firstPart_ = false;
      cursor_ = base_;
    }
  }
  if (!firstPart_ && budget > 0) {
    cursor_ = std::max(cursor_, base_);
    cursor_ = std::max(cursor_, Search(cursor_, std::min(split_, cursor_ + budget), head_));
  }
  if (!firstPart_ && cursor_ >= split_) {
    // Done: the matches before the split line go in front.
    tail_.insert(tail_.begin(), head_.begin(), head_.end());
    head_.clear();
    searching_ = false;
  }
  PickCurrent();
  return searching_;
}

void TViewFind::PostSlice() {
  loop_.Post([self = std::weak_ptr<TViewFind*>(self_), generation = generation_] {
    const auto alive = self.lock();
    if (!alive || !*alive) return;
    TViewFind& find = **alive;
    if (find.generation_ != generation || !find.searching_) return;
    const std::size_t before = find.tail_.size() + find.head_.size();
    const bool hadCurrent = find.hasCurrent_;
    const bool more = find.Slice();
    const bool changed = find.tail_.size() + find.head_.size() != before || !more;
    if (find.view_ && (changed || hadCurrent != find.hasCurrent_)) find.view_->MarksChanged();
    find.OnChange();
    if (more) find.PostSlice();
  });
}

void TViewFind::Finish() {
  if (!searching_) return;
  TTraceScope trace('T', kClass, "Finish");
  ++generation_;  // the posted slice has nothing left to do
  while (Slice()) {
  }
  if (view_) view_->MarksChanged();
  OnChange();
}

std::string_view TViewFind::PieceText(int index) const {
  const TCorvelLineStore& lines = view_->Lines();
  return lines.Continues(index) ? lines.TextWithoutMarker(index)
                                : std::string_view(lines[index].text);
}

int TViewFind::HeadOf(int index) const {
  const TCorvelLineStore& lines = view_->Lines();
  while (index > 0 && lines.Continued(index)) --index;
  return index;
}

int TViewFind::EndOf(int index) const {
  const TCorvelLineStore& lines = view_->Lines();
  while (lines.Continues(index)) ++index;
  return index;
}

void TViewFind::ChooseProbes(int from) {
  // The lines where the search begins, and lines spread over the whole store, show which bytes
  // are rare in it.
  constexpr int kSample = 256;
  const TCorvelLineStore& lines = view_->Lines();
  const int count = lines.Count();
  joined_.clear();
  auto take = [&](int i) {
    joined_ += lines[i].text;
    joined_ += '\n';
  };
  for (int i = from; i < std::min(count, from + kSample); ++i) take(i);
  if (count > 2 * kSample)
    for (int k = 0; k < kSample; ++k)
      take(static_cast<int>(static_cast<std::int64_t>(count) * k / kSample));
  pattern_.ChooseFor(joined_);
}

std::int64_t TViewFind::Search(std::int64_t from, std::int64_t to, TMatches& out) {
  const TCorvelLineStore& lines = view_->Lines();
  const int count = lines.Count();
  int i = static_cast<int>(std::max<std::int64_t>(from - base_, 0));
  const int stop = static_cast<int>(std::min<std::int64_t>(to - base_, count));
  // The logical lines (pieces i..last, joined without their markers), one after another.
  joined_.clear();
  logical_.clear();
  pieceStarts_.clear();
  while (i < stop) {
    logical_.push_back({i, pieceStarts_.size()});
    for (bool continues = true; continues; ++i) {
      const std::string& text = lines[i].text;
      continues = i + 1 < count && !text.empty() && text.back() == kContinuation;
      pieceStarts_.push_back(joined_.size());
      joined_.append(text.data(), text.size() - (continues ? 1 : 0));
    }
    pieceStarts_.push_back(joined_.size());
    joined_.push_back('\n');
  }
  const std::string_view bytes = joined_;
  const bool every = !pattern_.Filtered();
  std::size_t k = 0;  // the logical line holding the probe found
  for (std::size_t pos = 0; k < logical_.size();) {
    if (!every) {
      const std::size_t at = pattern_.NextProbe(bytes, pos);
      if (at >= bytes.size()) break;
      while (k + 1 < logical_.size() && pieceStarts_[logical_[k + 1].pieces] <= at) ++k;
    }
    const TLogical& line = logical_[k];
    const std::size_t last =
        (k + 1 < logical_.size() ? logical_[k + 1].pieces : pieceStarts_.size()) - 1;
    const std::size_t begin = pieceStarts_[line.pieces], end = pieceStarts_[last];
    pattern_.Matches(bytes.substr(begin, end - begin), [&](std::size_t s, std::size_t e) {
      // The piece where the match begins.
      const auto piece =
          std::upper_bound(pieceStarts_.begin() + static_cast<std::ptrdiff_t>(line.pieces),
                           pieceStarts_.begin() + static_cast<std::ptrdiff_t>(last), begin + s) -
          pieceStarts_.begin() - 1;
      const std::size_t pieceStart = pieceStarts_[static_cast<std::size_t>(piece)];
      out.push_back(
          {Abs(line.first + static_cast<int>(piece - static_cast<std::ptrdiff_t>(line.pieces))),
           static_cast<int>(begin + s - pieceStart), static_cast<int>(e - s)});
      return true;
    });
    pos = end + 1;
    ++k;
  }
  return Abs(std::max(i, stop));
}

// ---------------------------------------------------------------- the current match

void TViewFind::PickCurrent() {
  if (!picking_) return;
  // The first match at or after the anchor, among those found from the split line on.
  const auto it = std::lower_bound(tail_.begin(), tail_.end(), 0, [&](const TMatch& m, int) {
    return Before(m.line, m.start, anchorLine_, anchorStart_);
  });
  if (it != tail_.end()) {
    SetCurrent(*it);
  } else if (!firstPart_ && !head_.empty()) {
    SetCurrent(head_.front());  // round the end: the first match of all
  } else if (!searching_ && !tail_.empty()) {
    SetCurrent(tail_.front());
  } else if (searching_) {
    return;
  }
  picking_ = false;
  if (hasCurrent_ && scrollOnPick_) ScrollToCurrent();
}

void TViewFind::SetCurrent(const TMatch& m) {
  current_ = m;
  hasCurrent_ = true;
}

void TViewFind::ScrollToCurrent() {
  if (view_ && hasCurrent_) {
    const TFindMatch m = Public(current_);
    view_->ScrollIntoView(m.line, m.start, m.length);
  }
}

TFindMatch TViewFind::Current() const {
  return hasCurrent_ ? Public(current_) : TFindMatch{};
}

int TViewFind::Index() const {
  if (!hasCurrent_ || searching_) return 0;
  const auto it = std::lower_bound(tail_.begin(), tail_.end(), 0, [&](const TMatch& m, int) {
    return Before(m.line, m.start, current_.line, current_.start);
  });
  return static_cast<int>(it - tail_.begin()) + 1;
}

std::string TViewFind::CountText() const {
  const std::string count = std::to_string(Count());
  if (searching_) return "?/" + count;
  return std::to_string(Index()) + "/" + count;
}

std::vector<TFindMatch> TViewFind::Matches() const {
  std::vector<TFindMatch> out;
  out.reserve(head_.size() + tail_.size());
  for (const TMatch& m : head_) out.push_back(Public(m));
  for (const TMatch& m : tail_) out.push_back(Public(m));
  std::sort(out.begin(), out.end(), [](const TFindMatch& a, const TFindMatch& b) {
    return Before(a.line, a.start, b.line, b.start);
  });
  return out;
}

void TViewFind::Next() {
  TTraceScope trace('T', kClass, "Next");
  if (!view_) return;
  Finish();
  wrapped_ = NoWrap;
  if (tail_.empty()) return;
  std::size_t next = 0;
  if (hasCurrent_) {
    const auto it = std::upper_bound(tail_.begin(), tail_.end(), 0, [&](int, const TMatch& m) {
      return Before(current_.line, current_.start, m.line, m.start);
    });
    next = static_cast<std::size_t>(it - tail_.begin());
    if (next >= tail_.size()) {
      next = 0;
      wrapped_ = WrappedToTop;
    }
  }
  SetCurrent(tail_[next]);
  ScrollToCurrent();
  view_->MarksChanged();
  OnChange();
}

void TViewFind::Previous() {
  TTraceScope trace('T', kClass, "Previous");
  if (!view_) return;
  Finish();
  wrapped_ = NoWrap;
  if (tail_.empty()) return;
  std::size_t previous = tail_.size() - 1;
  if (hasCurrent_) {
    const auto it = std::lower_bound(tail_.begin(), tail_.end(), 0, [&](const TMatch& m, int) {
      return Before(m.line, m.start, current_.line, current_.start);
    });
    if (it == tail_.begin()) {
      wrapped_ = WrappedToBottom;
    } else {
      previous = static_cast<std::size_t>(it - tail_.begin()) - 1;
    }
  }
  SetCurrent(tail_[previous]);
  ScrollToCurrent();
  view_->MarksChanged();
  OnChange();
}

// ---------------------------------------------------------------- the marks

void TViewFind::MarksOn(int index, std::vector<TLineMark>& out) const {
  if (!view_ || (tail_.empty() && head_.empty()) || index < 0 || index >= LineCount()) return;
  const int first = HeadOf(index);
  // Where each piece of the logical line starts, up to this one.
  int offset = 0, here = 0;
  std::vector<int> starts;
  for (int k = first; k <= index; ++k) {
    starts.push_back(offset);
    if (k == index) here = offset;
    offset += static_cast<int>(PieceText(k).size());
  }
  const int length = offset - here;
  const TLineMark* strong = nullptr;
  TLineMark current;
  for (const TMatches* m : {&head_, &tail_}) {
    auto it = std::lower_bound(m->begin(), m->end(), Abs(first),
                               [](const TMatch& a, std::int64_t line) { return a.line < line; });
    for (; it != m->end() && it->line <= Abs(index); ++it) {
      const int from = starts[static_cast<std::size_t>(it->line - Abs(first))] + it->start;
      const int to = from + it->length;
      const int a = std::max(from, here), b = std::min(to, here + length);
      if (a >= b) continue;
      const TLineMark mark{a - here, b - a, kFindMatchBack, kFindText};
      if (hasCurrent_ && it->line == current_.line && it->start == current_.start) {
        current = mark;
        current.back = kFindCurrentBack;
        strong = &current;
      } else {
        out.push_back(mark);
      }
    }
  }
  if (strong) out.push_back(*strong);  // drawn last, over the others
}

// ---------------------------------------------------------------- the lines change

TViewFind::TTerritory TViewFind::TerritoryOf(std::int64_t lo, std::int64_t hi, TMatches*& where) {
  where = &tail_;
  if (!searching_) return Scanned;
  auto within = [&](std::int64_t a, std::int64_t b) { return lo >= a && hi < b; };
  constexpr std::int64_t kEnd = INT64_MAX;
  if (firstPart_) {
    if (within(split_, cursor_)) return Scanned;
    if (within(cursor_, kEnd) || within(INT64_MIN, split_)) return Pending;
    return Mixed;
  }
  if (within(split_, kEnd)) return Scanned;
  if (within(INT64_MIN, cursor_)) {
    where = &head_;
    return Scanned;
  }
  if (within(cursor_, split_)) return Pending;
  return Mixed;
}

void TViewFind::Remove(TMatches& m, std::int64_t lo, std::int64_t hi) {
  const auto a = std::lower_bound(m.begin(), m.end(), lo,
                                  [](const TMatch& x, std::int64_t line) { return x.line < line; });
  const auto b = std::upper_bound(a, m.end(), hi,
                                  [](std::int64_t line, const TMatch& x) { return line < x.line; });
  m.erase(a, b);
}

void TViewFind::Shift(TMatches& m, std::int64_t after, int by) {
  for (TMatch& x : m)
    if (x.line > after) x.line += by;
}

void TViewFind::Research(std::int64_t lo, std::int64_t hi) {
  TMatches* where = nullptr;
  switch (TerritoryOf(lo, hi, where)) {
    case Pending:
      return;  // the search gets there
    case Mixed:
      Restart(false, false);
      return;
    case Scanned:
      break;
  }
  Remove(*where, lo, hi);
  TMatches found;
  Search(lo, hi + 1, found);
  const auto at =
      std::lower_bound(where->begin(), where->end(), lo,
                       [](const TMatch& x, std::int64_t line) { return x.line < line; });
  where->insert(at, found.begin(), found.end());
}

void TViewFind::LinesChanged(const TLinesChange& c) {
  if (!view_ || pattern_.Empty()) return;
  const int count = LineCount();
  const std::uint64_t generation = generation_;
  const TMatch before = current_;
  const bool hadCurrent = hasCurrent_;
  switch (c.kind) {
    case TLinesChange::Reset:
      base_ = 0;
      hasCurrent_ = false;
      Restart(false, false);
      return;
    case TLinesChange::Appended:
      if (c.first < count) Research(Abs(HeadOf(c.first)), Abs(count - 1));
      break;
    case TLinesChange::Replaced:
      if (c.first < count)
        Research(Abs(HeadOf(c.first)), Abs(EndOf(std::min(count - 1, c.last + 1))));
      break;
    case TLinesChange::Erased:
    case TLinesChange::Inserted: {
      if (c.kind == TLinesChange::Erased && c.first == 0) {
        // The first line went (a store trimmed at its front): the numbers of the rest stay.
        const std::int64_t gone = base_++;
        Remove(tail_, gone, gone);
        Remove(head_, gone, gone);
        split_ = std::max(split_, base_);
        cursor_ = std::max(cursor_, firstPart_ ? split_ : base_);
      } else if (searching_) {
        Restart(false, false);
        return;
      } else {
        const std::int64_t at = Abs(c.first);
        if (c.kind == TLinesChange::Erased) {
          Remove(tail_, at, at);
          Shift(tail_, at, -1);
          if (hasCurrent_ && current_.line > at) --current_.line;
        } else {
          Shift(tail_, at - 1, +1);
          if (hasCurrent_ && current_.line >= at) ++current_.line;
        }
      }
      if (count > 0) {
        const int lo = std::max(0, c.first - 1);
        const int hi = std::min(count - 1, c.first + 1);
        Research(Abs(HeadOf(lo)), Abs(EndOf(hi)));
      }
      break;
    }
  }
  if (generation_ != generation) return;  // searching again from the start, told already
  if (!hadCurrent) {
    // Matches where there were none: the first of them is current.
    if (!searching_ && !tail_.empty()) SetCurrent(tail_.front());
  } else if (!searching_) {
    // A current match whose text went: the next one after its place becomes current.
    const TMatch& m = hasCurrent_ ? current_ : before;
    const auto it = std::lower_bound(tail_.begin(), tail_.end(), 0, [&](const TMatch& x, int) {
      return Before(x.line, x.start, m.line, m.start);
    });
    if (it != tail_.end())
      SetCurrent(*it);
    else if (!tail_.empty())
      SetCurrent(tail_.front());
    else
      hasCurrent_ = false;
  } else {
    // Still searching: a current match that went starts the search again from its place.
    const TMatches& m = current_.line >= split_ ? tail_ : head_;
    const bool still = std::any_of(m.begin(), m.end(), [&](const TMatch& x) {
      return x.line == current_.line && x.start == current_.start;
    });
    if (!still) {
      Restart(false, false);
      return;
    }
  }
  OnChange();
}

}  // namespace corvel
