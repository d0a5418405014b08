#include "views/CorvelView.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "log/Trace.h"
#include "platform/Codec.h"
#include "platform/EventLoop.h"
#include "platform/UiServices.h"
#include "views/FoldText.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {

constexpr std::uint32_t kBarWindowMs = 300;  // acceleration window of scroll-bar messages
constexpr std::uint32_t kKeyWindowMs = 200;  // of keys and of scrolling while dragging
constexpr std::uint32_t kMinTimerMs = 10;    // the shortest period a window timer has

// Columns times the cell width, kept within int.
int Pixels(int columns, int cell) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{columns} * cell,
                                                   std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

bool IsTrailByte(std::string_view text, int column) {
  // Whether the 1-based column is the second byte of a double-byte character.
  const int n = static_cast<int>(text.size());
  int i = 0;
  while (i < n && i + 1 < column) i += (IsLeadByte(text[i]) && i + 1 < n) ? 2 : 1;
  return i + 1 > column && column >= 1;
}

std::vector<std::string> SplitLines(std::istream& in) {
  std::vector<std::string> lines;
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != '\r' && all[i] != '\n') continue;
    lines.push_back(all.substr(start, i - start));
    if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < all.size()) lines.push_back(all.substr(start));
  return lines;
}

}  // namespace

TCorvelView::TCorvelView(TEventLoop& loop, TUiServices& ui, const ITextMeasure& measure,
                         TPaintGuard& guard)
    : loop_(loop),
      ui_(ui),
      measure_(&measure),
      guard_(guard),
      painter_(lines_, measure, classifier_, accents_, replacements_),
      accel_(loop.TickCount()) {
  font_.color = clWindowText;
  Layout();
}

TCorvelView::~TCorvelView() {
  StopMotionTimer();
}

// ---------------------------------------------------------------- storing

void TCorvelView::StoreWhole(std::string text, TColor color, bool parsed, TMotionEntry* motion) {
  TStoredLine& line = lines_.Append();
  line.text = std::move(text);
  line.text.shrink_to_fit();
  line.color = color;
  line.motionParsed = parsed;
  line.motion.reset(motion);
}

int TCorvelView::StoreText(std::string_view input, TColor color) {
  std::string s;
  s.reserve(input.size());
  for (char c : input)
    if (c != kContinuation) s.push_back(c);
  const bool parse = !ignoreMotion_;
  // Before each cut the parser takes the first two 0x01 bytes of the text still to store.
  std::vector<size_t> openers;
  if (parse)
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] == '\x01') openers.push_back(i);
  size_t next = 0;  // the first opener not yet taken or stored
  const size_t w = static_cast<size_t>(WrapWidth());
  // The text still to store is buf[at..] followed by s[src..]: buf holds what the parser rewrote
  // and the bytes the next cut looks at, so that every byte is copied a bounded number of times.
  std::string buf;
  size_t at = 0, src = 0;
  auto take = [&](size_t upTo) {
    buf.append(s, src, upTo - src);
    src = upTo;
  };
  for (;;) {
    while (next < openers.size() && openers[next] < src) ++next;
    TMotionEntry* motion = nullptr;
    if (openers.size() - next >= 2) {
      const size_t open = openers[next], close = openers[next + 1];
      next += 2;
      take(open);
      std::string animation = s.substr(open, close - open + 1);
      auto entry = std::make_unique<TMotionEntry>();
      ParseMotion(animation, *entry);  // both ends are there: it always finds the animation
      entry->start = static_cast<int>(buf.size() - at);
      buf.append(animation);
      src = close + 1;
      motion = entry.release();
      RestartMotionTimer();
    }
    const size_t remaining = buf.size() - at + s.size() - src;
    if (remaining >= w && buf.size() - at < w) take(src + w - (buf.size() - at));
    const size_t cut = remaining < w
                           ? remaining
                           : static_cast<size_t>(
                                 WrapCut(std::string_view(buf).substr(at, w), static_cast<int>(w)));
    if (cut >= remaining) {
      take(s.size());
      StoreWhole(buf.substr(at), color, parse, motion);
      break;
    }
    std::string piece = buf.substr(at, cut);
    piece.push_back(kContinuation);
    StoreWhole(std::move(piece), color, parse, motion);
    at += cut;
    if (at >= 4096 && 2 * at >= buf.size()) {
      buf.erase(0, at);
      at = 0;
    }
  }
  return lines_.Count() - 1;
}

void TCorvelView::GrowMaxCharTo(int length) {
  if (length > maxChar_) SetMaxChar(length);
}

void TCorvelView::AfterAdd(int added) {
  SuspendRedraw();
  const int count = lines_.Count();
  int longest = 0;
  for (int i = std::max(0, count - added); i < count; ++i)
    longest = std::max(longest, static_cast<int>(lines_[i].text.size()));
  GrowMaxCharTo(longest);
  UpdateScrollRanges();
  RecalcBottom();
  if (autoScroll_) {
    SetTopLine(count - visibleLines_);
    SetVPosition(topLine_);
  }
  ResumeRedraw();
  RedrawAfterAdd();
}

void TCorvelView::Announce(TLinesChange::TKind kind, int first, int last) {
  OnLinesChange(TLinesChange{kind, first, last});
}

int TCorvelView::AddLine(std::string_view text) {
  TTraceScope trace('T', "TCorvelView", "AddLine");
  const int before = lines_.Count();
  const int last = StoreText(text, lineColor_);
  Announce(TLinesChange::Appended, before);
  AfterAdd(1);
  return last;
}

