// The windows around the input window as one recorder: every call is an entry of one journal,
// in order; the answers they give are plain fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/DispatchTargets.h"
#include "input/InputTargets.h"
#include "log/Log.h"
#include "settings/ForumStore.h"

namespace corvel::test {

// Every call into the windows around the input window, as "name argument" entries in order.
class TRecordingInputWindows : public IInputTerminal,
                               public IInputMainWindow,
                               public IInputUserList,
                               public IInputPageList,
                               public IInputEngine,
                               public IInputNavigation,
                               public IChatLog,
                               public IPageQueue {
 public:
  std::vector<std::string> calls;
  bool terminalVisible = true;
  bool monitorShown = false;
  bool idMode = false;
  bool listWindowActive = false;
  bool autoPilot = false;
  bool navigating = false;
  bool logOpen = true;
  bool scrollAtEnd = false;
  int showingChannel = 0;
  int engineIndex = 1;
  std::string lastJob, lastID;
  std::vector<std::string> viewLines[5];
  std::function<void(const std::string&)> receive;
  std::function<void()> onFirstRun;

  void Add(std::string entry) { calls.push_back(std::move(entry)); }
  // The entries that begin with `prefix`, the prefix removed.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
    return out;
  }
  std::vector<std::string> Sent() const { return Of("send "); }

  // IInputTerminal
  void TerminalViewerAddLine(const std::string& t) override { Add("main " + t); }
  void MonitorViewerAddLine(const std::string& t) override { Add("monitor " + t); }
  void EtcViewerAddLine(const std::string& t, int kind) override {
    Add("etc" + std::to_string(kind) + " " + t);
  }
  void ShowMonitorPanes(bool show) override {
    monitorShown = show;
    Add(show ? "panes shown" : "panes hidden");
  }
  bool MonitorPanesShown() const override { return monitorShown; }
  void SetOwnHandle(const std::string& h) override { Add("ownHandle " + h); }
  void SetChatLayout(bool inChat) override { Add(inChat ? "layout chat" : "layout out"); }
  void ChatBegun() override { Add("chatBegun"); }
  void RememberTopLines() override {}
  int ViewLineCount(TChatView v) const override { return static_cast<int>(viewLines[v].size()); }
  std::string ViewLine(TChatView v, int i) const override { return viewLines[v][i]; }
  bool LogViewOpen() const override { return logOpen; }
  bool ScrollView(TChatView v, TScroll how) override {
    Add("scroll " + std::to_string(v) + " " + std::to_string(how));
    return scrollAtEnd;
  }
  // IInputMainWindow
  bool TerminalFormVisible() const override { return terminalVisible; }
  void SetAutoScrollMonitor(bool checked, bool enabled) override {
    Add(std::string("autoScrollMonitor ") + (checked ? "1" : "0") + (enabled ? "1" : "0"));
  }
  void SetAutoScrollEtc(bool checked) override {
    Add(std::string("autoScrollEtc ") + (checked ? "1" : "0"));
  }
  bool IDMode() const override { return idMode; }
  void SetIDMode(bool on) override { idMode = on; }
  void SetUserCheckEnabled(bool e) override { Add(std::string("userCheck ") + (e ? "1" : "0")); }
  void ClearChannelData(int channel) override {
    Add("clearChannelData " + std::to_string(channel));
  }
  void ClearPickLists() override { Add("clearPickLists"); }
  void AddPickStack(const std::string& id) override { Add("pickStack " + id); }
  void SelectPickUser(const std::string& id) override { Add("selectPick " + id); }
  void ApplyChatMode(int mode, bool) override { Add("chatMode " + std::to_string(mode)); }
  bool ListWindowActive() const override { return listWindowActive; }
  void OpenLogViewer() override { Add("openLogViewer"); }
  std::string ViewName(TChatView v) const override { return "view" + std::to_string(v); }
  void MinimizeApplication() override { Add("minimize"); }
  void CompleteSetup() override { Add("completeSetup"); }
  void ShowConnectResult(bool c) override { Add(std::string("connected ") + (c ? "1" : "0")); }
  void ProgramClosing() override { Add("programClosing"); }
  std::vector<TMirrorItem> menu;
  std::vector<TMirrorItem> SecondLevelMenuItems() const override { return menu; }
  // IInputUserList
  int ShowingChannel() const override { return showingChannel; }
  void ChangeChannelView(int c) override { Add("changeChannelView " + std::to_string(c)); }
  void ClearUserListOne(int c) override { Add("clearUserListOne " + std::to_string(c)); }
  void ClearUSTList() override { Add("clearUSTList"); }
  void ClearUserList() override { Add("clearUserList"); }
  void ClearChListClick() override { Add("clearChList"); }
  void AddCommonList(const std::string& id) override { Add("commonList " + id); }
  void StartUserCheck(const std::string& g) override { Add("userCheckGroup " + g); }
  // IInputPageList
  void MarkPair(const std::string& job, const std::string& id) override {
    Add("markPair " + job + "|" + id);
  }
  std::string LastReceivedJob() const override { return lastJob; }
  std::string LastReceivedID() const override { return lastID; }
  // IInputEngine
  void SendLine(const std::string& t) override { Add("send " + t); }
  void ChangeFormStatus(bool v) override { Add(std::string("formStatus ") + (v ? "1" : "0")); }
  bool CoonnectEngine() override {
    Add("connect");
    return true;
  }
  void SetInterval(int ms) override { Add("interval " + std::to_string(ms)); }
  void SetTelnet(bool t) override { Add(std::string("telnet ") + (t ? "1" : "0")); }
  int EngineIndex() const override { return engineIndex; }
  void SetReceiveHandler(std::function<void(const std::string&)> h) override {
    receive = std::move(h);
    Add(receive ? "receive on" : "receive off");
  }
  // IInputNavigation
  bool AutoPilotRunning() const override { return autoPilot; }
  bool NavigationAtWork() const override { return navigating; }
  void ShowNavigation() override { Add("navigation"); }
  void ShowFirstRun() override {
    Add("firstRun");
    if (onFirstRun) onFirstRun();
  }
  // IChatLog
  void WriteLog(std::string_view) override {}
  void WriteUserLog(std::string_view) override {}
  void WriteCommandLog(std::string_view l) override { Add("commandLog " + std::string(l)); }
  void WriteEtcLog(std::string_view) override {}
  void WritePageLog(std::string_view l) override { Add("pageLog " + std::string(l)); }
  // IPageQueue
  void Add(const std::string& job, const std::string& id, const std::string& message,
           const std::string& label) override {
    Add("queue " + job + "|" + id + "|" + message);
  }
  void OnWhoAnswer(const std::string& job, const std::string& id) override {
    Add("whoAnswer " + job + "|" + id);
  }
};

// Seeds a hive as the first-run configuration leaves it: one forum with its own ID.
inline void SeedFirstRun(TRegSettings& reg, const std::string& folder) {
  reg.WriteRegString("Directory", "OnExecuting", folder);
  TForumData data;
  TForumStore store(reg);
  store.Load(data);
  data.forums.AddRow("CB");
  data.ids.AddRow("ABC12345", 0, 0);
  data.forums.SetID("ABC12345");
  store.Save(data);
}

}  // namespace corvel::test
