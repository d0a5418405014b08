// The main window among the other windows: the engine notices, the window lock and the rules
// for hiding and closing.
#include <algorithm>

#include "data/GroupForm.h"
#include "data/SearchForm.h"
#include "log/Trace.h"
#include "views/MainForm.h"
#include "views/MainFormMenuTexts.h"
#include "views/MainFormTexts.h"

namespace corvel {
namespace {
constexpr char kCategory = 'M';
}

void TMainForm::Notice(const char* text) {
  Tracer().TraceMessage(kCategory, text);
  if (windows_.notices) windows_.notices->ShowNotice(text);
}

void TMainForm::EngineConnect() {
  if (connected_) return;
  Notice(maintext::kEngineConnected);
  connected_ = true;
  menu_.SetEnabledByName("ConnectMenu", false);
}

void TMainForm::EngineDisconnect() {
  if (!connected_) return;
  Notice(maintext::kEngineLost);
  connected_ = false;
  menu_.SetEnabledByName("ConnectMenu", true);
  if (windows_.input) windows_.input->StopTimedBehaviour();
}

void TMainForm::LineClose() {
  if (!connected_) return;
  Notice(maintext::kLineDropped);
  if (windows_.input) windows_.input->StopTimedBehaviour();
}

void TMainForm::AddSpace() {
  Notice(maintext::kSpaceAdded);
}

// The main window's own place, for the lock: its bounds in the settings.
class TMainForm::TSelfWindow : public ILockedWindow {
 public:
  explicit TSelfWindow(TMainForm& form) : form_(form) {}
  int Left() const override { return form_.s_.Left; }
  int Top() const override { return form_.s_.Top; }
  int Width() const override { return form_.s_.Width; }
  int Height() const override { return form_.s_.Height; }
  void MoveTo(int left, int top) override {
    form_.s_.Left = left;
    form_.s_.Top = top;
    form_.OnMove(left, top);
  }

