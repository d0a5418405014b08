#include "views/CorvelViewSelection.h"

#include <algorithm>

#include "views/CorvelLineStore.h"
#include "views/TextMeasure.h"

namespace corvel {

std::pair<TTextPos, TTextPos> Ordered(TTextPos a, TTextPos b) {
  if (b.line < a.line || (b.line == a.line && b.column < a.column)) std::swap(a, b);
  return {a, b};
}

TTextPos NormalisePos(const TCorvelLineStore& lines, TTextPos p) {
  if (lines.Empty()) return {};
  p.line = std::clamp(p.line, 0, lines.Count() - 1);
  const int length = static_cast<int>(lines[p.line].text.size());
  if (p.column > length + 1 && lines.Continues(p.line)) {
    p.column -= length - 1;
    ++p.line;
  }
  if (p.column < 0) p.column = 0;
  return p;
}

int SelectedTextOf(const TCorvelLineStore& lines, TTextPos a, TTextPos b, std::string* out) {
  if (lines.Empty() || a == b) return -1;
  auto [s, e] = Ordered(a, b);
  s.column = std::max(s.column, 1);
  const int last = std::min(e.line, lines.Count() - 1);
  std::string text;
  bool pending = false;  // a piece was taken that CR LF must follow
  for (int line = std::max(s.line, 0); line <= last; ++line) {
    const std::string& stored = lines[line].text;
    const int from = line == s.line ? s.column : 1;
    if (static_cast<int>(stored.size()) < from) continue;
    std::string_view piece(stored);
    piece = piece.substr(from - 1);
    if (line == e.line) piece = piece.substr(0, std::max(0, e.column - from));
    if (pending) text.append("\r\n");
    const bool marker = !piece.empty() && piece.back() == kContinuation;
    for (char c : piece)
      if (c != kContinuation) text.push_back(c);
    pending = !marker;
  }
  if (out) *out = text;
  return static_cast<int>(text.size());
}

void PaintSelectionHighlight(const TCorvelLineStore& lines, const ITextMeasure& measure, TTextPos a,
                             TTextPos b, int top, int bottom, int lineHeight, TPaintList& out) {
  if (lines.Empty() || a == b) return;
  auto [s, e] = Ordered(a, b);
  if (s.line > bottom || e.line < top) return;
  if (s.line < top) s = {1, top};
  if (e.line > bottom) e = {static_cast<int>(lines[bottom].text.size()) + 1, bottom};
  s.column = std::max(s.column, 1);
  e.column = std::max(e.column, 1);
  for (int line = s.line; line <= e.line && line < lines.Count(); ++line) {
    const std::string_view stored = lines[line].text;
    const int from = line == s.line ? s.column : 1;
    if (static_cast<int>(stored.size()) < from) continue;
    const int x1 = measure.TextWidth(stored.substr(0, from - 1));
    const int x2 = line == e.line ? measure.TextWidth(stored.substr(0, e.column - 1))
                                  : measure.TextWidth(stored);
    if (x2 <= x1) continue;
    TPaintOp op;
    op.kind = TPaintOp::Invert;
    op.x = x1;
    op.y = (line - top) * lineHeight;
    op.width = x2 - x1;
    op.height = lineHeight;
    out.push_back(std::move(op));
  }
}

TJoinedLine JoinAround(const TCorvelLineStore& lines, int line) {
  TJoinedLine j;
  j.line = line;
  if (lines.Continued(line)) {
    j.text.append(lines.TextWithoutMarker(line - 1));
    j.prevLength = static_cast<int>(j.text.size());
  }
  const bool continues = lines.Continues(line);
  const std::string_view own =
      continues ? lines.TextWithoutMarker(line) : std::string_view(lines[line].text);
  j.text.append(own);
  j.length = static_cast<int>(own.size());
  if (continues) j.text.append(lines.TextWithoutMarker(line + 1));
  return j;
}

TTextPos TJoinedLine::StartAt(int offset) const {
  if (offset < prevLength) return {offset + 1, line - 1};
  if (offset < prevLength + length) return {offset - prevLength + 1, line};
  if (static_cast<int>(text.size()) > prevLength + length)
    return {offset - prevLength - length + 1, line + 1};
  return {offset - prevLength + 1, line};
}

TTextPos TJoinedLine::EndAt(int offset) const {
  if (prevLength > 0 && offset <= prevLength) return {offset + 1, line - 1};
  if (offset <= prevLength + length) return {offset - prevLength + 1, line};
  return {offset - prevLength - length + 1, line + 1};
}

}  // namespace corvel
