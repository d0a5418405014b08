// Windows that only count the calls the dispatcher makes: for the benchmark and the fuzz target,
// which need every interface of the receive path but no recording.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DispatchTargets.h"
#include "core/ViewThread.h"
#include "log/Log.h"

namespace corvel::test {

struct TQuietWindows : ITerminalViews,
                       ICorvelWndTargets,
                       IInputForm,
                       IDataSets,
                       IUserList,
                       IMainForm,
                       IPageList,
                       IRePageManager,
                       ITerminalForm,
                       IPageQueue,
                       IAutoPilotMatcher,
                       IConferenceSelect,
                       IChargeTable,
                       ILinkSender,
                       ILogState {
  TInputState* input = nullptr;
  const TMainState* main = nullptr;
  std::string own = "AAA00001", empty, scramble;
  std::vector<std::string> ownIDs;  // the user's other IDs
  bool retrievePageAnswer = true;
  bool autoPilot = false;
  bool selectionExists = false;
  size_t calls = 0;
  void TerminalViewerAddLines(const std::vector<std::string>& l) override { calls += l.size(); }
  void LogViewerAddLines(const std::vector<std::string>&) override {}
  void MonitorViewerAddLines(const std::vector<std::string>& l) override { calls += l.size(); }
  void EtcViewerAddLines(const std::vector<std::string>& l, const std::vector<int>&) override {
    calls += l.size();
  }
  void RestoreRequested() override {}
  void UserListRefreshRequested() override {}
  void EnterChatRequested() override {}
  void ChannelSelectRequested() override {}
  void SetHandleToF(const std::string&, const std::string&, bool) override { ++calls; }
  void RetrieveHandle(const std::string&, const std::string&, const std::string&) override {}
  bool RetrievePage(int, const std::string&, const std::string&, const std::string&) override {
    return retrievePageAnswer;
  }
  void PopSFunction(const std::string&, bool, bool) override {}
  void SwitchCBMode() override {}
  void SetRisekiMode(bool) override {}
  void EnteredCB() override {}
  void ExitCB() override {}
  void AddDeferredCommand(const std::string&) override {}
  const std::string& ScrambleStatus() const override { return scramble; }
  void SetScrambleStatus(const std::string& t) override { scramble = t; }
  void ShowChannel() override {}
  void RebuildTalkFormat() override {}
  void ShowAutoOff() override {}
  std::string ExpandHeader(const std::string& t, bool) override { return t; }
  const std::string& CurrentID() const override { return own; }
  bool HoldsID(const std::string& id) const override {
    for (const std::string& o : ownIDs)
      if (o == id) return true;
    return false;
  }
  void SelectID(const std::string& id) override { own = id; }
  int ChargeType() const override { return 0; }
  const std::string& PHeader() const override { return empty; }
  const std::string& PFooter() const override { return empty; }
  const std::string& HHeader() const override { return empty; }
  const std::string& HFooter() const override { return empty; }
  void AddCommonList(const std::string&) override {}
  void AddUSTList(const std::string&) override {}
  void DrawLine(const std::string&, const std::string&, bool, const std::string&,
                const std::string&, const std::string&, const std::string&) override {
    ++calls;
  }
  void ClearUser(const std::string&) override {}
  void DrawLine(const std::string&, const std::string&, const std::string&,
                const std::string&) override {}
  void PostPendingPage(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
  void SetOwnHandle(const std::string&) override {}
  void Add(const std::string&, const std::string&, const std::string&,
           const std::string&) override {}
  void OnWhoAnswer(const std::string&, const std::string&) override {}
  bool Enabled() const override { return autoPilot; }
  void ProcessLine(std::string_view) override {}
  bool Exists() const override { return selectionExists; }
  void AddRow(const std::string&) override {}
  void SetMonthMinutes(std::int32_t) override {}
  void SetMonthCharge(std::int32_t) override {}
  void SetAdditionalCharge(std::int32_t) override {}
  void Initialize(int) override {}
  void SendLine(const std::string&) override { ++calls; }
  int CurrentChannel() const override { return input->CurrentChannel; }
  int ChatMode() const override { return main ? main->ChatMode : 0; }
};

}  // namespace corvel::test