void TCorvelView::AddLines(const std::vector<std::string>& texts) {
  TTraceScope trace('T', "TCorvelView", "AddLines");
  const int before = lines_.Count();
  for (const std::string& t : texts) StoreText(t, lineColor_);
  Announce(TLinesChange::Appended, before);
  AfterAdd(static_cast<int>(texts.size()));
}

void TCorvelView::AddColoredLines(const std::vector<std::string>& texts,
                                  const std::vector<TColor>& colors) {
  TTraceScope trace('T', "TCorvelView", "AddColoredLines");
  if (colors.size() < texts.size())
    throw std::invalid_argument("AddColoredLines: " + std::to_string(texts.size()) + " texts but " +
                                std::to_string(colors.size()) + " colours");
  const int before = lines_.Count();
  for (size_t i = 0; i < texts.size(); ++i) StoreText(texts[i], colors[i]);
  Announce(TLinesChange::Appended, before);
  AfterAdd(static_cast<int>(texts.size()));
}

void TCorvelView::SetLines(const std::vector<std::string>& texts) {
  SuspendRedraw();
  Clear();
  AddLines(texts);
  ResumeRedraw();
  ScrollToTop();
}

void TCorvelView::Clear() {
  lines_.Clear();
  Announce(TLinesChange::Reset, 0);
  LinesChanged();
  firstUnparsed_ = 0;
  UpdateScrollRanges();
  ResetSelection();
  if (topLine_ == 0) {
    RecalcBottom();
    RedrawBuffer();
  } else {
    SetTopLine(0);
  }
}

void TCorvelView::GetLines(std::vector<std::string>& out) const {
  out.clear();
  out.reserve(lines_.Count());
  for (int i = 0; i < lines_.Count(); ++i) out.push_back(lines_[i].text);
}

void TCorvelView::DeleteLine(int index) {
  lines_.Erase(index);
  Announce(TLinesChange::Erased, index);
  LinesChanged();
  firstUnparsed_ = 0;
  UpdateScrollRanges();
  ResetSelection();
  if (topLine_ > lines_.Count() - 1) SetTopLine(lines_.Count() - 1);
  RecalcBottom();
}

void TCorvelView::ExchangeLines(int a, int b) {
  lines_.Swap(a, b);
  Announce(TLinesChange::Replaced, std::min(a, b), std::min(a, b));
  Announce(TLinesChange::Replaced, std::max(a, b), std::max(a, b));
  LinesChanged();
  firstUnparsed_ = 0;
  if ((a >= topLine_ && a <= bottomLine_) || (b >= topLine_ && b <= bottomLine_)) RedrawBuffer();
}

bool TCorvelView::GetLine(int index, std::string& text) const {
  if (index < 0 || index >= lines_.Count()) {
    text.clear();
    return false;
  }
  text = lines_[index].text;
  return true;
}

int TCorvelView::IndexOfLine(std::string_view text) const {
  for (int i = 0; i < lines_.Count(); ++i)
    if (lines_[i].text == text) return i;
  return -1;
}

void TCorvelView::InsertLine(int index, std::string_view text) {
  TStoredLine line;
  line.text = std::string(text);
  line.color = lineColor_;
  line.motionParsed = !ignoreMotion_;
  lines_.Insert(index, std::move(line));
  Announce(TLinesChange::Inserted, index);
  LinesChanged();
  firstUnparsed_ = 0;
  SuspendRedraw();
  GrowMaxCharTo(static_cast<int>(text.size()));
  UpdateScrollRanges();
  RecalcBottom();
  ResumeRedraw();
  if (index <= bottomLine_) RedrawBuffer();
}

void TCorvelView::SetLine(int index, std::string_view text) {
  if (index < 0 || index >= lines_.Count()) return;
  lines_[index].text = std::string(text);
  lines_[index].motion.reset();  // its frames belong to the text replaced
  Announce(TLinesChange::Replaced, index, index);
  LinesChanged();
  SuspendRedraw();
  UpdateScrollRanges();
  ResumeRedraw();
  if (index >= topLine_ && index <= bottomLine_) RedrawBuffer();
}

void TCorvelView::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::vector<std::string> texts = SplitLines(in);
  SuspendRedraw();
  Clear();
  for (const std::string& t : texts) {
    if (ignoreMotion_)
      StoreWhole(t, lineColor_, false, nullptr);
    else
      StoreText(t, lineColor_);
  }
  int longest = 0;
  for (int i = 0; i < lines_.Count(); ++i)
    longest = std::max(longest, static_cast<int>(lines_[i].text.size()));
  Announce(TLinesChange::Reset, 0);
  GrowMaxCharTo(longest);
  UpdateScrollRanges();
  selStart_ = selEnd_ = {};
  ResumeRedraw();
  ScrollToTop();
}

void TCorvelView::LoadFromStream(std::istream& in) {
  const std::vector<std::string> texts = SplitLines(in);
  SuspendRedraw();
  Clear();
  for (const std::string& t : texts) {
    if (ignoreMotion_)
      StoreWhole(t, lineColor_, false, nullptr);
    else
      AddLine(t);
  }
  int longest = 0;
  for (int i = 0; i < lines_.Count(); ++i)
    longest = std::max(longest, static_cast<int>(lines_[i].text.size()));
  Announce(TLinesChange::Reset, 0);
  GrowMaxCharTo(longest);
  UpdateScrollRanges();
  selStart_ = selEnd_ = {};
  ResumeRedraw();
  ScrollToTop();
}

