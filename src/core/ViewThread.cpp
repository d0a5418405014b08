#include "core/ViewThread.h"

#include "log/Trace.h"
#include "platform/EventLoop.h"

namespace corvel {

TCorvelWndProc::TCorvelWndProc(TEventLoop& loop, ICorvelWndTargets& targets)
    : loop_(loop), targets_(targets), alive_(std::make_shared<bool>(true)) {}

TCorvelWndProc::~TCorvelWndProc() { *alive_ = false; }

void TCorvelWndProc::PostMessage(unsigned message, long wparam, long lparam) {
  std::weak_ptr<bool> alive = alive_;
  loop_.Post([this, alive, message, wparam, lparam] {
    if (auto a = alive.lock(); a && *a) WndProc(message, wparam, lparam);
  });
}

bool TCorvelWndProc::WndProc(unsigned message, long, long) {
  switch (message) {
    case kWmRestore: targets_.RestoreRequested(); return true;
    case kWmUserListRefresh: targets_.UserListRefreshRequested(); return true;
    case kWmEnterChat: targets_.EnterChatRequested(); return true;
    case kWmChannelSelect: targets_.ChannelSelectRequested(); return true;
    default: return false;
  }
}

VIEWER::VIEWER(ITerminalViews& views, std::function<int()> currentChannel)
    : views_(views), currentChannel_(std::move(currentChannel)) {}

void VIEWER::Process(std::string_view linedata) {
  TAnalysis analysis;
  Analysis = &analysis;
  struct Reset {
    TAnalysis*& a;
    ~Reset() { a = nullptr; }
  } reset{Analysis};
  Line.assign(linedata);
  std::string next;
  while (!Line.empty()) {
    next.clear();
    // A line over 85 bytes is two glued lines when its part from column 81 is a host line.
    if (Line.size() > 85) {
      std::string_view tail = std::string_view(Line).substr(80);
      if (analysis.SetString(tail, CurrentChannel()) != lkNone) {
        next.assign(tail);
        Line.resize(80);
      }
    }
    ProcessOneLine();
    Line.swap(next);
  }
}

void VIEWER::ProcessOneLine() {
  EtcLines.clear();
  EtcKinds.clear();
  MonitorLines.clear();
  MainLines.clear();
  if (dispatcher_) dispatcher_->Dispatch(*this);
  if (!MainLines.empty()) {
    views_.TerminalViewerAddLines(MainLines);
    views_.LogViewerAddLines(MainLines);
  }
  if (!MonitorLines.empty()) views_.MonitorViewerAddLines(MonitorLines);
  if (!EtcLines.empty()) views_.EtcViewerAddLines(EtcLines, EtcKinds);
}

void VIEWER::Post(unsigned message) {
  if (NotifyWindow) NotifyWindow->PostMessage(message, 0, 0);
}

void VIEWER::PostRestore() { Post(kWmRestore); }
void VIEWER::PostUserListRefresh() { Post(kWmUserListRefresh); }
void VIEWER::PostEnterChat() { Post(kWmEnterChat); }
void VIEWER::PostChannelSelect() { Post(kWmChannelSelect); }

}  // namespace corvel
