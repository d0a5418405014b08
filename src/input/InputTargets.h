// What the input window asks of the windows around it: the terminal window's views and panes,
// the main window's menu items and lists, the user list, the page list, the engine link and the
// navigation. The application binds the real windows; each is small enough for a test fake.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace corvel {

// The four chat views of the terminal window, in copy-mode order after the input history.
enum TChatView { cvEtc = 1, cvMain = 2, cvLog = 3, cvMonitor = 4 };

class IInputTerminal {
 public:
  virtual ~IInputTerminal() = default;
  virtual void TerminalViewerAddLine(const std::string& text) = 0;
  virtual void MonitorViewerAddLine(const std::string& text) = 0;
  // Kind 3 an echoed command, kind 4 a notice.
  virtual void EtcViewerAddLine(const std::string& text, int kind) = 0;
  // Shows or hides the monitor panes; shown, the monitor pane is at most half the main pane.
  virtual void ShowMonitorPanes(bool show) = 0;
  virtual bool MonitorPanesShown() const = 0;
  virtual void SetOwnHandle(const std::string& handle) = 0;
  // The in-chat layout (true) or the out-of-chat one.
  virtual void SetChatLayout(bool inChat) = 0;
  // The views are told that chat has begun.
  virtual void ChatBegun() = 0;
  // The top lines of the four views are remembered (a line is being entered).
  virtual void RememberTopLines() = 0;
  // The lines of one view, for copy mode.
  virtual int ViewLineCount(TChatView view) const = 0;
  virtual std::string ViewLine(TChatView view, int index) const = 0;
  virtual bool LogViewOpen() const = 0;
  // Scrolls a view by one page (or to its start or end); true when it then shows its last line.
  enum TScroll { PageUp, PageDown, Home, End };
  virtual bool ScrollView(TChatView view, TScroll how) = 0;
};

// One second-level item of the main window's menu, as the input window's hidden mirror menu
// copies it so that the main window's shortcuts work while the input window has the focus.
struct TMirrorItem {
  std::string caption;
  std::string shortcut;  // "Ctrl+L", empty for none
  bool enabled = true;
  int tag = 0;
  std::function<void()> action;
};

class IInputMainWindow {
 public:
  virtual ~IInputMainWindow() = default;
  virtual bool TerminalFormVisible() const = 0;
  virtual void SetAutoScrollMonitor(bool checked, bool enabled) = 0;
  virtual void SetAutoScrollEtc(bool checked) = 0;
  virtual bool IDMode() const = 0;
  virtual void SetIDMode(bool on) = 0;
  virtual void SetUserCheckEnabled(bool enabled) = 0;
  // The pick lists' rows of a channel.
  virtual void ClearChannelData(int channel) = 0;
  virtual void ClearPickLists() = 0;
  virtual void AddPickStack(const std::string& id) = 0;
  virtual void SelectPickUser(const std::string& id) = 0;
  // Ticks ForCB/ForRT/ForCR, converts the display settings, refreshes and shows or hides the
  // mode's menu items of the main window, user list and page list.
  virtual void ApplyChatMode(int mode, bool usePageforRT) = 0;
  // The active window is the user list or the main window.
  virtual bool ListWindowActive() const = 0;
  virtual void OpenLogViewer() = 0;
  // The name copy mode shows for a view.
  virtual std::string ViewName(TChatView view) const = 0;
  virtual void MinimizeApplication() = 0;
  virtual void CompleteSetup() = 0;
  virtual void ShowConnectResult(bool connected) = 0;
  virtual void ProgramClosing() = 0;
  virtual std::vector<TMirrorItem> SecondLevelMenuItems() const = 0;
};

class IInputUserList {
 public:
  virtual ~IInputUserList() = default;
  // The channel the list shows (channel codes).
  virtual int ShowingChannel() const = 0;
  virtual void ChangeChannelView(int channel) = 0;
  virtual void ClearUserListOne(int channel) = 0;
  virtual void ClearUSTList() = 0;
  virtual void ClearUserList() = 0;
  virtual void ClearChListClick() = 0;
  virtual void AddCommonList(const std::string& id) = 0;
  // The start-up users request by group letter.
  virtual void StartUserCheck(const std::string& group) = 0;
};

class IInputPageList {
 public:
  virtual ~IInputPageList() = default;
  // Marks the pair a page is being written to.
  virtual void MarkPair(const std::string& job, const std::string& id) = 0;
  // The job and ID of the last received page; empty when none.
  virtual std::string LastReceivedJob() const = 0;
  virtual std::string LastReceivedID() const = 0;
};

class IInputEngine {
 public:
  virtual ~IInputEngine() = default;
  virtual void SendLine(const std::string& text) = 0;
  virtual void ChangeFormStatus(bool visible) = 0;
  virtual bool CoonnectEngine() = 0;
  virtual void SetInterval(int ms) = 0;
  virtual void SetTelnet(bool telnet) = 0;
  virtual int EngineIndex() const = 0;  // 0 EmTerm95
  // Installs (or, with an empty handler, detaches) the receive handler.
  virtual void SetReceiveHandler(std::function<void(const std::string&)> handler) = 0;
};

class IInputNavigation {
 public:
  virtual ~IInputNavigation() = default;
  virtual bool AutoPilotRunning() const = 0;
  // The automatic navigation window is at work.
  virtual bool NavigationAtWork() const = 0;
  virtual void ShowNavigation() = 0;
  // The first-run configuration, modal.
  virtual void ShowFirstRun() = 0;
};

}  // namespace corvel