void TCorvelView::SaveToStream(std::ostream& out) const {
  for (int i = 0; i < lines_.Count(); ++i) out << lines_[i].text << "\r\n";
}

void TCorvelView::SaveToFile(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  SaveToStream(out);
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path);
}

// ---------------------------------------------------------------- layout

int TCorvelView::WrapWidth() const {
  if (eightyColumns_) return 80;
  return std::max(1, (geometry_.width - kWrapMargin) / charWidth_);
}

void TCorvelView::Layout() {
  ++paintGeneration_;  // the font or the widths may be new
  lineHeight_ = std::max(1, measure_->FontLineHeight() + style_.vSpace);
  style_.lineHeight = lineHeight_;
  charWidth_ = std::max(1, measure_->TextWidth("A"));
  if (geometry_.clientWidth > Pixels(maxChar_, charWidth_))
    maxChar_ = RoundedCells(geometry_.clientWidth, charWidth_) + 1;
  const int caption = (bvStyle_ & bvCaption) ? geometry_.captionHeight : 0;
  const int hbar = HBarShown() ? geometry_.hScrollBarHeight : 0;
  visibleLines_ = std::max(0, (geometry_.height - 6 - hbar - caption) / lineHeight_);
  SuspendRedraw();
  UpdateScrollRanges();
  if (lines_.Count() > visibleLines_) SetBottomLine(topLine_ + visibleLines_ - 1);
  ResumeRedraw();
  RedrawBuffer();
}

void TCorvelView::SetGeometry(const TViewGeometry& g) {
  const int oldBottom = bottomLine_;
  auto changing = std::move(OnViewLineChanging);
  auto changed = std::move(OnViewLineChanged);
  OnViewLineChanging = nullptr;
  OnViewLineChanged = nullptr;
  geometry_ = g;
  resizing_ = true;
  Layout();
  if (oldBottom >= topLine_ + visibleLines_) SetTopLine(oldBottom - visibleLines_ + 1);
  resizing_ = false;
  OnViewLineChanging = std::move(changing);
  OnViewLineChanged = std::move(changed);
  if (OnResize) OnResize();
}

void TCorvelView::SetMeasure(const ITextMeasure& measure) {
  measure_ = &measure;
  painter_.SetMeasure(measure);
  Layout();
}

void TCorvelView::FontChanged() {
  Layout();
}

void TCorvelView::SetFont(const TFontSpec& font) {
  font_ = font;
  style_.fontColor = font.color;
  if (host_) host_->FontChanged();
  Layout();
}

void TCorvelView::SetMaxChar(int n) {
  n = std::max(1, n);
  if (n == maxChar_) return;
  maxChar_ = n;
  Layout();
}

void TCorvelView::SetVSpace(int n) {
  if (n == style_.vSpace) return;
  style_.vSpace = n;
  Layout();
}

bool TCorvelView::VBarShown() const {
  return scrollBar_ == TScrollBarKind::Vertical || scrollBar_ == TScrollBarKind::Both;
}

bool TCorvelView::HBarShown() const {
  return scrollBar_ == TScrollBarKind::Horizontal || scrollBar_ == TScrollBarKind::Both;
}

void TCorvelView::SetScrollBar(TScrollBarKind kind) {
  if (kind == scrollBar_) return;
  scrollBar_ = kind;
  if (host_) host_->FrameChanged();
  Layout();
}

void TCorvelView::UpdateScrollRanges() {
  const int count = lines_.Count();
  if (VBarShown()) {
    int m = count - visibleLines_;
    if (m >= count) m = count - 1;
    vBar_.max = std::max(1, m);
    if (vBar_.position > vBar_.max) vBar_.position = vBar_.max;
  }
  if (HBarShown()) {
    hBar_.max = std::max(0, maxChar_ - RoundedCells(geometry_.clientWidth, charWidth_));
    if (hBar_.position > hBar_.max) hBar_.position = hBar_.max;
  }
  if (host_) host_->ScrollBarsChanged();
  SetTopLine(topLine_);
}

void TCorvelView::RecalcBottom() {
  bottomLine_ = std::max(0, std::min(topLine_ + visibleLines_ - 1, lines_.Count() - 1));
}

// ---------------------------------------------------------------- scrolling

void TCorvelView::SetTopLine(int n) {
  n = std::max(0, std::min(n, lines_.Count() - 1));
  if (OnViewLineChanging) {
    OnViewLineChanging(n);
    n = std::max(0, std::min(n, lines_.Count() - 1));
  }
  topLine_ = n;
  RecalcBottom();
  MoveCaret();
  RedrawBuffer();
  if (OnViewLineChanged) OnViewLineChanged();
}

void TCorvelView::SetBottomLine(int n) {
  n = std::max(0, std::min(n, lines_.Count() - 1));
  bottomLine_ = n;
  SetTopLine(std::max(0, n - (visibleLines_ - 1)));
}

void TCorvelView::SetLeftColumn(int n) {
  hPrev2_ = hPrev1_;
  hPrev1_ = leftColumn_;
  leftColumn_ = n;
  hBar_.position = n;
  if (host_) host_->ScrollBarsChanged();
  MoveCaret();
  RedrawBuffer();
}