 private:
  TMainForm& form_;
};

void TMainForm::SetLockedWindow(TLockedWindow which, ILockedWindow* window) {
  lock_.SetWindow(which, window);
}

void TMainForm::SetLockWindow(bool on) {
  s_.LockWindow = on;
  menu_.SetCheckedByName("LockWindow", on);
  lock_.SetLocked(on);
}

void TMainForm::WindowMoved(TLockedWindow which, int left, int top) {
  if (which == TLockedWindow::Main) {
    s_.Left = left;
    s_.Top = top;
  }
  lock_.Moved(which, left, top);
}

void TMainForm::MoveOthers(TLockedWindow which, int dx, int dy) {
  lock_.MoveOthers(which, dx, dy);
}

namespace {
// The group letter of a group item ("GroupVisible" + letter, "ChangeGroup" + letter), or 0.
char LetterOf(const std::string& name, std::string_view prefix) {
  bool letter = name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 &&
                name.back() >= 'A' && name.back() <= 'Z';
  return letter ? name.back() : '\0';
}
}  // namespace

bool TMainForm::HandlesItself(const std::string& name) const {
  const TMenuItem* item = menu_.Find(name);
  if (!item) return false;
  static const std::string_view own[] = {"ForCB",    "ForRT",     "ForCR",
                                         "EditData", "EditGroup", "ListData"};
  return menu_.Inside(name, "PickPopup") || item->parent == "Show1" ||
         LetterOf(name, "GroupVisible") || LetterOf(name, "ChangeGroup") ||
         std::find(std::begin(own), std::end(own), name) != std::end(own);
}

void TMainForm::MenuClick(const std::string& name) {
  const TMenuItem* item = menu_.Find(name);
  if (!item || !item->Usable() || item->submenu) return;  // a submenu opens
  TTraceScope trace(kCategory, "TMainForm", "MenuClick");
  Tracer().TraceValue(kCategory, name);
  if (item->tag && menu_.Inside(name, "PickPopup")) {
    PopupAction(active_, item->tag);
  } else if (char g = LetterOf(name, "GroupVisible")) {
    SetGroupVisible(g, !GroupVisible(g));
  } else if (char c = LetterOf(name, "ChangeGroup")) {
    ChangeGroupViewer(active_, c);
  } else if (menu_.Inside(name, "PickPopup")) {
    return;
  } else if (item->parent == "Show1") {
    ToggleWindow(name);
  } else if (name == "ForCB" || name == "ForRT" || name == "ForCR") {
    SetChatMode(name == "ForCB" ? 0 : name == "ForRT" ? 1 : 2);
    if (OnChatModeChanged) OnChatModeChanged(state_.ChatMode);
  } else if (name == "EditData") {
    TListGrid& grid = Viewer(active_);
    int row = grid.ItemIndex();
    EditData(grid.Cell(row, ccID), grid.Cell(row, ccHandle));
  } else if (name == "EditGroup") {
    if (!windows_.modal) return;
    TGroupForm groups(ids_.GroupMgr(), ui_);
    if (windows_.modal->ShowModal(groups) == TModalResult::Ok) {
      MakeGroupMenu();
      InvalidateAll();
    }
  } else if (name == "ListData") {
    if (!windows_.result) return;
    TSearchForm search(ids_, ui_, [this]() -> TResultForm& { return *windows_.result; });
    search.SearchText = " ";
    search.SearchClick();
  } else {
    if (name == "IDMode" || name == "MotionEnable") menu_.SetCheckedByName(name, !item->checked);
    if (name == "IDMode") s_.IDMode = menu_.Find(name)->checked;
    if (OnMenu) OnMenu(name);
  }
}

bool TMainForm::ShortCut(const std::string& text) {
  const TMenuItem* item = menu_.ItemOfShortCut(text);
  if (!item) return false;
  MenuClick(item->name);
  return true;
}

bool TMainForm::CloseQuery() {
  TTraceScope trace(kCategory, "TMainForm", "CloseQuery");
  if (!s_.UserFormVisible) {
    ui_.MessageBox(maintext::kBothHidden, maintext::kCaption, TMsgButtons::Ok, TMsgIcon::Warning);
    return false;
  }
  s_.MainFormVisible = false;
  menu_.SetCheckedByName("MainFormVisible", false);
  StandInUserList();
  OnShowWindow("MainFormVisible", false);
  return true;
}

// The user list stands in for the hidden main window and carries its menu.
void TMainForm::StandInUserList() {
  menu_.SetCaptionByName("UserFormVisible", menutext::mUserList);
  if (windows_.userList) windows_.userList->MakeMainWindow();
}

void TMainForm::MakeMainWindow() {
  if (s_.MainFormVisible) return;
  s_.MainFormVisible = true;
  menu_.SetCheckedByName("MainFormVisible", true);
  menu_.SetCaptionByName("UserFormVisible", menutext::mUserForm);
  if (windows_.userList) windows_.userList->ReturnMainWindow();
  OnShowWindow("MainFormVisible", true);
}

void TMainForm::Resized(int width, int height) {
  s_.Width = width;
  s_.Height = height;
}

void TMainForm::SetEngineName(const std::string& name) {
  if (name == engineName_) return;
  engineName_ = name;
  OnCaptionChanged();
  if (!s_.MainFormVisible) StandInUserList();  // the title it shows changed
}

void TMainForm::UserFormHidden() {
  SetUserFormVisible(false);
}

void TMainForm::SetUserFormVisible(bool checked) {
  if (checked == s_.UserFormVisible) return;
  s_.UserFormVisible = checked;
  menu_.SetCheckedByName("UserFormVisible", checked);
  OnShowWindow("UserFormVisible", checked);
}

// The user list window's place, for the lock: its bounds.
class TMainForm::TUserListPlace : public ILockedWindow {
 public:
  explicit TUserListPlace(IUserForm& form) : form_(form) {}
  int Left() const override { return form_.Bounds().Left; }
  int Top() const override { return form_.Bounds().Top; }
  int Width() const override { return form_.Bounds().Width; }
  int Height() const override { return form_.Bounds().Height; }
  void MoveTo(int left, int top) override {
    TFormBounds b = form_.Bounds();
    b.Left = left;
    b.Top = top;
    form_.SetBounds(b);
  }

 private:
  IUserForm& form_;
};

void TMainForm::SetWindows(const TMainFormWindows& windows) {
  windows_ = windows;
  userPlace_.reset();
  if (windows_.userList) userPlace_ = std::make_unique<TUserListPlace>(*windows_.userList);
  SetLockedWindow(TLockedWindow::UserList, userPlace_.get());
  // The data windows' items work only with a host for modal windows and a result window.
  for (const char* name : {"EditData", "EditGroup", "EditData1"})
    menu_.SetAvailableByName(name, windows_.modal != nullptr);
  menu_.SetAvailableByName("ListData", windows_.result != nullptr);
  if (IUserForm* users = windows_.userList) {
    // One of the two windows is always shown; with the main window hidden the user list
    // stands in for it.
    if (!s_.MainFormVisible && !s_.UserFormVisible) SetUserFormVisible(true);
    users->SetVisible(s_.UserFormVisible);
    if (!s_.MainFormVisible) StandInUserList();
  }
  if (TResultForm* result = windows_.result) {
    result->OnGroupChanged = [this](const std::string& id) { UpdateByChangeGroup(id); };
    result->OnUserAction = [this](int tag, const std::string& id, const std::string& handle) {
      int row = all_.FindRow(ccID, id);
      PerformUserAction(tag, all_.Cell(row, ccJob), id, handle, all_.Cell(row, ccHandle2));
    };
  }
}

bool TMainForm::PassLockedMove(int dx, int dy) {
  return lock_.PassMove(TLockedWindow::UserList, dx, dy);
}

bool TMainForm::ToggleWindow(const std::string& itemName) {
  const TMenuItem* item = menu_.Find(itemName);
  if (!item || item->parent != "Show1") return false;
  bool show = !item->checked;
  if (itemName == "MainFormVisible") {
    if (!show) return CloseQuery();
    MakeMainWindow();
    return true;
  } else if (itemName == "UserFormVisible" && !show && !s_.MainFormVisible) {
    ui_.MessageBox(maintext::kBothHidden, maintext::kCaption, TMsgButtons::Ok, TMsgIcon::Warning);
    return false;
  } else {
    menu_.SetCheckedByName(itemName, show);
  }
  struct {
    const char* name;
    bool* flag;
  } flags[] = {{"UserFormVisible", &s_.UserFormVisible},
               {"PageFormVisible", &s_.PageFormVisible},
               {"TerminalFormVisible", &s_.TerminalFormVisible},
               {"AllViewerVisible", &s_.AllViewerVisible},
               {"IDPickViewerVisible", &s_.IDPickViewerVisible},
               {"IDListCheck", &s_.IDList},
               {"ViewPriority", &s_.ViewPrior}};
  for (auto& f : flags)
    if (itemName == f.name) *f.flag = show;
  if (itemName == "LockWindow") SetLockWindow(show);
  if (itemName == "UserFormVisible" && windows_.userList) windows_.userList->SetVisible(show);
  if (itemName == "TerminalFormVisible" && show)
    for (const char* name : {"OpenLogViewer", "AutoScrollMonitor", "AutoScrollEtc"})
      menu_.SetEnabledByName(name, true);
  OnShowWindow(itemName, show);
  return true;
}

}  // namespace corvel

