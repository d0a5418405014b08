// The terminal window's add-line entries: visibility, line colours, sounds, the notice of talk
// shown, and the recovery when a view fails while lines are added.
#include "log/Trace.h"
#include "views/FoldText.h"
#include "views/TerminalForm.h"
#include "views/TerminalTexts.h"

namespace corvel {
namespace {

constexpr char kClass[] = "TTerminalForm";

}  // namespace

void TTerminalForm::Tell(TTerminalView view, const std::string& line, int kind) {
  if (OnLineAdded) OnLineAdded(view, line, kind);
}

bool TTerminalForm::Shown() const {
  return l_.main.TerminalFormVisible();
}

void TTerminalForm::TerminalViewerAddLine(const std::string& line) {
  TTraceScope scope('T', kClass, "TerminalViewerAddLine");
  SoundCheck(line, 1);
  if (!Shown()) return;
  Tell(TTerminalView::Main, line);
  Tell(TTerminalView::Log, line);
  Guarded(TTerminalView::Main, [&] {
    TerminalViewer().SetLineColor(noticeColors_[0]);
    TerminalViewer().AddLine(line);
  });
  Guarded(TTerminalView::Log, [&] {
    LogViewer().SetLineColor(noticeColors_[1]);
    LogViewer().AddLine(line);
  });
}

void TTerminalForm::MonitorViewerAddLine(const std::string& line) {
  TTraceScope scope('T', kClass, "MonitorViewerAddLine");
  SoundCheck(line, 2);
  if (!Shown() || !monitorVisible_) return;
  Tell(TTerminalView::Monitor, line);
  MonitorViewer().SetAutoScroll(l_.main.AutoScrollMonitor());
  Guarded(TTerminalView::Monitor, [&] {
    MonitorViewer().SetLineColor(noticeColors_[2]);
    MonitorViewer().AddLine(line);
  });
}

void TTerminalForm::EtcViewerAddLine(const std::string& line, int kind) {
  TTraceScope scope('T', kClass, "EtcViewerAddLine");
  SoundCheck(line, 4);
  if (!Shown()) return;
  Tell(TTerminalView::Etc, line, kind);
  EtcViewer().SetAutoScroll(l_.main.AutoScrollEtc());
  Guarded(TTerminalView::Etc, [&] {
    EtcViewer().SetLineColor(KindColor(kind));
    EtcViewer().AddLine(line);
  });
}

void TTerminalForm::TerminalViewerAddLines(const std::vector<std::string>& lines) {
  TTraceScope scope('T', kClass, "TerminalViewerAddLines");
  for (const std::string& line : lines) SoundCheck(line, 1);
  if (!Shown()) return;
  for (const std::string& line : lines) Tell(TTerminalView::Main, line);
  Guarded(TTerminalView::Main, [&] { TerminalViewer().AddLines(lines); });
  AfterMainBatch();
}

void TTerminalForm::LogViewerAddLines(const std::vector<std::string>& lines) {
  TTraceScope scope('T', kClass, "LogViewerAddLines");
  if (!Shown()) return;
  for (const std::string& line : lines) Tell(TTerminalView::Log, line);
  Guarded(TTerminalView::Log, [&] { LogViewer().AddLines(lines); });
}

void TTerminalForm::MonitorViewerAddLines(const std::vector<std::string>& lines) {
  TTraceScope scope('T', kClass, "MonitorViewerAddLines");
  for (const std::string& line : lines) SoundCheck(line, 2);
  if (!Shown() || !monitorVisible_) return;
  for (const std::string& line : lines) Tell(TTerminalView::Monitor, line);
  MonitorViewer().SetAutoScroll(l_.main.AutoScrollMonitor());
  Guarded(TTerminalView::Monitor, [&] { MonitorViewer().AddLines(lines); });
}

void TTerminalForm::EtcViewerAddLines(const std::vector<std::string>& lines,
                                      const std::vector<int>& kinds) {
  TTraceScope scope('T', kClass, "EtcViewerAddLines");
  for (const std::string& line : lines) SoundCheck(line, 4);
  if (!Shown()) return;
  std::vector<TColor> colors;
  colors.reserve(lines.size());
  // A line without a kind is host text (kind 0).
  for (size_t i = 0; i < lines.size(); ++i)
    colors.push_back(KindColor(i < kinds.size() ? kinds[i] : 0));
  for (size_t i = 0; i < lines.size(); ++i)
    Tell(TTerminalView::Etc, lines[i], i < kinds.size() ? kinds[i] : 0);
  EtcViewer().SetAutoScroll(l_.main.AutoScrollEtc());
  Guarded(TTerminalView::Etc, [&] { EtcViewer().AddColoredLines(lines, colors); });
}

void TTerminalForm::AfterMainBatch() {
  const std::uint32_t now = l_.loop.TickCount();
  if (now - noticeTick_ > kNoticeInterval && noticeFlag_)
    EtcViewerAddLine(std::string(terminal_texts::kTalkShown), 4);
  noticeTick_ = now;
}

void TTerminalForm::Guarded(TTerminalView v, const std::function<void()>& add) {
  using namespace terminal_texts;
  try {
    add();
    return;
  } catch (const std::exception& e) {
    Tracer().TraceMessage('T', std::string("view failed: ") + e.what());
  } catch (...) {
    Tracer().TraceMessage('T', "view failed");
  }
  static constexpr std::string_view kErrors[4] = {kMainError, kLogError, kMonitorError, kEtcError};
  static constexpr std::string_view kCleared[4] = {kMainCleared, kLogCleared, kMonitorCleared,
                                                   kEtcCleared};
  const int i = static_cast<int>(v);
  std::string text(kErrors[i]);
  text += '\r';
  text += kCleared[i];
  l_.ui.MessageBox(text, std::string(kAppCaption), TMsgButtons::Ok, TMsgIcon::Error);
  // One more try on the cleared view; a second failure loses only these lines.
  try {
    View(v).Clear();
    if (Shown()) add();
  } catch (const std::exception& e) {
    Tracer().TraceMessage('T', std::string("view failed again: ") + e.what());
  } catch (...) {
    Tracer().TraceMessage('T', "view failed again");
  }
}

void TTerminalForm::SoundCheck(const std::string& line, int bit) {
  if (sounds_.empty()) return;
  const std::string folded = FoldText(line);
  for (const TSoundEntry& e : sounds_) {
    if (e.folded.empty() || (e.mask & bit) == 0) continue;
    if (folded.find(e.folded) == std::string::npos) continue;
    PlaySound(e);
    return;
  }
}

void TTerminalForm::PlaySound(const TSoundEntry& entry) {
  if (beepUsed_)
    l_.ui.Beep();
  else if (FileExists(entry.file))
    l_.ui.PlaySoundFile(entry.file);
}

}  // namespace corvel
