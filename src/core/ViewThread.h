// The receive pipeline: splits over-long received lines, runs the dispatcher on each line and
// hands its output lines to the terminal window's views in one batch per line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Analysis.h"

namespace corvel {

class TEventLoop;
class VIEWER;

// The terminal window's four batch entries.
class ITerminalViews {
 public:
  virtual ~ITerminalViews() = default;
  virtual void TerminalViewerAddLines(const std::vector<std::string>& lines) = 0;
  virtual void LogViewerAddLines(const std::vector<std::string>& lines) = 0;
  virtual void MonitorViewerAddLines(const std::vector<std::string>& lines) = 0;
  virtual void EtcViewerAddLines(const std::vector<std::string>& lines,
                                 const std::vector<int>& kinds) = 0;
};

// Interprets VIEWER.Line and fills the output lists (the line dispatcher).
class ILineDispatcher {
 public:
  virtual ~ILineDispatcher() = default;
  virtual void Dispatch(VIEWER& viewer) = 0;
};

// What the four posted requests do; run from the loop after the current line.
class ICorvelWndTargets {
 public:
  virtual ~ICorvelWndTargets() = default;
  virtual void RestoreRequested() = 0;          // WM_USER+50
  virtual void UserListRefreshRequested() = 0;  // WM_USER+51
  virtual void EnterChatRequested() = 0;        // WM_USER+52
  virtual void ChannelSelectRequested() = 0;    // WM_USER+53
};

// WM_USER (0x400) + 50 ... + 53.
constexpr unsigned kWmRestore = 0x400 + 50;
constexpr unsigned kWmUserListRefresh = 0x400 + 51;
constexpr unsigned kWmEnterChat = 0x400 + 52;
constexpr unsigned kWmChannelSelect = 0x400 + 53;

// The hidden message window: posted messages reach their targets from the event loop, in the
// order posted. A message still queued when the window is destroyed is dropped.
class TCorvelWndProc {
 public:
  TCorvelWndProc(TEventLoop& loop, ICorvelWndTargets& targets);
  ~TCorvelWndProc();
  TCorvelWndProc(const TCorvelWndProc&) = delete;
  TCorvelWndProc& operator=(const TCorvelWndProc&) = delete;

  void PostMessage(unsigned message, long wparam = 0, long lparam = 0);
  // Handles one message; false for a message it does not know (default handling).
  bool WndProc(unsigned message, long wparam, long lparam);

 private:
  TEventLoop& loop_;
  ICorvelWndTargets& targets_;
  std::shared_ptr<bool> alive_;
};

class VIEWER {
 public:
  // The output lists of the line being processed.
  std::vector<std::string> MainLines;
  std::vector<std::string> MonitorLines;
  std::vector<std::string> EtcLines;
  std::vector<int> EtcKinds;  // display kind of each EtcLines entry, at the same index
  TCorvelWndProc* NotifyWindow = nullptr;
  TAnalysis* Analysis = nullptr;  // the classifier, during Process only
  std::string Line;               // the line being processed; the dispatcher may rewrite it
  int EtcKind = 0;                // display kind stored with the next auxiliary line

  // `currentChannel` answers the input window's current channel number.
  VIEWER(ITerminalViews& views, std::function<int()> currentChannel);

  void SetDispatcher(ILineDispatcher* dispatcher) { dispatcher_ = dispatcher; }

  // The engine link's OnReceive handler: one received line.
  void Process(std::string_view linedata);
  void ProcessOneLine();

  void AddMain() { MainLines.push_back(Line); }
  void AddMonitor() { MonitorLines.push_back(Line); }
  void AddEtc() {
    EtcLines.push_back(Line);
    EtcKinds.push_back(EtcKind);
  }

  void PostRestore();
  void PostUserListRefresh();
  void PostEnterChat();
  void PostChannelSelect();

  int CurrentChannel() const { return currentChannel_ ? currentChannel_() : 0; }

 private:
  void Post(unsigned message);
  ITerminalViews& views_;
  std::function<int()> currentChannel_;
  ILineDispatcher* dispatcher_ = nullptr;
};

}  // namespace corvel