namespace corvel {

// The Show menu items and the lock as the terminal window uses them.
class TMainForm::TTerminalSide : public ITerminalMainWindow {
 public:
  explicit TTerminalSide(TMainForm& form) : form_(form) {}
  bool TerminalFormVisible() const override { return Checked("TerminalFormVisible"); }
  bool AutoScrollMonitor() const override { return Checked("AutoScrollMonitor"); }
  bool AutoScrollEtc() const override { return Checked("AutoScrollEtc"); }
  void SetMotionEnable(bool checked) override {
    form_.menu_.SetCheckedByName("MotionEnable", checked);
  }
  void SetOpenLogViewer(bool checked) override {
    form_.menu_.SetCheckedByName("OpenLogViewer", checked);
  }
  void TerminalFormClosed() override {
    form_.s_.TerminalFormVisible = false;
    form_.menu_.SetCheckedByName("TerminalFormVisible", false);
    for (const char* name : {"OpenLogViewer", "AutoScrollMonitor", "AutoScrollEtc"})
      form_.menu_.SetEnabledByName(name, false);
    form_.OnShowWindow("TerminalFormVisible", false);
  }
  bool PassLockedMove(int dx, int dy) override {
    return form_.lock_.PassMove(TLockedWindow::Terminal, dx, dy);
  }
  void EditData(const std::string& id) override { form_.EditData(id); }

 private:
  bool Checked(const char* name) const {
    const TMenuItem* item = form_.menu_.Find(name);
    return item && item->checked;
  }
  TMainForm& form_;
};

void TMainForm::CreateSides() {
  terminalSide_ = std::make_unique<TTerminalSide>(*this);
  self_ = std::make_unique<TSelfWindow>(*this);
  lock_.SetWindow(TLockedWindow::Main, self_.get());
  lock_.SetLocked(s_.LockWindow);
}

void TMainForm::RefreshMenu(const std::string& menu) {
  const std::string root = menu_.RootOf(menu);
  if (root == "File1") {
    menu_.SetEnabledByName("ConnectMenu", !connected_);
  } else if (root == "Show1") {
    const std::pair<const char*, bool> shown[] = {
        {"MainFormVisible", s_.MainFormVisible},
        {"UserFormVisible", s_.UserFormVisible},
        {"PageFormVisible", s_.PageFormVisible},
        {"TerminalFormVisible", s_.TerminalFormVisible},
        {"AllViewerVisible", s_.AllViewerVisible},
        {"IDPickViewerVisible", s_.IDPickViewerVisible},
        {"IDListCheck", s_.IDList},
        {"ViewPriority", s_.ViewPrior},
        {"LockWindow", lock_.Locked()},
    };
    for (const auto& [name, checked] : shown) menu_.SetCheckedByName(name, checked);
    menu_.SetCaptionByName("UserFormVisible",
                           s_.MainFormVisible ? menutext::mUserForm : menutext::mUserList);
  } else if (root == "Etc1") {
    menu_.SetCheckedByName("ForCB", state_.ChatMode == 0);
    menu_.SetCheckedByName("ForRT", state_.ChatMode == 1);
    menu_.SetCheckedByName("ForCR", state_.ChatMode == 2);
    menu_.SetCheckedByName("IDMode", s_.IDMode);
    menu_.SetCheckedByName("AutoReplyPage", state_.AutoReplyPage);
  } else if (root == "PickPopup") {
    MakeMainGroupItems();
    PreparePopup(active_, popupCtrl_);
  }
}

}  // namespace corvel
