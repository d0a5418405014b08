// The small bindings between the windows: each interface that one window declares for another is
// implemented here over the real class. A binding whose window does not exist yet (during
// creation, or after destruction) does nothing and answers with the window's defaults.
#pragma once

#include <string>

#include "app/INavigationLists.h"
#include "app/PageNotice.h"
#include "core/DispatchTargets.h"
#include "data/PickEngine.h"
#include "input/InputForm.h"
#include "input/InputTargets.h"
#include "input/PageSendPath.h"
#include "log/Log.h"
#include "pages/IPageInput.h"
#include "pages/PageForm.h"
#include "views/MainForm.h"
#include "views/TerminalForm.h"
#include "views/TerminalLinks.h"
#include "views/UserForm.h"
#include "views/UserFormLinks.h"

namespace corvel {

// The five permanent windows, as they come into being.
struct TAppWindows {
  TInputForm* input = nullptr;
  TMainForm* main = nullptr;
  TUserForm* users = nullptr;
  TPageForm* pages = nullptr;
  TTerminalForm* terminal = nullptr;
};

// The terminal window as the input window uses it.
class TInputTerminalBinding : public IInputTerminal {
 public:
  explicit TInputTerminalBinding(const TAppWindows& w) : w_(w) {}
  void TerminalViewerAddLine(const std::string& text) override;
  void MonitorViewerAddLine(const std::string& text) override;
  void EtcViewerAddLine(const std::string& text, int kind) override;
  void ShowMonitorPanes(bool show) override;
  bool MonitorPanesShown() const override;
  void SetOwnHandle(const std::string& handle) override;
  void SetChatLayout(bool inChat) override;
  void ChatBegun() override;
  void RememberTopLines() override;
  int ViewLineCount(TChatView view) const override;
  std::string ViewLine(TChatView view, int index) const override;
  bool LogViewOpen() const override;
  bool ScrollView(TChatView view, TScroll how) override;

 private:
  const TAppWindows& w_;
  std::array<int, 5> topLines_{};
};

// The main window as the input window uses it.
class TInputMainBinding : public IInputMainWindow {
 public:
  explicit TInputMainBinding(const TAppWindows& w) : w_(w) {}
  bool TerminalFormVisible() const override;
  void SetAutoScrollMonitor(bool checked, bool enabled) override;
  void SetAutoScrollEtc(bool checked) override;
  bool IDMode() const override;
  void SetIDMode(bool on) override;
  void SetUserCheckEnabled(bool enabled) override;
  void ClearChannelData(int channel) override;
  void ClearPickLists() override;
  void AddPickStack(const std::string& id) override;
  void SelectPickUser(const std::string& id) override;
  void ApplyChatMode(int mode, bool usePageforRT) override;
  bool ListWindowActive() const override { return false; }
  void OpenLogViewer() override;
  std::string ViewName(TChatView view) const override;
  void MinimizeApplication() override {}
  void CompleteSetup() override;
  void ShowConnectResult(bool connected) override;
  void ProgramClosing() override;
  std::vector<TMirrorItem> SecondLevelMenuItems() const override;

 private:
  const TAppWindows& w_;
};

// The user list as the input window uses it.
class TInputUserListBinding : public IInputUserList {
 public:
  explicit TInputUserListBinding(const TAppWindows& w) : w_(w) {}
  int ShowingChannel() const override { return w_.users ? w_.users->ShownView() : 0; }
  void ChangeChannelView(int channel) override {
    if (w_.users) w_.users->ChangeChannelView(channel);
  }
  void ClearUserListOne(int channel) override {
    if (w_.users) w_.users->ClearUserListOne(channel);
  }
  void ClearUSTList() override {
    if (w_.users) w_.users->ClearUSTList();
  }
  void ClearUserList() override {
    if (w_.users) w_.users->ClearUserList();
  }
  void ClearChListClick() override {
    if (w_.users) w_.users->ClearUserList();
  }
  void AddCommonList(const std::string& id) override {
    if (w_.users) w_.users->AddCommonList(id);
  }
  void StartUserCheck(const std::string& group) override {
    if (w_.users && !group.empty()) w_.users->CheckGroup(group[0]);
  }

