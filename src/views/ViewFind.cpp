#include "views/ViewFind.h"

#include <algorithm>

#include "core/Analysis.h"
#include "log/Trace.h"
#include "platform/Codec.h"
#include "platform/EventLoop.h"

namespace corvel {
namespace {

constexpr const char* kClass = "TViewFind";

bool Before(std::int64_t line, int start, std::int64_t otherLine, int otherStart) {
  return line < otherLine || (line == otherLine && start < otherStart);
}

// Every character of a stored text whose normalised form is the character `c`: itself, and
// the full-width or lower-case letter, the half-width kana (with its voicing mark) ...
std::vector<std::string> SourcesOf(std::string_view c) {
  std::vector<std::string> out;
  char normal[8];
  auto test = [&](std::string_view s) {
    const std::size_t n = ToHalfWidthUpper(s, normal);
    if (std::string_view(normal, n) == c) out.emplace_back(s);
  };
  for (int b = 0; b < 256; ++b) {
    const char one[1] = {static_cast<char>(b)};
    test({one, 1});
    if (!IsLeadByte(static_cast<unsigned char>(b))) continue;
    for (int t = 0; t < 256; ++t) {
      const char two[2] = {static_cast<char>(b), static_cast<char>(t)};
      test({two, 2});
    }
  }
  for (int kana = 0xA1; kana <= 0xDD; ++kana)
    for (int mark : {0xDE, 0xDF}) {
      const char two[2] = {static_cast<char>(kana), static_cast<char>(mark)};
      test({two, 2});
    }
  return out;
}

// Sets of texts one of which every stored text holding a match of the normalised `needle`
// holds as it is: the sources of each of its characters, of each pair of neighbours (a pair's
// sources are those of the first followed by those of the second) while they are few, and each
// run of three or more neighbours that have one source each.
// Empty when some character has no source to rely on: then every text is searched.
std::vector<std::vector<std::string>> ProbeCandidates(std::string_view needle) {
  constexpr std::size_t kMaxPairProbes = 8;
  std::vector<std::vector<std::string>> out;
  std::vector<std::string> previous;
  std::string run;  // neighbours that each have one source: the run itself is a probe
  int runLength = 0;
  auto endRun = [&] {
    if (runLength >= 3) out.push_back({run});
    run.clear();
    runLength = 0;
  };
  for (std::size_t i = 0; i < needle.size();) {
    const std::size_t n = IsLeadByte(needle[i]) && i + 1 < needle.size() ? 2 : 1;
    std::vector<std::string> sources = SourcesOf(needle.substr(i, n));
    i += n;
    if (sources.empty()) return {};
    if (sources.size() == 1) {
      run += sources[0];
      ++runLength;
    } else {
      endRun();
    }
    if (!previous.empty() && previous.size() * sources.size() <= kMaxPairProbes) {
      std::vector<std::string> pairs;
      for (const std::string& a : previous)
        for (const std::string& b : sources) pairs.push_back(a + b);
      out.push_back(std::move(pairs));
    }
    out.push_back(sources);
    previous = std::move(sources);
  }
  endRun();
  return out;
}

bool HoldsAny(std::string_view text, const std::vector<std::string>& probes) {
  for (const std::string& probe : probes)
    if (text.find(probe) != std::string_view::npos) return true;
  return false;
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
  needle_ = ToHalfWidthUpper(text);
  candidates_ = ProbeCandidates(needle_);
  wrapped_ = NoWrap;
  if (!view_) return;
  if (needle_.empty()) {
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
  if (!view_ || needle_.empty()) return;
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

bool TViewFind::MayHold(std::string_view source) const {
  return probes_.empty() || HoldsAny(source, probes_);
}

void TViewFind::ChooseProbes(int from) {
  // The candidate that costs least over the stored lines where the search begins: a find per
  // probe in every line, and normalising (worth some finds) each line that holds one.
  constexpr int kSample = 512;
  constexpr double kNormaliseCost = 8;
  probes_.clear();
  const TCorvelLineStore& lines = view_->Lines();
  const int to = std::min(lines.Count(), from + kSample);
  double best = 0;
  for (const std::vector<std::string>& probes : candidates_) {
    int held = 0;
    for (int i = from; i < to; ++i) held += HoldsAny(lines[i].text, probes);
    const double cost =
        static_cast<double>(probes.size()) + kNormaliseCost * held / std::max(1, to - from);
    if (probes_.empty() || cost < best) {
      probes_ = probes;
      best = cost;
    }
  }
}

std::int64_t TViewFind::Search(std::int64_t from, std::int64_t to, TMatches& out) {
  const TCorvelLineStore& lines = view_->Lines();
  const int count = lines.Count();
  int i = static_cast<int>(std::max<std::int64_t>(from - base_, 0));
  const int stop = static_cast<int>(std::min<std::int64_t>(to - base_, count));
  const std::string_view needle = needle_;
  while (i < stop) {
    // The logical line: pieces i..last, joined without their markers.
    const int first = i;
    std::string_view source = PieceText(i);
    offsets_.clear();
    offsets_.push_back(0);
    if (lines.Continues(i)) {
      joined_.assign(source);
      while (lines.Continues(i)) {
        offsets_.push_back(static_cast<int>(joined_.size()));
        joined_.append(PieceText(++i));
      }
      source = joined_;
    }
    ++i;
    offsets_.push_back(static_cast<int>(source.size()));
    if (source.size() * 2 < needle.size() || !MayHold(source)) continue;
    if (normal_.size() < 2 * source.size()) {
      normal_.resize(2 * source.size());
      scratch_.resize(2 * source.size());
      map_.resize(2 * source.size() + 1);
    }
    const std::string_view n(normal_.data(), ToHalfWidthUpper(source, normal_.data()));
    bool mapped = false;
    std::size_t boundary = 0;  // a character start of n, at or before every hit looked at
    for (std::size_t pos = n.find(needle); pos != std::string_view::npos;
         pos = n.find(needle, pos)) {
      while (boundary < pos)
        boundary += (IsLeadByte(n[boundary]) && boundary + 1 < n.size()) ? 2 : 1;
      if (boundary != pos) {  // the hit starts on a trail byte
        ++pos;
        continue;
      }
      if (!mapped) {
        map_[ToHalfWidthUpper(source, scratch_.data(), map_.data())] =
            static_cast<int>(source.size());
        mapped = true;
      }
      const int s = map_[pos];
      const int e = map_[pos + needle.size()];
      const auto piece =
          std::upper_bound(offsets_.begin(), offsets_.end() - 1, s) - offsets_.begin() - 1;
      out.push_back({Abs(first + static_cast<int>(piece)), s - offsets_[piece], e - s});
      pos += needle.size();
    }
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
  if (!view_ || needle_.empty()) return;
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
