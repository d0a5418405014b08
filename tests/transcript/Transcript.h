// The transcript harness: host lines go through the real receive pipeline and dispatcher, and
// everything that comes out (views, logs, sends, message boxes, ID-database writes, posted
// requests, calls into the other windows) is recorded as one readable list of entries in
// UTF-8. A failed check prints the whole recording.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "core/CorvelProc.h"
#include "log/Log.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel::test {

// An ID store held in memory, for the dispatcher's lookups and writes.
class TMemoryIds : public IIdDatabase {
 public:
  struct TRecord {
    std::string handle, alias, memo, group = "A";
    bool autoRegist = false, profile = false;
  };
  std::map<std::string, TRecord> records;
  std::vector<std::string>* journal = nullptr;

  void Put(const std::string& id, TRecord r) { records[id] = std::move(r); }
  void Put(const std::string& id, std::string handle, std::string group = "A") {
    TRecord r;
    r.handle = std::move(handle);
    r.group = std::move(group);
    records[id] = std::move(r);
  }
  bool FindData(std::string_view id) override;
  std::string GetHandle() const override { return cur_ ? cur_->handle : ""; }
  std::string GetAlias() const override { return cur_ ? cur_->alias : ""; }
  std::string GetMemo() const override { return cur_ ? cur_->memo : ""; }
  std::string GetGroup() const override { return cur_ ? cur_->group : "E"; }
  bool IsAutoRegist() const override { return cur_ && cur_->autoRegist; }
  bool HasProfile() const override { return cur_ && cur_->profile; }
  void AddData(std::string_view id, std::string_view handle, std::string_view group) override;
  void UpdateDate(std::string_view id) override;
  void AddProfileData(std::string_view id, std::vector<std::string>& lines) override;

 private:
  const TRecord* cur_ = nullptr;
};

class TTranscript;

// Every window the dispatcher talks to, recording each call.
class TRecordingWindows : public ITerminalViews,
                          public ICorvelWndTargets,
                          public IInputForm,
                          public IDataSets,
                          public IUserList,
                          public IMainForm,
                          public IPageList,
                          public IRePageManager,
                          public ITerminalForm,
                          public IPageQueue,
                          public IAutoPilotMatcher,
                          public IConferenceSelect,
                          public IChargeTable,
                          public IChatLog,
                          public ILinkSender {
 public:
  TRecordingWindows(TTranscript& t) : t_(t) {}

  // Answers of the fakes.
  bool retrievePageAnswer = true;
  bool autoPilotEnabled = false;
  bool selectionExists = false;
  std::string ownID;
  std::vector<std::string> ownIDs;
  int chargeType = 0;
  std::string pHeader, pFooter, hHeader, hFooter;
  std::string scramble;
  IChatLog* realLog = nullptr;

  void TerminalViewerAddLines(const std::vector<std::string>& lines) override;
  void LogViewerAddLines(const std::vector<std::string>& lines) override;
  void MonitorViewerAddLines(const std::vector<std::string>& lines) override;
  void EtcViewerAddLines(const std::vector<std::string>& lines,
                         const std::vector<int>& kinds) override;
  void RestoreRequested() override;
  void UserListRefreshRequested() override;
  void EnterChatRequested() override;
  void ChannelSelectRequested() override;
  void SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) override;
  void RetrieveHandle(const std::string& channel, const std::string& handle,
                      const std::string& id) override;
  bool RetrievePage(int mode, const std::string& id, const std::string& job,
                    const std::string& handle) override;
  void PopSFunction(const std::string& id, bool pages, bool handles) override;
  void SwitchCBMode() override;
  void SetRisekiMode(bool on) override;
  void EnteredCB() override;
  void ExitCB() override;
  void AddDeferredCommand(const std::string& command) override;
  const std::string& ScrambleStatus() const override { return scramble; }
  void SetScrambleStatus(const std::string& text) override;
  void ShowChannel() override;
  void RebuildTalkFormat() override;
  void ShowAutoOff() override;
  std::string ExpandHeader(const std::string& text, bool pageMode) override { return text; }
  const std::string& CurrentID() const override { return ownID; }
  bool HoldsID(const std::string& id) const override;
  void SelectID(const std::string& id) override;
  int ChargeType() const override { return chargeType; }
  const std::string& PHeader() const override { return pHeader; }
  const std::string& PFooter() const override { return pFooter; }
  const std::string& HHeader() const override { return hHeader; }
  const std::string& HFooter() const override { return hFooter; }
  void AddCommonList(const std::string& id) override;
  void AddUSTList(const std::string& row) override;
  void DrawLine(const std::string& id, const std::string& job, bool flagP,
                const std::string& channel, const std::string& group, const std::string& handle,
                const std::string& regHandle) override;
  void ClearUser(const std::string& id) override;
  void DrawLine(const std::string& job, const std::string& id, const std::string& message,
                const std::string& handle) override;
  void PostPendingPage(const std::string& id, const std::string& job, const std::string& handle,
                       const std::string& message) override;
  void SetOwnHandle(const std::string& handle) override;
  void Add(const std::string& job, const std::string& id, const std::string& message,
           const std::string& label) override;
  void OnWhoAnswer(const std::string& job, const std::string& id) override;
  bool Enabled() const override { return autoPilotEnabled; }
  void ProcessLine(std::string_view line) override;
  bool Exists() const override { return selectionExists; }
  void AddRow(const std::string& line) override;
  void SetMonthMinutes(std::int32_t minutes) override;
  void SetMonthCharge(std::int32_t yen) override;
  void SetAdditionalCharge(std::int32_t yen) override;
  void Initialize(int course) override;
  void WriteLog(std::string_view line) override;
  void WriteUserLog(std::string_view line) override;
  void WriteCommandLog(std::string_view line) override;
  void WriteEtcLog(std::string_view line) override;
  void WritePageLog(std::string_view line) override;
  void SendLine(const std::string& text) override;

 private:
  void Rec(const std::string& entry);
  TTranscript& t_;
  std::vector<std::string> lastMain_;
};