void TCorvelView::SetVPosition(int pos) {
  vBar_.position = pos;
  if (host_) host_->ScrollBarsChanged();
}

void TCorvelView::ScrollToTop() {
  SetTopLine(0);
  if (VBarShown()) SetVPosition(0);
}

void TCorvelView::ScrollToEnd() {
  SetTopLine(lines_.Count() - visibleLines_);
  if (VBarShown()) SetVPosition(std::min(topLine_, vBar_.max));
}

void TCorvelView::PageUp() {
  KeyDown(TViewKey::PageUp, {});
}
void TCorvelView::PageDown() {
  KeyDown(TViewKey::PageDown, {});
}

void TCorvelView::VScroll(int code, int thumb) {
  VAction(code, thumb, kBarWindowMs);
}
void TCorvelView::HScroll(int code, int thumb) {
  HAction(code, thumb, kBarWindowMs);
}

void TCorvelView::VAction(int code, int thumb, std::uint32_t windowMs) {
  if (!VBarShown() || code < scLineUp || code > scBottom) return;
  const int pos = vBar_.position;
  int page = visibleLines_ - 1;
  if (halfScroll_) page /= 2;
  page = std::max(1, page);
  if (code <= scPageDown)
    accel_.Accelerate(loop_.TickCount(), windowMs, pos, vPrev1_, vPrev2_, scrollSense_,
                      visibleLines_ - 1);
  int next = pos;
  switch (code) {
    case scLineUp:
      next = pos - accel_.Step();
      break;
    case scLineDown:
      next = pos + accel_.Step();
      break;
    case scPageUp:
      next = pos - page;
      break;
    case scPageDown:
      next = pos + page;
      break;
    case scThumbPosition:
    case scThumbTrack:
      next = thumb;
      break;
    case scTop:
      next = 0;
      break;
    case scBottom:
      next = vBar_.max;
      break;
  }
  next = std::clamp(next, 0, vBar_.max);
  if (next != pos) {
    vPrev2_ = vPrev1_;
    vPrev1_ = pos;
    SetVPosition(next);
  }
  const int count = lines_.Count();
  if (count > visibleLines_)
    SetTopLine(static_cast<int>(
        std::lround(static_cast<double>(vBar_.position) * (count - visibleLines_) / vBar_.max)));
  else
    SetTopLine(0);
}

void TCorvelView::HAction(int code, int thumb, std::uint32_t windowMs) {
  if (!HBarShown() || code < scLineUp || code > scBottom) return;
  const int cells = std::max(1, RoundedCells(geometry_.clientWidth, charWidth_));
  const int pos = leftColumn_;
  if (code <= scPageDown)
    accel_.Accelerate(loop_.TickCount(), windowMs, pos, hPrev1_, hPrev2_, scrollSense_,
                      std::min(visibleLines_ - 1, cells));
  int next = pos;
  switch (code) {
    case scLineUp:
      next = pos - accel_.Step();
      break;
    case scLineDown:
      next = pos + accel_.Step();
      break;
    case scPageUp:
      next = pos - cells;
      break;
    case scPageDown:
      next = pos + cells;
      break;
    case scThumbPosition:
    case scThumbTrack:
      next = thumb;
      break;
    case scTop:
      next = 0;
      break;
    case scBottom:
      next = hBar_.max;
      break;
  }
  next = std::clamp(next, 0, hBar_.max);
  next = std::clamp(next, 0, maxChar_ - 1);
  if (next != pos) SetLeftColumn(next);
}

// ---------------------------------------------------------------- keyboard

void TCorvelView::KeyDown(TViewKey key, TShiftState shift) {
  const bool arrow = key == TViewKey::Up || key == TViewKey::Down || key == TViewKey::Left ||
                     key == TViewKey::Right;
  if (arrow && caret_ && !lines_.Empty()) {
    CaretKey(key, shift);
  } else {
    if (VBarShown()) {
      int code = -1;
      switch (key) {
        case TViewKey::Up:
          code = shift.ctrl ? scPageUp : scLineUp;
          break;
        case TViewKey::Down:
          code = shift.ctrl ? scPageDown : scLineDown;
          break;
        case TViewKey::PageUp:
          code = scPageUp;
          break;
        case TViewKey::PageDown:
          code = scPageDown;
          break;
        case TViewKey::Home:
          code = shift.ctrl ? scTop : -1;
          break;
        case TViewKey::End:
          code = shift.ctrl ? scBottom : -1;
          break;
        default:
          break;
      }
      if (code >= 0) VAction(code, 0, kKeyWindowMs);
    }
    if (HBarShown()) {
      int code = -1;
      switch (key) {
        case TViewKey::Left:
          code = shift.ctrl ? scPageUp : scLineUp;
          break;
        case TViewKey::Right:
          code = shift.ctrl ? scPageDown : scLineDown;
          break;
        case TViewKey::Home:
          code = shift.ctrl ? -1 : scTop;
          break;
        case TViewKey::End:
          code = shift.ctrl ? -1 : scBottom;
          break;
        default:
          break;
      }
      if (code >= 0) HAction(code, 0, kKeyWindowMs);
    }
  }
  if (OnKeyDown) OnKeyDown(key, shift);
}

