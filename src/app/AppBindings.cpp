#include "app/AppBindings.h"

namespace corvel {
namespace {

TTerminalView ViewOf(TChatView v) {
  switch (v) {
    case cvEtc: return TTerminalView::Etc;
    case cvMain: return TTerminalView::Main;
    case cvLog: return TTerminalView::Log;
    case cvMonitor: return TTerminalView::Monitor;
  }
  return TTerminalView::Main;
}

}  // namespace

// ---- The terminal window for the input window

void TInputTerminalBinding::TerminalViewerAddLine(const std::string& text) {
  if (w_.terminal) w_.terminal->TerminalViewerAddLine(text);
}
void TInputTerminalBinding::MonitorViewerAddLine(const std::string& text) {
  if (w_.terminal) w_.terminal->MonitorViewerAddLine(text);
}
void TInputTerminalBinding::EtcViewerAddLine(const std::string& text, int kind) {
  if (w_.terminal) w_.terminal->EtcViewerAddLine(text, kind);
}
void TInputTerminalBinding::ShowMonitorPanes(bool show) {
  if (!w_.terminal) return;
  w_.terminal->SetMonitorVisible(show);
  // Shown, the monitor pane takes at most half of the panel it shares with the main view.
  const int half = w_.terminal->UpperPanelHeight() / 2;
  if (show && w_.terminal->MonitorHeight() > half) w_.terminal->SetMonitorHeight(half);
}
bool TInputTerminalBinding::MonitorPanesShown() const {
  return w_.terminal && w_.terminal->MonitorVisible();
}
void TInputTerminalBinding::SetOwnHandle(const std::string& handle) {
  if (w_.terminal) w_.terminal->SetOwnHandle(handle);
}
void TInputTerminalBinding::SetChatLayout(bool inChat) {
  if (w_.terminal) w_.terminal->ShowUpperPanel(inChat);
}
void TInputTerminalBinding::ChatBegun() {
  if (w_.terminal) w_.terminal->SetNoticeFlag(true);
}
void TInputTerminalBinding::RememberTopLines() {
  if (!w_.terminal) return;
  for (TChatView v : {cvEtc, cvMain, cvLog, cvMonitor})
    topLines_[v] = w_.terminal->View(ViewOf(v)).TopLine();
}
int TInputTerminalBinding::ViewLineCount(TChatView view) const {
  return w_.terminal ? w_.terminal->View(ViewOf(view)).LineCount() : 0;
}
std::string TInputTerminalBinding::ViewLine(TChatView view, int index) const {
  std::string text;
  if (w_.terminal) w_.terminal->View(ViewOf(view)).GetLine(index, text);
  return text;
}
bool TInputTerminalBinding::LogViewOpen() const {
  return w_.terminal && w_.terminal->LogHeight() > TTerminalForm::kLogCollapsed;
}
bool TInputTerminalBinding::ScrollView(TChatView view, TScroll how) {
  if (!w_.terminal) return true;
  TCorvelView& v = w_.terminal->View(ViewOf(view));
  switch (how) {
    case PageUp: v.PageUp(); break;
    case PageDown: v.PageDown(); break;
    case Home: v.ScrollToTop(); break;
    case End: v.ScrollToEnd(); break;
  }
  return v.BottomLine() >= v.LineCount() - 1;
}

// ---- The main window for the input window

bool TInputMainBinding::TerminalFormVisible() const {
  return !w_.main || w_.main->Settings().TerminalFormVisible;
}
void TInputMainBinding::SetAutoScrollMonitor(bool checked, bool enabled) {
  if (!w_.main) return;
  w_.main->Menu().SetCheckedByName("AutoScrollMonitor", checked);
  w_.main->Menu().SetEnabledByName("AutoScrollMonitor", enabled);
}
void TInputMainBinding::SetAutoScrollEtc(bool checked) {
  if (w_.main) w_.main->Menu().SetCheckedByName("AutoScrollEtc", checked);
}
bool TInputMainBinding::IDMode() const { return w_.main && w_.main->Settings().IDMode; }
void TInputMainBinding::SetIDMode(bool on) {
  if (!w_.main) return;
  w_.main->Settings().IDMode = on;
  w_.main->Menu().SetCheckedByName("IDMode", on);
}
void TInputMainBinding::SetUserCheckEnabled(bool enabled) {
  if (w_.main) w_.main->Menu().SetEnabledByName("UserCheck", enabled);
}
void TInputMainBinding::ClearChannelData(int channel) {
  if (w_.main) w_.main->ClearChannelUser(channel);
}
void TInputMainBinding::ClearPickLists() {
  if (w_.main) w_.main->InitializeViewer();
}
void TInputMainBinding::AddPickStack(const std::string& id) {
  if (w_.main) w_.main->SelectUser(id);
}
void TInputMainBinding::SelectPickUser(const std::string& id) {
  if (w_.main) w_.main->SelectUser(id);
}
void TInputMainBinding::ApplyChatMode(int mode, bool usePageforRT) {
  if (w_.main) w_.main->SetChatMode(mode);
  if (w_.users) w_.users->SetChatMode(mode);
}
void TInputMainBinding::OpenLogViewer() {
  if (!w_.terminal) return;
  if (w_.terminal->LogHeight() <= TTerminalForm::kLogCollapsed)
    w_.terminal->SetLogHeight(w_.terminal->UpperPanelHeight() / 2);
  else
    w_.terminal->CloseLog();
}
std::string TInputMainBinding::ViewName(TChatView view) const {
  return std::string(TTerminalForm::Hint(ViewOf(view)));
}
void TInputMainBinding::CompleteSetup() {
  if (w_.main) w_.main->InitializeViewer();
}
void TInputMainBinding::ShowConnectResult(bool connected) {
  if (w_.main && connected) w_.main->EngineConnect();
}
void TInputMainBinding::ProgramClosing() {}
std::vector<TMirrorItem> TInputMainBinding::SecondLevelMenuItems() const {
  std::vector<TMirrorItem> items;
  if (!w_.main) return items;
  TMainMenu& menu = w_.main->Menu();
  for (const TMenuItem& item : menu.Items()) {
    const TMenuItem* parent = item.parent.empty() ? nullptr : menu.Find(item.parent);
    // The pick lists' pop-up is no menu of the bar: its plain-letter keys stay the lists'.
    if (!parent || !parent->parent.empty() || parent->name == "PickPopup" || item.submenu)
      continue;
    items.push_back({item.caption, item.shortCut, item.Usable(), item.tag,
                     [this, name = item.name] {
                       if (w_.main) w_.main->MenuClick(name);
                     }});
  }
  return items;
}

// ---- The main window for the terminal window

bool TTerminalMainBinding::TerminalFormVisible() const {
  return !w_.main || w_.main->Settings().TerminalFormVisible;
}
bool TTerminalMainBinding::Checked(const char* item, bool fallback) const {
  const TMenuItem* found = w_.main ? w_.main->Menu().Find(item) : nullptr;
  return found ? found->checked : fallback;
}
void TTerminalMainBinding::Check(const char* item, bool checked) {
  if (w_.main) w_.main->Menu().SetCheckedByName(item, checked);
}
void TTerminalMainBinding::TerminalFormClosed() {
  if (!w_.main) return;
  w_.main->Settings().TerminalFormVisible = false;
  TMainMenu& menu = w_.main->Menu();
  menu.SetCheckedByName("TerminalFormVisible", false);
  for (const char* item : {"OpenLogViewer", "AutoScrollMonitor", "AutoScrollEtc"})
    menu.SetEnabledByName(item, false);
  w_.main->OnShowWindow("TerminalFormVisible", false);
}
bool TTerminalMainBinding::PassLockedMove(int dx, int dy) {
  if (!w_.main || !w_.main->WindowLocked()) return false;
  w_.main->MoveOthers(TLockedWindow::Terminal, dx, dy);
  return true;
}
void TTerminalMainBinding::EditData(const std::string& id) {
  if (w_.main) w_.main->PerformUserAction(uaEditData, "", id, "", "");
}

// ---- The input window for the user list

void TUserInputBinding::RequestUsers(int code) {
  if (w_.input) w_.input->Command_U(code, true);
}
void TUserInputBinding::SelectID(const std::string& id) {
  if (w_.main) w_.main->SelectUser(id);
}

// ---- The input window for the per-user actions

bool TPickInputBinding::SendAllowed() const {
  if (!w_.input) return false;
  return w_.input->ChatMode() != 0 || w_.input->CurrentChannel() > 0;
}
// The page is prepared as if its command and target had been typed alone, which puts the
// command, the target and the page header into the input box.
void TPickInputBinding::PreparePage(const std::string& command, const std::string& target,
                                    const std::string& id, const std::string& handle) {
  if (!w_.input) return;
  const bool byJob = command.rfind("/p", 0) == 0;
  w_.input->CommandAnalize(command + target, true);
  w_.input->RetrievePage(1, id, byJob ? target : "", handle);
  w_.input->Box().CaretToEnd();
  w_.input->FocusInputBox();
}
void TPickInputBinding::FootHandle(const std::string& id, const std::string& handle) {
  if (w_.input) w_.input->Keys().FootHandle(id, handle);
}

// ---- The input window for the page windows

void TPageInputBinding::ShowReplyTarget(const std::string& text, int width) {
  if (w_.input) w_.input->ShowReplyTarget(text, width);
}
std::string TPageInputBinding::PageHeader(bool pageMode) {
  return w_.input ? w_.input->ExpandHeader(forums_.dataSets.PHeader(), pageMode) : "";
}
std::string TPageInputBinding::PageFooter(bool pageMode) {
  return w_.input ? w_.input->ExpandHeader(forums_.dataSets.PFooter(), pageMode) : "";
}
bool TPageInputBinding::UsePageforRT() const {
  return w_.input && w_.input->Settings().keys.usePageforRT;
}

}  // namespace corvel