class TTranscript : public ILogState {
 public:
  // `logSettings` for the real daily log, in a fresh folder; `idStore`, when given, stands in
  // for the in-memory `ids` (its writes are then not recorded).
  explicit TTranscript(TLogSettings logSettings = DefaultLog(), IIdDatabase* idStore = nullptr);
  ~TTranscript() override;

  static TLogSettings DefaultLog();

  // One host line, written in UTF-8 (Recv) or as raw bytes (RecvBytes), then the posted
  // requests run.
  void Recv(std::string_view utf8);
  void RecvBytes(std::string_view bytes);

  // Every entry since the last check equals `expected`, in order.
  ::testing::AssertionResult Is(const std::vector<std::string>& expected);
  // The entries since the last check hold `expected` in this order (others may lie between).
  ::testing::AssertionResult Has(const std::vector<std::string>& expected);
  // No entry since the last check begins with `prefix`.
  ::testing::AssertionResult HasNo(std::string_view prefix);
  // Forgets the entries so far (they stay in the dump).
  void Mark() { mark_ = entries_.size(); }
  std::string Dump() const;
  std::vector<std::string> Since() const { return {entries_.begin() + mark_, entries_.end()}; }
  void Record(std::string entry) { entries_.push_back(std::move(entry)); }

  int CurrentChannel() const override { return input.CurrentChannel; }
  int ChatMode() const override { return mainState.ChatMode; }
  std::string LogFile() const;  // the daily log's contents, in UTF-8

  FakeEventLoop loop{{2026, 12, 24, 10, 0, 0, 0, 4}};
  TScriptedUiServices ui;
  TTempDir dir;
  TInputState input;
  TMainState mainState;
  TMemoryIds ids;
  TRecordingWindows windows{*this};
  std::vector<int> randomAnswers;  // consumed by the reply-index draws

 private:
  std::vector<std::string> entries_;
  size_t mark_ = 0;
  std::unique_ptr<TLog> log_;
  std::unique_ptr<VIEWER> viewer_;
  std::unique_ptr<TCorvelWndProc> wndProc_;
  std::unique_ptr<TCorvelProc> dispatcher_;

 public:
  TCorvelProc& Dispatcher() { return *dispatcher_; }
  VIEWER& Viewer() { return *viewer_; }
  TLog& Log() { return *log_; }
};

}  // namespace corvel::test