bool TCorvelView::CaretKey(TViewKey key, TShiftState shift) {
  if (shift.shift && !select_) return false;
  TTextPos p = selEnd_;
  const int last = lines_.Count() - 1;
  p.line = std::clamp(p.line, 0, last);
  auto text = [&](int line) { return std::string_view(lines_[line].text); };
  switch (key) {
    case TViewKey::Up:
      p.line = std::max(0, p.line - 1);
      if (IsTrailByte(text(p.line), p.column)) --p.column;
      break;
    case TViewKey::Down:
      p.line = std::min(last, p.line + 1);
      if (IsTrailByte(text(p.line), p.column)) ++p.column;
      break;
    case TViewKey::Left:
      p.column = std::max(1, p.column - 1);
      if (IsTrailByte(text(p.line), p.column)) p.column = std::max(1, p.column - 1);
      break;
    case TViewKey::Right:
      ++p.column;
      if (IsTrailByte(text(p.line), p.column)) ++p.column;
      break;
    default:
      return false;
  }
  SetSelEnd(p);
  if (!shift.shift) SetSelStart(selEnd_);

  bool scrolled = false;
  const TTextPos e = selEnd_;
  if (e.line < topLine_) {
    SetTopLine(e.line);
    scrolled = true;
  } else if (e.line > bottomLine_) {
    SetBottomLine(e.line);
    scrolled = true;
  }
  const std::string_view t = text(e.line);
  const int x = measure_->TextWidth(t.substr(0, std::clamp(e.column - 1, 0, (int)t.size())));
  const int left = Pixels(leftColumn_, charWidth_);
  if (x < left) {
    SetLeftColumn(x / charWidth_);
    scrolled = true;
  } else if (std::int64_t{x} > std::int64_t{left} + geometry_.clientWidth) {
    SetLeftColumn((x - geometry_.clientWidth + charWidth_ - 1) / charWidth_);
    scrolled = true;
  }
  if (!scrolled) {
    ui_.ProcessMessages();
    RedrawBuffer();
  }
  return true;
}

void TCorvelView::KeyUp(TViewKey key, TShiftState shift) {
  dragging_ = false;
  if (OnKeyUp) OnKeyUp(key, shift);
}

// ---------------------------------------------------------------- mouse

void TCorvelView::Click() {
  if (host_) host_->TakeFocus();
  clickCount_ = 1;
  if (OnClick) OnClick();
}

void TCorvelView::DblClick() {
  clickCount_ = 2;
  if (OnDblClick) OnDblClick();
}

void TCorvelView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::Left) {
    if (clickCount_ == 1) {
      dragging_ = select_;
      const TTextPos p = PointToTextPos(x, y, true);
      SetSelStart(p);
      SetSelEnd(p);
      RedrawBuffer();
    } else if (clickCount_ == 2 && select_) {
      DoubleClickAction(x, y);
    }
    clickCount_ = 1;
  } else if (button == TMouseButton::Right) {
    if (OnMouseMove) OnMouseMove(shift, x, y);
    if (host_) host_->ShowPopupMenu(x, y);
  }
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void TCorvelView::MouseMove(TShiftState shift, int x, int y) {
  if (dragging_) {
    dragX_ = x;
    dragY_ = y;
    DragScroll();
  }
  if (OnMouseMove) OnMouseMove(shift, x, y);
}

bool TCorvelView::DragScrollStep() {
  bool scrolled = false;
  if (dragY_ < 0) {
    const int before = topLine_;
    SetTopLine(topLine_ - 1);
    scrolled = topLine_ != before;
  } else if (dragY_ >= geometry_.clientHeight && bottomLine_ < lines_.Count() - 1) {
    const int before = topLine_;
    SetTopLine(topLine_ + 1);
    scrolled = topLine_ != before;
  }
  if (dragX_ < 0 || dragX_ >= geometry_.clientWidth) {
    const int before = leftColumn_;
    HAction(dragX_ < 0 ? scLineUp : scLineDown, 0, kKeyWindowMs);
    scrolled |= leftColumn_ != before;
  }
  const TTextPos p = PointToTextPos(dragX_, dragY_, true);
  if (p.column != 0) SetSelEnd(p);
  RedrawBuffer();
  return scrolled;
}

void TCorvelView::DragScroll() {
  // Repeats while the pointer stays outside with the button held. Events that arrive while
  // pending messages are served only move the point; this loop goes on with it.
  if (inDragScroll_) return;
  inDragScroll_ = true;
  while (DragScrollStep()) {
    ui_.ProcessMessages();
    if (!dragging_) break;
  }
  inDragScroll_ = false;
}

void TCorvelView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (dragging_) {
    dragging_ = false;
    const TTextPos p = PointToTextPos(x, y, true);
    if (p.column != 0) SetSelEnd(p);
    RedrawBuffer();
    if (host_) host_->TakeFocus();
  }
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}

void TCorvelView::DoubleClickAction(int x, int y) {
  if (lines_.Empty() || !select_) return;
  const TTextPos p = PointToTextPos(x, y, false);
  if (p.column <= 0) return;
  const TJoinedLine j = JoinAround(lines_, p.line);
  if (j.text.empty()) return;
  int at = j.prevLength + p.column - 1;
  if (at >= static_cast<int>(j.text.size())) at = static_cast<int>(j.text.size()) - 1;
  const TWordSpan w = WordAt(j.text, at);
  SetSelStart(j.StartAt(w.start));
  SetSelEnd(j.EndAt(w.end));
  const std::string word = j.text.substr(w.start, w.end - w.start);
  const TLinkKind kind = LinkKindOfWord(word);
  if (kind == lkNoLink) {
    RedrawBuffer();
    return;
  }
  ui_.ShellOpen(kind == lkUrl ? word : "mailto:" + word);
  SetSelEnd(selStart_);
  RedrawBuffer();
}