 private:
  const TAppWindows& w_;
};

// The page list as the input window uses it.
class TInputPageListBinding : public IInputPageList {
 public:
  explicit TInputPageListBinding(const TAppWindows& w) : w_(w) {}
  void MarkPair(const std::string& job, const std::string& id) override {
    if (w_.pages) w_.pages->MarkPair(job, id);
  }
  std::string LastReceivedJob() const override { return w_.pages ? w_.pages->LastReceivedJob() : ""; }
  std::string LastReceivedID() const override { return w_.pages ? w_.pages->LastReceivedID() : ""; }

 private:
  const TAppWindows& w_;
};

// The input window's send path as the page queue uses it.
class TPageSendBinding : public IPageSendPath {
 public:
  explicit TPageSendBinding(const TAppWindows& w) : w_(w) {}
  void AddHistory(const std::string& text) override {
    if (w_.input) w_.input->AddHistory(text);
  }
  void SendLine(const std::string& text) override {
    if (w_.input) w_.input->SendLine(text);
  }
  int CurrentChannel() const override { return w_.input ? w_.input->CurrentChannel() : 0; }
  void SetWhoReplyWindow(int lines) override {
    if (w_.input) w_.input->SetWhoReplyWindow(lines);
  }
  void EtcViewerAddLine(const std::string& text, int kind) override {
    if (w_.input) w_.input->EtcViewerAddLine(text, kind);
  }

 private:
  const TAppWindows& w_;
};

// The input window as the terminal window uses it.
class TTerminalInputBinding : public ITerminalInput {
 public:
  explicit TTerminalInputBinding(const TAppWindows& w) : w_(w) {}
  std::string AutoAccentText() const override { return w_.input ? w_.input->OwnHandle() : ""; }
  void ShowProfile(const std::string& id) override {
    if (w_.input) w_.input->Command_PR(id);
  }
  void EndMonitor() override {
    if (w_.input) w_.input->Command_UNM();
  }
  // The input window comes forward with its box focused.
  void BringToFront() override {
    if (w_.input) w_.input->FocusInputBox();
  }

 private:
  const TAppWindows& w_;
};

// The main window as the terminal window uses it.
class TTerminalMainBinding : public ITerminalMainWindow {
 public:
  explicit TTerminalMainBinding(const TAppWindows& w) : w_(w) {}
  bool TerminalFormVisible() const override;
  bool AutoScrollMonitor() const override { return Checked("AutoScrollMonitor", true); }
  bool AutoScrollEtc() const override { return Checked("AutoScrollEtc", true); }
  void SetMotionEnable(bool checked) override { Check("MotionEnable", checked); }
  void SetOpenLogViewer(bool checked) override { Check("OpenLogViewer", checked); }
  void TerminalFormClosed() override;
  bool PassLockedMove(int dx, int dy) override;
  void EditData(const std::string& id) override;

 private:
  bool Checked(const char* item, bool fallback) const;
  void Check(const char* item, bool checked);
  const TAppWindows& w_;
};

// The input window as the user list uses it.
class TUserInputBinding : public IUserFormInput {
 public:
  explicit TUserInputBinding(const TAppWindows& w) : w_(w) {}
  void RequestUsers(int code) override;
  void TuneChannel(int channel) override {
    if (w_.input) w_.input->Command_C(channel);
  }
  void MonitorChannel(int channel) override {
    if (w_.input) w_.input->Command_Mon(channel);
  }
  void EndMonitor() override {
    if (w_.input) w_.input->Command_UNM();
  }
  void EnterScramble(const std::string& code) override {
    if (w_.input) w_.input->Command_SC(code);
  }
  void LeaveScramble() override {
    if (w_.input) w_.input->Command_UNS();
  }
  void RequestRoomList() override {
    if (w_.input) w_.input->Command_LIST();
  }
  void SendCommand(const std::string& line) override {
    if (w_.input) w_.input->AddHistory(line);
  }
  void SelectID(const std::string& id) override;
  void FocusInput() override {
    if (w_.input) w_.input->FocusInputBox();
  }

