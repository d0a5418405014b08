#include "views/CorvelViewPaint.h"

#include <algorithm>

#include "core/Analysis.h"
#include "platform/Codec.h"
#include "views/CorvelLineStore.h"
#include "views/CorvelViewLinks.h"
#include "views/FoldText.h"
#include "views/ReplaceFont.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {

constexpr size_t kMaxKnownKinds = 4096;  // a few screens of lines

TPaintOp TextOp(int x, int y, std::string_view text, TColor color, bool underline = false) {
  TPaintOp op;
  op.kind = TPaintOp::Text;
  op.x = x;
  op.y = y;
  op.color = color;
  op.underline = underline;
  op.text = std::string(text);
  return op;
}

TPaintOp FillOp(int x, int y, int w, int h, TColor color) {
  TPaintOp op;
  op.kind = TPaintOp::Fill;
  op.x = x;
  op.y = y;
  op.width = w;
  op.height = h;
  op.color = color;
  return op;
}

}  // namespace

void TCorvelLinePainter::PaintLine(int index, int x, int y, const TLineStyle& style,
                                   TPaintList& out) const {
  const bool continues = lines_.Continues(index);
  const std::string_view t =
      continues ? lines_.TextWithoutMarker(index) : std::string_view(lines_[index].text);
  const bool continued = lines_.Continued(index);
  const bool head = !continued && t.size() > 3;

  TColor base = lines_[index].color;
  int kind = lkNone;
  if (style.ignoreEffect) {
    kind = (head && !style.normalMode) ? lkTalkNoID : lkNone;
  } else {
    kind = KindOf(index, t);
    switch (kind) {
      case lkUserListRow:
      case lkUserListHeader:
        base = style.userColor;
        break;
      case lkPage:
        base = style.pageColor;
        break;
      case lkTalkNoID:
      case lkTalk:
        base = style.convColor;
        break;
      default:
        break;
    }
  }

  out.push_back(TextOp(x, y, t, base));

  if (!style.normalMode && head && base != style.handleColor &&
      (kind == lkTalkNoID || kind == lkTalk)) {
    const size_t paren = t.find(')');
    if (paren != std::string_view::npos)
      out.push_back(TextOp(x, y, t.substr(0, paren + 1), style.handleColor));
  }

  if (!(style.addressColor == style.fontColor && style.mailAddressColor == style.fontColor) &&
      !t.empty())
    PaintLinks(index, t, x, y, style, out);
  if (!accents_.empty() && !style.ignoreAccent) PaintAccents(t, x, y, style, out);
  lineMarks_.clear();
  if (marks_) marks_->MarksOn(index, lineMarks_);
  if (!lineMarks_.empty()) PaintMarks(t, x, y, style, lineMarks_, out);
  if (!replacements_.Empty()) PaintReplacements(t, x, y, base, style, lineMarks_, out);
}

int TCorvelLinePainter::KindOf(int index, std::string_view t) const {
  const bool continues = lines_.Continues(index);
  if (auto it = kinds_.find(index); it != kinds_.end() && it->second.continues == continues)
    return it->second.kind;
  // The logical line so far: this piece after every earlier piece of it.
  int first = index;
  while (lines_.Continued(first)) --first;
  std::string logical;
  for (int i = first; i < index; ++i) logical.append(lines_.TextWithoutMarker(i));
  logical.append(t);
  const int kind = classifier_.SetString(logical, -1);
  if (kinds_.size() >= kMaxKnownKinds) kinds_.clear();
  kinds_[index] = {kind, continues};
  return kind;
}