// ---------------------------------------------------------------- positions and selection

TTextPos TCorvelView::PointToTextPos(int x, int y, bool characterAware) const {
  if (lines_.Empty()) return {};
  const bool above = y < 0;
  y = std::clamp(y, 0, BufferHeight());
  x = static_cast<int>(std::clamp<std::int64_t>(
      std::int64_t{x} + std::int64_t{leftColumn_} * charWidth_, 0, BufferWidth()));
  int line = topLine_ + y / lineHeight_;
  bool below = false;
  if (line >= lines_.Count()) {
    line = lines_.Count() - 1;
    below = true;
  }
  const std::string_view t = lines_[line].text;
  const int length = static_cast<int>(t.size());
  if (below) return {length + 1, line};
  if (above) return {1, line};
  // Candidate columns: every byte, or only character starts; widths grow with the column.
  std::vector<int> columns;
  columns.reserve(length);
  for (int i = 0; i < length; ++i) {
    columns.push_back(i + 1);
    if (characterAware && IsLeadByte(t[i]) && i + 1 < length) ++i;
  }
  // A long line is measured a piece at a time, from character starts, up to the piece that holds
  // the point; only that piece is searched.
  int anchor = 0, anchorWidth = 0;
  size_t last = columns.size();
  if (length > static_cast<int>(TPrefixMeter::kLongText)) {
    constexpr int kPiece = 256;
    for (;;) {
      int next = anchor;
      while (next < length && next - anchor < kPiece)
        next += (IsLeadByte(t[next]) && next + 1 < length) ? 2 : 1;
      if (next >= length) break;
      const int width = anchorWidth + measure_->TextWidth(t.substr(anchor, next - anchor));
      if (x <= width) {
        last = std::min(columns.size(),
                        static_cast<size_t>(std::lower_bound(columns.begin(), columns.end(), next) -
                                            columns.begin()) +
                            1);
        break;
      }
      anchor = next;
      anchorWidth = width;
    }
  }
  const auto first = std::lower_bound(columns.begin(), columns.end(), anchor + 1);
  auto it = std::partition_point(first, columns.begin() + last, [&](int n) {
    return x > anchorWidth + measure_->TextWidth(t.substr(anchor, n - anchor));
  });
  return {it == columns.end() ? length + 1 : *it, line};
}

void TCorvelView::SetSelStart(TTextPos p) {
  selStart_ = NormalisePos(lines_, p);
}

void TCorvelView::SetSelEnd(TTextPos p) {
  selEnd_ = NormalisePos(lines_, p);
  MoveCaret();
}

void TCorvelView::ResetSelection() {
  selStart_ = selEnd_ = {};
  MoveCaret();
}

int TCorvelView::SelectedText(std::string* text) const {
  return SelectedTextOf(lines_, selStart_, selEnd_, text);
}

void TCorvelView::CopySelection() {
  std::string text;
  if (SelectedText(&text) > 0) ui_.SetClipboardText(text);
}

TCorvelView::TLink TCorvelView::LinkAt(TTextPos p) const {
  if (lines_.Empty() || !select_ || p.column <= 0 || p.line < 0 || p.line >= lines_.Count())
    return {};
  const TJoinedLine j = JoinAround(lines_, p.line);
  if (j.text.empty()) return {};
  int at = j.prevLength + p.column - 1;
  if (at >= static_cast<int>(j.text.size())) at = static_cast<int>(j.text.size()) - 1;
  const TWordSpan w = WordAt(j.text, at);
  std::string word = j.text.substr(w.start, w.end - w.start);
  const TLinkKind kind = LinkKindOfWord(word);
  if (kind == lkNoLink) return {};
  return {kind, std::move(word)};
}

TCorvelView::TLink TCorvelView::FirstLinkInLine() const {
  if (lines_.Empty()) return {};
  TLink link = LinkAt(selStart_);
  if (link.kind != lkNoLink) return link;
  const int line = std::clamp(selStart_.line, 0, lines_.Count() - 1);
  const TJoinedLine j = JoinAround(lines_, line);
  std::string lower = j.text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find('@') == std::string::npos && lower.find("://") == std::string::npos) return {};
  for (int i = 0; i < static_cast<int>(lower.size()); ++i) {
    const char c = lower[i];
    if (c != '@' && c != 'f' && c != 'h' && c != 't') continue;
    link = LinkAt(j.StartAt(i));
    if (link.kind != lkNoLink) return link;
  }
  return {};
}

// ---------------------------------------------------------------- caret and focus

void TCorvelView::MoveCaret() {
  if (!focused_) return;
  int x = 0;
  if (selEnd_.line >= 0 && selEnd_.line < lines_.Count()) {
    const std::string_view t = lines_[selEnd_.line].text;
    x = measure_->TextWidth(t.substr(0, std::clamp(selEnd_.column - 1, 0, (int)t.size())));
  }
  caretX_ = static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{x} - Pixels(leftColumn_, charWidth_),
                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  caretY_ = (selEnd_.line - topLine_) * lineHeight_;
  if (host_) host_->CaretChanged();
}

void TCorvelView::FocusIn() {
  focused_ = true;
  caretShown_ = caret_;
  if ((bvStyle_ & bvMove) && host_) host_->BringToFront();
  MoveCaret();
  if (OnEnter) OnEnter();
}

