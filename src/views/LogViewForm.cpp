#include "views/LogViewForm.h"

#include <algorithm>
#include <sstream>

#include "data/LogSearch.h"
#include "log/Trace.h"
#include "platform/FileRead.h"
#include "platform/UiServices.h"

namespace corvel {
namespace {
constexpr const char* kCaption = "\xdb\xb8\xde\x82\xcc\x95\x5c\x8e\xa6";  // "ﾛｸﾞの表示"
// "ﾛｸﾞﾌｧｲﾙを開けません。"
constexpr const char* kCannotOpen =
    "\xdb\xb8\xde\xcc\xa7\xb2\xd9\x82\xf0\x8a\x4a\x82\xaf\x82\xdc\x82\xb9\x82\xf1\x81\x42";

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

TLogViewForm::TLogViewForm(TEventLoop& loop, TUiServices& ui, const ITextMeasure& measure,
                           TPaintGuard& guard)
    : ui_(ui), guard_(guard), view_(loop, ui, measure, guard) {
  // Lines stay whole, as the log holds them: line numbers are the file's.
  view_.SetIgnoreMotion(true);
  view_.SetScrollBar(TScrollBarKind::Both);
  view_.SetAutoScroll(false);
  view_.OnResize = [this] { KeepMarkedInView(); };
}

std::string TLogViewForm::Caption() const {
  return path_.empty() ? std::string(kCaption) : kCaption + std::string(" - ") + FileName(path_);
}

bool TLogViewForm::Open(const std::string& path, int line) {
  TTraceScope trace('C', "TLogViewForm", "Open");
  Tracer().TraceValue('C', path + ":" + std::to_string(line));
  const TFileRead read = ReadRegularFile(path, TLogSearch::kMaxFileBytes);
  if (!read.ok()) {
    Tracer().TraceMessage(
        'C', "log unreadable: " + path + ": " + read.Reason(TLogSearch::kMaxFileBytes));
    ui_.MessageBox(kCannotOpen + std::string("\r") + FileName(path), kCaption, TMsgButtons::Ok,
                   TMsgIcon::Error);
    return false;
  }
  // The lines as the search counts them (at LF, a CR before it dropped); a stray CR inside a
  // line would start another line in the view.
  std::string text;
  text.reserve(read.bytes.size());
  for (std::string piece : SplitTextLines(read.bytes)) {
    std::replace(piece.begin(), piece.end(), '\r', ' ');
    text.append(piece).push_back('\n');
  }
  std::istringstream in(text);
  view_.LoadFromStream(in);
  path_ = path;
  marked_ = std::clamp(line, 0, view_.LineCount());
  if (marked_ > 0) {
    std::string shown;
    view_.GetLine(marked_ - 1, shown);
    view_.SetSelStart({1, marked_ - 1});
    view_.SetSelEnd({static_cast<int>(shown.size()) + 1, marked_ - 1});
    view_.SetTopLine(marked_ - 1 - view_.VisibleLines() / 3);
    placing_ = true;  // placed again once the window has its size
  }
  visible_ = true;
  OnChange();
  view_.RedrawBuffer();
  return true;
}

void TLogViewForm::Close() {
  placing_ = false;
  if (!visible_) return;
  visible_ = false;
  OnChange();
}

// The marked line stays in view when the window's size changes; the first size after opening
// puts it a third of the way down.
void TLogViewForm::KeepMarkedInView() {
  if (marked_ <= 0) return;
  const int index = marked_ - 1;
  const bool shown =
      index >= view_.TopLine() && index < view_.TopLine() + std::max(1, view_.VisibleLines());
  if (shown && !(placing_ && view_.VisibleLines() > 0)) return;
  placing_ = false;
  view_.SetTopLine(index - view_.VisibleLines() / 3);
}

}  // namespace corvel