 private:
  const TAppWindows& w_;
};

// The input window as the pick lists' per-user actions use it.
class TPickInputBinding : public IPickListInput {
 public:
  explicit TPickInputBinding(const TAppWindows& w) : w_(w) {}
  bool SendAllowed() const override;
  void PreparePage(const std::string& command, const std::string& target, const std::string& id,
                   const std::string& handle) override;
  void AddHistory(const std::string& text) override {
    if (w_.input) w_.input->AddHistory(text);
  }
  void Command_PR(const std::string& id) override {
    if (w_.input) w_.input->Command_PR(id);
  }
  void TalkCommand() override {
    if (w_.input) w_.input->TalkCommand();
  }
  void FootHandle(const std::string& id, const std::string& handle) override;
  bool RetrievePage(int mode, const std::string& id, const std::string& job,
                    const std::string& handle) override {
    return w_.input && w_.input->RetrievePage(mode, id, job, handle);
  }
  void SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) override {
    if (w_.input) w_.input->SetHandleToF(handle, id, fromChat);
  }
  void RemoteOff(const std::string& job, const std::string& id) override {
    if (w_.input) w_.input->RemoteOff(job, id);
  }
  // The line is gone: a chat that was on is left, the connection time and charge stop.
  void StopTimedBehaviour() override {
    if (w_.input) w_.input->ConnectionLost();
  }

 private:
  const TAppWindows& w_;
};

// The terminal window's auxiliary view as the main window's notices reach it.
class TMainNoticeBinding : public IMainNotices {
 public:
  explicit TMainNoticeBinding(const TAppWindows& w) : w_(w) {}
  void ShowNotice(const std::string& text) override {
    if (w_.terminal) w_.terminal->EtcViewerAddLine(text, 4);
  }

 private:
  const TAppWindows& w_;
};

// The input window as the reply and multi-address windows use it.
class TPageInputBinding : public IPageInput {
 public:
  TPageInputBinding(const TAppWindows& w, TForumData& forums) : w_(w), forums_(forums) {}
  void TouchActivity() override { if (w_.input) w_.input->KeyPressed(); }
  void ShowReplyTarget(const std::string& text, int width) override;
  std::string PageHeader(bool pageMode) override;
  std::string PageFooter(bool pageMode) override;
  int ChatMode() const override { return w_.main ? w_.main->ChatMode() : 0; }
  bool UsePageforRT() const override;
  void FocusInputBox() override {
    if (w_.input) w_.input->FocusInputBox();
  }
  bool ViewPriority() const override { return w_.main && w_.main->Settings().ViewPrior; }

 private:
  const TAppWindows& w_;
  TForumData& forums_;
};

// The user list and the pick lists as the navigation resets them.
class TNavigationListsBinding : public INavigationLists {
 public:
  explicit TNavigationListsBinding(const TAppWindows& w) : w_(w) {}
  void ClearUserList() override {
    if (w_.users) w_.users->ClearUserList();
  }
  void ClearPickLists() override {
    if (w_.main) w_.main->InitializeViewer();
  }
  void ShowUserListChannel(int channel) override {
    if (w_.users) w_.users->ChangeChannelView(channel);
  }

 private:
  const TAppWindows& w_;
};

// The receive side's view of the log's state.
class TLogStateBinding : public ILogState {
 public:
  explicit TLogStateBinding(const TAppWindows& w) : w_(w) {}
  int CurrentChannel() const override { return w_.input ? w_.input->CurrentChannel() : 0; }
  int ChatMode() const override { return w_.main ? w_.main->ChatMode() : 0; }

 private:
  const TAppWindows& w_;
};

// The input window's away and pop-up modes, as the page notice reads them.
class TPageNoticeBinding : public IPageNoticeSettings {
 public:
  explicit TPageNoticeBinding(const TAppWindows& w) : w_(w) {}
  bool AwayMode() const override { return w_.input && w_.input->State().AwayMode; }
  bool PopupMode() const override { return w_.input && w_.input->PopupMode(); }

 private:
  const TAppWindows& w_;
};

}  // namespace corvel