void TCorvelView::FocusOut() {
  focused_ = false;
  caretShown_ = false;
  if (host_) host_->CaretChanged();
  if (OnExit) OnExit();
}

void TCorvelView::SetCaret(bool on) {
  caret_ = on;
  caretShown_ = on && focused_;
  MoveCaret();
  if (host_) host_->CaretChanged();
}

// ---------------------------------------------------------------- frame

void TCorvelView::SetBvStyle(TBvStyles s) {
  if (OnBvStyleChanging) OnBvStyleChanging(s);
  bvStyle_ = s;
  if (host_) host_->FrameChanged();
  Layout();
  if (OnBvStyleChanged) OnBvStyleChanged();
}

void TCorvelView::SetCaption(std::string_view caption) {
  caption_ = std::string(caption.substr(0, 255));
  if (host_) host_->FrameChanged();
}

TFrameHit TCorvelView::HitTest(TFrameHit raw) const {
  const bool v = bvStyle_ & bvVResize, h = bvStyle_ & bvHResize;
  switch (raw) {
    case TFrameHit::Caption:
      return (bvStyle_ & bvMove) ? raw : TFrameHit::Nowhere;
    case TFrameHit::Top:
    case TFrameHit::Bottom:
      return v ? raw : TFrameHit::Nowhere;
    case TFrameHit::Left:
    case TFrameHit::Right:
      return h ? raw : TFrameHit::Nowhere;
    case TFrameHit::TopLeft:
    case TFrameHit::TopRight:
    case TFrameHit::BottomLeft:
    case TFrameHit::BottomRight: {
      if (v && h) return raw;
      const bool top = raw == TFrameHit::TopLeft || raw == TFrameHit::TopRight;
      const bool left = raw == TFrameHit::TopLeft || raw == TFrameHit::BottomLeft;
      if (v) return top ? TFrameHit::Top : TFrameHit::Bottom;
      if (h) return left ? TFrameHit::Left : TFrameHit::Right;
      return TFrameHit::Nowhere;
    }
    default:
      return raw;
  }
}

// ---------------------------------------------------------------- buffer and painting

int TCorvelView::BufferWidth() const {
  return Pixels(maxChar_ + (maxChar_ < std::numeric_limits<int>::max() ? 1 : 0), charWidth_);
}

void TCorvelView::ResumeRedraw() {
  if (suspended_ > 0) --suspended_;
}

void TCorvelView::LinesChanged() {
  painter_.Forget();
  ++paintGeneration_;
}

void TCorvelView::RedrawBuffer() {
  if (suspended_ > 0) return;
  DrawBuffer(false);
  if (paintCounter_ >= pCanLimit_) {
    if (host_) host_->PaintNow();
  } else {
    ++paintCounter_;
    if (host_) host_->Invalidate();
  }
}

void TCorvelView::RedrawAfterAdd() {
  if (suspended_ > 0) return;
  DrawBuffer(true);
  if (invalidated_) return;
  invalidated_ = true;
  if (host_) host_->Invalidate();
}

void TCorvelView::DrawBuffer(bool reuse) {
  const int count = lines_.Count();
  reuse = reuse && drawnGeneration_ == paintGeneration_ && drawnStyle_ == style_ &&
          count >= drawnLineCount_;
  // Lines from `fresh` on are drawn anew: the lines added, and the one before them when it
  // continues onto them.
  int fresh = drawnLineCount_;
  if (fresh > 0 && fresh < count && !lines_[fresh - 1].text.empty() &&
      lines_[fresh - 1].text.back() == kContinuation)
    --fresh;
  const int last = std::min(topLine_ + visibleLines_, count - 1);
  std::vector<TPaintList> drawn;
  drawn.reserve(std::max(0, last - topLine_ + 1));
  for (int i = topLine_; i <= last; ++i) {
    const int k = i - drawnTop_;
    if (reuse && i < fresh && k >= 0 && k < static_cast<int>(drawnLines_.size())) {
      drawn.push_back(std::move(drawnLines_[k]));
    } else {
      drawn.emplace_back();
      painter_.PaintLine(i, 0, 0, style_, drawn.back());
    }
  }
  drawnLines_ = std::move(drawn);
  drawnTop_ = topLine_;
  drawnLineCount_ = count;
  drawnGeneration_ = paintGeneration_;
  drawnStyle_ = style_;
  drawnLineHeight_ = lineHeight_;
  background_.kind = TPaintOp::Fill;
  background_.width = BufferWidth();
  background_.height = BufferHeight();
  background_.color = style_.color;
  bufferColor_ = style_.color;
  highlight_.clear();
  PaintSelectionHighlight(lines_, *measure_, selStart_, selEnd_, topLine_, bottomLine_, lineHeight_,
                          highlight_);
  joinedStale_ = true;
  if (host_) host_->BufferRedrawn();
}

const TPaintList& TCorvelView::Buffer() const {
  if (!joinedStale_) return joined_;
  joined_.clear();
  joined_.push_back(background_);
  for (size_t k = 0; k < drawnLines_.size(); ++k)
    for (const TPaintOp& op : drawnLines_[k]) {
      joined_.push_back(op);
      joined_.back().y += static_cast<int>(k) * drawnLineHeight_;
    }
  joined_.insert(joined_.end(), highlight_.begin(), highlight_.end());
  joinedStale_ = false;
  return joined_;
}