void TCorvelLinePainter::PaintLinks(int index, std::string_view t, int x, int y,
                                    const TLineStyle& style, TPaintList& out) const {
  std::string e;
  if (lines_.Continued(index)) e.append(lines_.TextWithoutMarker(index - 1));
  const int p = static_cast<int>(e.size());
  const int l = static_cast<int>(t.size());
  e.append(t);
  if (lines_.Continues(index)) e.append(lines_[index + 1].text);
  TPrefixMeter meter(*measure_, t);
  for (const TLinkSpan& link : FindLinks(e)) {
    const int from = std::max(link.start, p);
    const int to = std::min(link.end, p + l);
    if (from >= to) continue;
    const TColor color = link.kind == lkUrl ? style.addressColor : style.mailAddressColor;
    out.push_back(TextOp(x + meter.Width(from - p), y, t.substr(from - p, to - from), color, true));
  }
}

void TCorvelLinePainter::PaintAccents(std::string_view t, int x, int y, const TLineStyle& style,
                                      TPaintList& out) const {
  const TFoldedText folded = FoldTextWithMap(t);
  const std::string& f = folded.text;
  // Matches start on character boundaries only: a trail byte is no start.
  std::vector<bool> start(f.size(), true);
  for (size_t i = 0; i < f.size(); ++i)
    if (IsLeadByte(f[i]) && i + 1 < f.size()) start[++i] = false;
  for (const std::string& a : accents_) {
    if (a.empty() || a.size() > f.size()) continue;
    TPrefixMeter meter(*measure_, t);
    for (size_t pos = f.find(a); pos != std::string::npos; pos = f.find(a, pos + 1)) {
      if (!start[pos]) continue;
      const int from = folded.map[pos];
      const int to = folded.map[pos + a.size()];
      if (to <= from) continue;
      const std::string_view run = t.substr(from, to - from);
      const int left = x + meter.Width(from);
      out.push_back(FillOp(left, y, measure_->TextWidth(run), style.lineHeight - style.vSpace,
                           style.accentBackColor));
      out.push_back(TextOp(left, y, run, style.accentColor));
    }
  }
}

void TCorvelLinePainter::PaintMarks(std::string_view t, int x, int y, const TLineStyle& style,
                                    const std::vector<TLineMark>& marks, TPaintList& out) const {
  TPrefixMeter meter(*measure_, t);
  const int n = static_cast<int>(t.size());
  for (const TLineMark& m : marks) {
    const int from = std::clamp(m.start, 0, n);
    const int to = std::clamp(m.start + m.length, from, n);
    if (to <= from) continue;
    const std::string_view run = t.substr(from, to - from);
    const int left = x + meter.Width(from);
    out.push_back(
        FillOp(left, y, measure_->TextWidth(run), style.lineHeight - style.vSpace, m.back));
    out.push_back(TextOp(left, y, run, m.text));
  }
}

void TCorvelLinePainter::PaintReplacements(std::string_view t, int x, int y, TColor base,
                                           const TLineStyle& style,
                                           const std::vector<TLineMark>& marks,
                                           TPaintList& out) const {
  int measured = 0;  // bytes of t measured so far, and their width
  int width = 0;
  for (size_t j = 0; j < t.size(); ++j) {
    if (!IsLeadByte(t[j])) continue;
    if (j + 1 >= t.size()) break;
    const int code = static_cast<unsigned char>(t[j]) * 256 + static_cast<unsigned char>(t[j + 1]);
    const TReplaceFont entry = replacements_.Find(code);
    if (entry.substitute > 0) {
      width += measure_->TextWidth(t.substr(measured, j - measured));
      measured = static_cast<int>(j);
      TColor cell = style.color;
      for (const TLineMark& m : marks)
        if (static_cast<int>(j) >= m.start && static_cast<int>(j) < m.start + m.length)
          cell = m.back;
      out.push_back(FillOp(x + width, y, measure_->TextWidth(t.substr(j, 2)),
                           style.lineHeight - style.vSpace, cell));
      std::string sub;
      if ((entry.substitute >> 8) & 0xFF) sub.push_back(static_cast<char>(entry.substitute >> 8));
      sub.push_back(static_cast<char>(entry.substitute & 0xFF));
      TPaintOp op = TextOp(x + width, y, sub, base);
      op.fontName = entry.fontName;
      out.push_back(std::move(op));
    }
    ++j;
  }
}

}  // namespace corvel
