#include "Transcript.h"

#include <sstream>

#include "Sjis.h"

namespace corvel::test {

namespace {
std::string B(bool b) {
  return b ? "1" : "0";
}
}  // namespace

bool TMemoryIds::FindData(std::string_view id) {
  auto it = records.find(std::string(id));
  cur_ = it == records.end() ? nullptr : &it->second;
  return cur_ != nullptr;
}

void TMemoryIds::AddData(std::string_view id, std::string_view handle, std::string_view group) {
  TRecord r;
  r.handle = handle;
  r.group = group;
  records[std::string(id)] = r;
  cur_ = nullptr;
  if (journal)
    journal->push_back("ids.AddData(" + Utf(id) + "," + Utf(handle) + "," + Utf(group) + ")");
}

void TMemoryIds::UpdateDate(std::string_view id) {
  if (journal) journal->push_back("ids.UpdateDate(" + Utf(id) + ")");
}

void TMemoryIds::AddProfileData(std::string_view id, std::vector<std::string>& lines) {
  if (journal)
    journal->push_back("ids.AddProfileData(" + Utf(id) + "," + std::to_string(lines.size()) + ")");
  if (auto it = records.find(std::string(id)); it != records.end()) it->second.profile = true;
}

void TRecordingWindows::Rec(const std::string& entry) {
  t_.Record(entry);
}

void TRecordingWindows::TerminalViewerAddLines(const std::vector<std::string>& lines) {
  lastMain_ = lines;
  for (auto& l : lines) Rec("main: " + Utf(l));
}
void TRecordingWindows::LogViewerAddLines(const std::vector<std::string>& lines) {
  if (lines != lastMain_) Rec("logview differs from main");
}
void TRecordingWindows::MonitorViewerAddLines(const std::vector<std::string>& lines) {
  for (auto& l : lines) Rec("monitor: " + Utf(l));
}
void TRecordingWindows::EtcViewerAddLines(const std::vector<std::string>& lines,
                                          const std::vector<int>& kinds) {
  for (size_t i = 0; i < lines.size(); ++i)
    Rec("etc" + (i < kinds.size() ? std::to_string(kinds[i]) : std::string("?")) + ": " +
        Utf(lines[i]));
}
void TRecordingWindows::RestoreRequested() {
  Rec("post.Restore");
}
void TRecordingWindows::UserListRefreshRequested() {
  Rec("post.UserListRefresh");
}
void TRecordingWindows::EnterChatRequested() {
  Rec("post.EnterChat");
}
void TRecordingWindows::ChannelSelectRequested() {
  Rec("post.ChannelSelect");
}
void TRecordingWindows::SetHandleToF(const std::string& handle, const std::string& id,
                                     bool fromChat) {
  Rec("input.SetHandleToF(" + Utf(handle) + "," + id + "," + B(fromChat) + ")");
}
void TRecordingWindows::RetrieveHandle(const std::string& channel, const std::string& handle,
                                       const std::string& id) {
  Rec("input.RetrieveHandle(" + channel + "," + Utf(handle) + "," + id + ")");
}
bool TRecordingWindows::RetrievePage(int mode, const std::string& id, const std::string& job,
                                     const std::string& handle) {
  Rec("input.RetrievePage(" + std::to_string(mode) + "," + id + "," + job + "," + Utf(handle) +
      ")");
  return retrievePageAnswer;
}
void TRecordingWindows::PopSFunction(const std::string& id, bool pages, bool handles) {
  Rec("input.PopSFunction(" + id + "," + B(pages) + "," + B(handles) + ")");
}
void TRecordingWindows::SwitchCBMode() {
  Rec("input.SwitchCBMode");
}
void TRecordingWindows::SetRisekiMode(bool on) {
  Rec("input.SetRisekiMode(" + B(on) + ")");
  t_.input.AwayMode = on;
}
void TRecordingWindows::EnteredCB() {
  Rec("input.EnteredCB");
}
void TRecordingWindows::ExitCB() {
  Rec("input.ExitCB");
  t_.input.CurrentChannel = 0;
  t_.input.MonitorChannel = 0;
}
void TRecordingWindows::AddDeferredCommand(const std::string& command) {
  Rec("input.Deferred(" + Utf(command) + ")");
}
void TRecordingWindows::SetScrambleStatus(const std::string& text) {
  scramble = text;
  Rec("input.Scramble(" + Utf(text) + ")");
}
void TRecordingWindows::ShowChannel() {
  Rec("input.ShowChannel");
}
void TRecordingWindows::RebuildTalkFormat() {
  Rec("input.RebuildTalkFormat");
}
void TRecordingWindows::ShowAutoOff() {
  Rec("input.ShowAutoOff");
}
bool TRecordingWindows::HoldsID(const std::string& id) const {
  for (auto& own : ownIDs)
    if (own == id) return true;
  return false;
}
void TRecordingWindows::SelectID(const std::string& id) {
  ownID = id;
  Rec("datasets.SelectID(" + id + ")");
}
void TRecordingWindows::AddCommonList(const std::string& id) {
  Rec("users.AddCommonList(" + id + ")");
}
void TRecordingWindows::AddUSTList(const std::string& row) {
  Rec("users.AddUSTList(" + Utf(row) + ")");
}
void TRecordingWindows::DrawLine(const std::string& id, const std::string& job, bool flagP,
                                 const std::string& channel, const std::string& group,
                                 const std::string& handle, const std::string& regHandle) {
  Rec("main.DrawLine(" + id + "," + job + "," + B(flagP) + "," + channel + "," + group + "," +
      Utf(handle) + "," + Utf(regHandle) + ")");
}
void TRecordingWindows::ClearUser(const std::string& id) {
  Rec("main.ClearUser(" + id + ")");
}
void TRecordingWindows::DrawLine(const std::string& job, const std::string& id,
                                 const std::string& message, const std::string& handle) {
  Rec("pages.DrawLine(" + job + "," + id + "," + Utf(message) + "," + Utf(handle) + ")");
}
void TRecordingWindows::PostPendingPage(const std::string& id, const std::string& job,
                                        const std::string& handle, const std::string& message) {
  Rec("repage.Post(" + id + "," + job + "," + Utf(handle) + "," + Utf(message) + ")");
}
void TRecordingWindows::SetOwnHandle(const std::string& handle) {
  Rec("terminal.SetOwnHandle(" + Utf(handle) + ")");
}
void TRecordingWindows::Add(const std::string& job, const std::string& id,
                            const std::string& message, const std::string& label) {
  Rec("queue.Add(" + job + "," + id + "," + Utf(message) + "," + Utf(label) + ")");
}
void TRecordingWindows::OnWhoAnswer(const std::string& job, const std::string& id) {
  Rec("queue.OnWhoAnswer(" + job + "," + id + ")");
}
void TRecordingWindows::ProcessLine(std::string_view line) {
  Rec("pilot.ProcessLine(" + Utf(line) + ")");
}
void TRecordingWindows::AddRow(const std::string& line) {
  Rec("select.AddRow(" + Utf(line) + ")");
}
void TRecordingWindows::SetMonthMinutes(std::int32_t v) {
  Rec("charge.MonthMinutes(" + std::to_string(v) + ")");
}
void TRecordingWindows::SetMonthCharge(std::int32_t v) {
  Rec("charge.MonthCharge(" + std::to_string(v) + ")");
}
void TRecordingWindows::SetAdditionalCharge(std::int32_t v) {
  Rec("charge.AdditionalCharge(" + std::to_string(v) + ")");
}
void TRecordingWindows::Initialize(int course) {
  Rec("charge.Initialize(" + std::to_string(course) + ")");
}
void TRecordingWindows::WriteLog(std::string_view line) {
  Rec("log.Main: " + Utf(line));
  realLog->WriteLog(line);
}
void TRecordingWindows::WriteUserLog(std::string_view line) {
  Rec("log.User: " + Utf(line));
  realLog->WriteUserLog(line);
}
void TRecordingWindows::WriteCommandLog(std::string_view line) {
  Rec("log.Command: " + Utf(line));
  realLog->WriteCommandLog(line);
}
void TRecordingWindows::WriteEtcLog(std::string_view line) {
  Rec("log.Etc: " + Utf(line));
  realLog->WriteEtcLog(line);
}
void TRecordingWindows::WritePageLog(std::string_view line) {
  Rec("log.Page: " + Utf(line));
  realLog->WritePageLog(line);
}
void TRecordingWindows::SendLine(const std::string& text) {
  Rec("send: " + Utf(text));
}

TLogSettings TTranscript::DefaultLog() {
  TLogSettings s;
  s.Active = true;
  s.user = s.command = s.etc = s.page = true;
  return s;
}

TTranscript::TTranscript(TLogSettings logSettings, IIdDatabase* idStore) {
  windows.pHeader = Sj("(%p:%h)");
  windows.hHeader = Sj("＞");
  windows.hFooter = Sj("さん");
  ids.journal = &entries_;
  ui.SetObserver([this](const TUiRecord& r) { Record("box: " + Utf(r.text)); });
  if (logSettings.folder.empty()) logSettings.folder = dir.Path();
  log_ = std::make_unique<TLog>(logSettings, dir.Path(), loop, ui, *this);
  windows.realLog = log_.get();
  viewer_ = std::make_unique<VIEWER>(windows, [this] { return input.CurrentChannel; });
  wndProc_ = std::make_unique<TCorvelWndProc>(loop, windows);
  viewer_->NotifyWindow = wndProc_.get();
  TDispatchLinks links{input,
                       mainState,
                       windows,
                       windows,
                       idStore ? *idStore : ids,
                       windows,
                       windows,
                       windows,
                       windows,
                       windows,
                       windows,
                       windows,
                       windows,
                       windows,
                       windows,
                       windows,
                       ui,
                       loop,
                       [this](int n) {
                         if (randomAnswers.empty()) return 0;
                         int r = randomAnswers.front();
                         randomAnswers.erase(randomAnswers.begin());
                         return r % n;
                       },
                       "CVL00001"};
  dispatcher_ = std::make_unique<TCorvelProc>(std::move(links));
  viewer_->SetDispatcher(dispatcher_.get());
}

TTranscript::~TTranscript() = default;

void TTranscript::Recv(std::string_view utf8) {
  RecvBytes(Sj(utf8));
}

void TTranscript::RecvBytes(std::string_view bytes) {
  viewer_->Process(bytes);
  loop.ProcessPending();
}

std::string TTranscript::Dump() const {
  std::ostringstream out;
  out << "recording (" << entries_.size() << " entries, checked up to " << mark_ << "):\n";
  for (size_t i = 0; i < entries_.size(); ++i)
    out << (i < mark_ ? "    " : "  > ") << entries_[i] << "\n";
  return out.str();
}

::testing::AssertionResult TTranscript::Is(const std::vector<std::string>& expected) {
  std::vector<std::string> got = Since();
  if (got == expected) {
    Mark();
    return ::testing::AssertionSuccess();
  }
  std::ostringstream out;
  out << "expected exactly:\n";
  for (auto& e : expected) out << "  " << e << "\n";
  out << Dump();
  Mark();
  return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult TTranscript::Has(const std::vector<std::string>& expected) {
  std::vector<std::string> got = Since();
  size_t next = 0;
  for (const auto& g : got)
    if (next < expected.size() && g == expected[next]) ++next;
  if (next == expected.size()) {
    Mark();
    return ::testing::AssertionSuccess();
  }
  std::ostringstream out;
  out << "missing, in this order, from: " << expected[next] << "\n" << Dump();
  Mark();
  return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult TTranscript::HasNo(std::string_view prefix) {
  for (const auto& g : Since())
    if (g.compare(0, prefix.size(), prefix) == 0)
      return ::testing::AssertionFailure() << "unexpected " << g << "\n" << Dump();
  return ::testing::AssertionSuccess();
}

std::string TTranscript::LogFile() const {
  log_->Flush();
  return Utf(ReadFile(log_->Path()));
}

}  // namespace corvel::test