TPaintResult TCorvelView::Paint() {
  if (guard_.Depth() > 0) return {};
  guard_.Raise();
  struct TLower {
    TPaintGuard& g;
    ~TLower() { g.Lower(); }
  } lower{guard_};
  if (bufferColor_ != style_.color) {
    RedrawBuffer();
    return {TPaintResult::Redrawn, 0, 0};
  }
  paintCounter_ = 0;
  invalidated_ = false;
  return {TPaintResult::Copy, Pixels(leftColumn_, charWidth_), BufferHeight()};
}

void TCorvelView::SetColor(TColor c) {
  style_.color = c;
  if (host_) host_->Invalidate();
}

void TCorvelView::SetElementColor(TColor& field, TColor value, bool always) {
  if (!always && field == value) return;
  field = value;
  RedrawBuffer();
}

void TCorvelView::SetEffect(bool& field, bool value) {
  field = value;
  RedrawBuffer();
}

void TCorvelView::SetAccents(const std::vector<std::string>& accents) {
  accents_.clear();
  for (const std::string& a : accents) accents_.push_back(FoldText(a));
  ++paintGeneration_;
  RedrawBuffer();
}

void TCorvelView::SetLineMarks(const ILineMarks* marks) {
  if (marks == marks_) return;
  marks_ = marks;
  painter_.SetMarks(marks);
  MarksChanged();
}

void TCorvelView::MarksChanged() {
  ++paintGeneration_;
  RedrawBuffer();
}

void TCorvelView::ScrollIntoView(int line, int start, int length) {
  if (line < 0 || line >= lines_.Count()) return;
  if (line < topLine_ || line > bottomLine_ || line >= topLine_ + visibleLines_) {
    SetTopLine(line - std::max(0, visibleLines_ - 1) / 2);
    if (VBarShown() && lines_.Count() > visibleLines_) {
      const int range = lines_.Count() - visibleLines_;
      SetVPosition(static_cast<int>(
          std::lround(static_cast<double>(std::min(topLine_, range)) * vBar_.max / range)));
    }
  }
  if (!HBarShown()) return;
  const std::string_view t = lines_.TextWithoutMarker(line);
  const int from = std::clamp(start, 0, static_cast<int>(t.size()));
  const int to = std::clamp(start + length, from, static_cast<int>(t.size()));
  const int x0 = measure_->TextWidth(t.substr(0, from));
  const int x1 = measure_->TextWidth(t.substr(0, to));
  const int left = Pixels(leftColumn_, charWidth_);
  int column = leftColumn_;
  if (x0 < left)
    column = x0 / charWidth_;
  else if (std::int64_t{x1} > std::int64_t{left} + geometry_.clientWidth)
    column = std::min(x0 / charWidth_, (x1 - geometry_.clientWidth + charWidth_ - 1) / charWidth_);
  column = std::clamp(column, 0, std::max(0, std::min(hBar_.max, maxChar_ - 1)));
  if (column != leftColumn_) SetLeftColumn(column);
}

void TCorvelView::LoadReplaceFont(const std::string& path) {
  replacements_.LoadFromFile(path);
  ++paintGeneration_;
  RedrawBuffer();
}

// ---------------------------------------------------------------- motion

void TCorvelView::SetIgnoreMotion(bool on) {
  ignoreMotion_ = on;
  if (on)
    StopMotionTimer();
  else
    RestartMotionTimer();
}

void TCorvelView::SetMotionInterval(int ms) {
  if (ms < 0) throw std::out_of_range("MotionInterval " + std::to_string(ms) + " is negative");
  motionInterval_ = ms;
  if (motionTimer_) RestartMotionTimer();
}

void TCorvelView::StopMotionTimer() {
  if (motionTimer_) loop_.StopTimer(motionTimer_);
  motionTimer_ = 0;
}

void TCorvelView::RestartMotionTimer() {
  StopMotionTimer();
  if (ignoreMotion_) return;
  motionTimer_ = loop_.StartTimer(std::max<std::uint32_t>(kMinTimerMs, motionInterval_),
                                  [this] { MotionTick(); });
}

void TCorvelView::MotionTick() {
  if (lines_.Empty()) return;
  bool changed = false;
  int changedFrom = lines_.Count(), changedTo = -1;
  // Lines stored while the animation was off are parsed when they are first shown with it on.
  int i = firstUnparsed_;
  while (i < lines_.Count() && lines_[i].motionParsed) ++i;
  for (; i <= bottomLine_ && i < lines_.Count(); ++i) {
    TStoredLine& line = lines_[i];
    if (line.motionParsed) continue;
    line.motionParsed = true;
    auto entry = std::make_unique<TMotionEntry>();
    if (ParseMotion(line.text, *entry)) {
      line.motion = std::move(entry);
      changed = true;
      changedFrom = std::min(changedFrom, i);
      changedTo = std::max(changedTo, i);
    }
  }
  firstUnparsed_ = i;
  for (int j = topLine_; j <= bottomLine_ && j < lines_.Count(); ++j) {
    TStoredLine& line = lines_[j];
    if (line.motion && NextMotionFrame(line.text, *line.motion)) {
      changed = true;
      changedFrom = std::min(changedFrom, j);
      changedTo = std::max(changedTo, j);
    }
  }
  if (changed) {
    Announce(TLinesChange::Replaced, changedFrom, changedTo);
    LinesChanged();
    RedrawBuffer();
  }
}

}  // namespace corvel
