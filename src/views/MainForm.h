// The main window "コルベル": the two lists of users seen in the host's user listings (every user
// known, and the picked users: those registered in a visible group), the group visibility, the
// per-user actions that the lists and the other windows hand over, the engine connection
// notices, the window lock, the closing rules, the menu and the window's settings.
#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DispatchTargets.h"
#include "data/EditForm.h"
#include "data/PickEngine.h"
#include "data/ResultForm.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "settings/GenRegist.h"
#include "views/FormBounds.h"
#include "views/ListGrid.h"
#include "views/MainFormLinks.h"
#include "views/MainFormLock.h"
#include "views/MainFormMenu.h"
#include "views/TerminalLinks.h"
#include "views/UserFormLinks.h"

namespace corvel {

// The windows the main window reaches; each may be absent (not created yet, or not bound).
struct TMainFormWindows {
  IUserForm* userList = nullptr;
  IPickListInput* input = nullptr;
  IMultiPageList* multiPage = nullptr;
  IMainNotices* notices = nullptr;
  IModalForms* modal = nullptr;
  TResultForm* result = nullptr;
};

// The window's settings, as the registry keeps them.
struct TMainFormSettings {
  TFontSpec MainFont, PickFont;
  int Engine = 0;
  bool HiLevelConfig = false;
  int Left = 534, Top = 32, Width = 266, Height = 257;
  std::array<bool, 26> GroupVisible;
  bool AllViewerVisible = true, IDPickViewerVisible = true;
  bool MainFormVisible = false, UserFormVisible = true, PageFormVisible = false,
       TerminalFormVisible = true;
  bool IDList = true, IDMode = true, ViewPrior = false;
  int AllViewerHeight = 100;
  std::array<int, 6> AWidths{25, 30, 50, 15, 50, 9999};
  std::array<int, 6> PWidths{25, 30, 50, 15, 50, 9999};
  int AColor = 0xFFFFFF, PColor = 0xFFFFFF;
  // Action numbers (0 edit, 1 page, 2 send, 3 multi-page, 4 profile, 5 talk, 6 handle call,
  // 7 who).
  int DoubleClick = 0, EnterEvent = 6, SpaceEvent = 1;
  int ASortColumn = 0, PSortColumn = 0, ASortDir = 1, PSortDir = 1;
  // Milliseconds between repaints of changed lists; 0 repaints at once. Between two repaints a
  // list's changes are told to its view as one.
  int InvalidateTime = 0;
  bool LockWindow = false;
  TMainFormSettings() { GroupVisible.fill(true); }
};

class TMainForm : public IMainForm, public IPickListWindow, public IUserFormMain {
 public:
  enum { ccJob, ccChannel, ccID, ccGroup, ccHandle, ccHandle2, ccCount };
  enum class TList { All, Picked };

  // Reads the settings and sets up both lists.
  TMainForm(TRegSettings& settings, TUiServices& ui, TEventLoop& loop, TPickData& ids,
            const IScreens* screens = nullptr);
  // Writes every setting back.
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Binds the windows; the user list window joins the window lock, and the result window's
  // group changes and pop-up entries come here.
  void SetWindows(const TMainFormWindows& windows);
  TMainFormWindows& Windows() { return windows_; }

  // The state the dispatcher shares (chat mode, automatic registration, automatic replies).
  TMainState& State() { return state_; }
  TMainFormSettings& Settings() { return s_; }
  // The lists' fonts or colours in Settings() changed: the lists show them.
  void AppearanceChanged() { OnAppearanceChange(); }
  TSignal<> OnAppearanceChange;
  TMainMenu& Menu() { return menu_; }
  std::string Caption() const;
  // Once an engine is chosen: "コルベル for " + its name.
  void SetEngineName(const std::string& name);
  TSignal<> OnCaptionChanged;

  TListGrid& AllViewer() { return all_; }
  TListGrid& PickedViewer() { return picked_; }
  TListGrid& Viewer(TList list) { return list == TList::All ? all_ : picked_; }
  // The IDs in the all-users list, the most recent first.
  std::vector<std::string> IDOrder() const { return {order_.begin(), order_.end()}; }
  bool JobOwned(int job) const { return job >= 1 && job <= 999 && jobs_[job].owned; }

  // IMainForm: a row of a host user listing (or a talk line, or a page).
  void DrawLine(const std::string& id, const std::string& job, bool flagP,
                const std::string& channel, const std::string& group, const std::string& handle,
                const std::string& regHandle) override;
  // Every row of the ID leaves both lists.
  void ClearUser(const std::string& id) override;

  void AddLine(const std::string& job, const std::string& channel, const std::string& id,
               const std::string& group, const std::string& handle, const std::string& regHandle);
  void ClearAllViewer();
  void ClearPickedViewer();
  void InitializeViewer();
  void ClearChannelUser(int channel);
  void UpdatePickedView();
  void UpdateByChangeGroup(const std::string& id) override;
  // Repaints the lists, rebuilds the picked one and repaints the other lists that show IDs (the
  // user list, and through OnInvalidate the page list).
  void InvalidateAll() override;
  std::function<void()> OnInvalidate;
  // The pick lists' "ChangeGroup" items: the selected rows of a list move to the group; an ID
  // without a record gets one.
  void ChangeGroupViewer(TList list, char letter);
  // A click on a row: that row alone is selected and its ID goes to the input window.
  void ViewClick(TList list, int row);
  std::function<void(const std::string& id)> OnSelectID;
  // Selects the ID's rows in both lists (the pick stack's user).
  void SelectUser(const std::string& id);
  // While suspended the picked list is not rebuilt; resuming rebuilds it.
  void SetSuspended(bool suspended);

  // Group visibility ("GroupVisible" + letter items).
  bool GroupVisible(char letter) const override;
  void SetGroupVisible(char letter, bool visible);
  void MakeGroupMenu();
  // The periodic user-check submenu: the captions (commands) and checks of entries 1 to 10.
  void MakeAutoCheckMenu(const std::vector<std::pair<std::string, bool>>& entries);

  // Per-user actions (IUserActions): on one row of a grid, or on its cells directly.
  void PerformUserAction(int tag, const TListGrid& grid, int row,
                         const TUserColumns& columns) override;
  void PerformUserEvent(TUserEvent event, const TListGrid& grid, int row,
                        const TUserColumns& columns) override;
  void PerformUserAction(int tag, const std::string& job, const std::string& id,
                         const std::string& handle, const std::string& regHandle);
  // The pop-up of a pick list: the tag on each selected row, from the last to the first.
  void PopupAction(TList list, int tag);
  // Before the pop-up opens over a list: its items follow the selection, the chat mode (no send
  // items in CB, no page items in CR) and whether Ctrl was held (the remote disconnect item).
  void PreparePopup(TList list, bool ctrlHeld);
  // The pop-up is about to open over a list, Ctrl held or not: it is prepared as it opens.
  void SetPopupTarget(TList list, bool ctrlHeld) {
    active_ = list;
    popupCtrl_ = ctrlHeld;
  }
  // A menu opens (the menu model's OnOpening): the items of its menu of the bar or of the pop-up
  // take the state the main window holds (checks, enabled items, the group items as the groups
  // stand, the pop-up as the selection stands).
  void RefreshMenu(const std::string& menu);
  // The tag of an action number of the settings; 0 for none.
  static int ActionTag(int action, bool fromKey);

  // Engine link notices.
  void EngineConnect();
  void EngineDisconnect();
  void LineClose();
  void AddSpace();
  bool EngineConnected() const { return connected_; }
  // The screens the windows are kept on (null: one screen of 1024 by 768).
  const IScreens* Screens() const { return screens_; }

  // Window lock.
  void SetLockedWindow(TLockedWindow which, ILockedWindow* window);
  void SetLockWindow(bool on);
  bool WindowLocked() const override { return lock_.Locked(); }
  void WindowMoved(TLockedWindow which, int left, int top) override;
  // Every locked window but `which` moves by the displacement.
  void MoveOthers(TLockedWindow which, int dx, int dy);
  // The main window itself moved or was sized (the widget reports it).
  void Moved(int left, int top) { WindowMoved(TLockedWindow::Main, left, top); }
  void Resized(int width, int height);
  TSignal<int, int> OnMove;  // the lock moved the main window (left, top)

  // A menu item chosen: the main window's own items act here (the Show items, the group items,
  // the mode items, the data edit, list and group windows, the pop-up's actions); the others
  // (dialogs, navigation, help, exit, ...) go to OnMenu. A disabled item does nothing.
  void MenuClick(const std::string& name);
  // The item is one the main window acts on itself (it never reaches OnMenu).
  bool HandlesItself(const std::string& name) const;
  // The item of a shortcut text, chosen; false when no item has it.
  bool ShortCut(const std::string& text);
  std::function<void(const std::string& name)> OnMenu;
  // The chat mode was chosen from the menu (the input window applies it).
  std::function<void(int mode)> OnChatModeChanged;
  // The list the group change items and the data edit item act on.
  void SetActiveList(TList list) { active_ = list; }

  // Closing and the Show menu's window items.
  bool CloseQuery();  // false when refused
  void MakeMainWindow();
  bool MainFormShown() const override { return s_.MainFormVisible; }
  void UserFormHidden() override;
  // Toggles a Show1 window item; false when refused.
  bool ToggleWindow(const std::string& itemName);
  // A Show1 item was switched (a window or list shown or hidden, the lock, ...): its name and
  // its new state. "MainFormVisible" shows or hides this window.
  TSignal<const std::string&, bool> OnShowWindow;

  // IPickListWindow.
  const TListGrid& AllViewerGrid() const override { return all_; }
  int ChatMode() const override { return state_.ChatMode; }
  void SetChatMode(int mode);
  // The users listing runs: the "/user中" item is ticked and enabled while it does.
  void SetUsersRunning(bool running);

  // IUserFormMain: the main window as the user list window reaches it.
  const TListGrid& AllViewer() const override { return all_; }
  // The channel column's header in the current mode: "ﾁｬﾝﾈﾙ", or "部屋" for chat rooms.
  std::string PlaceName() const override;
  void PerformUserAction(int tag, TListGrid& grid, int row) override {
    PerformUserAction(tag, static_cast<const TListGrid&>(grid), row, TUserColumns{});
  }
  int DoubleClickAction() const override { return s_.DoubleClick; }
  int EnterAction() const override { return s_.EnterEvent; }
  int SpaceAction() const override { return s_.SpaceEvent; }
  bool MainFormVisible() const override { return s_.MainFormVisible; }
  void SetUserFormVisible(bool checked) override;
  void EnableVisibleUsers() override { menu_.SetEnabledByName("VisibleUsers", true); }
  // A move of the user list window while the lock is on: the others follow.
  bool PassLockedMove(int dx, int dy) override;
  void Terminate() override {
    if (OnTerminate) OnTerminate();
  }
  void MinimizeApplication() override {
    if (OnMinimize) OnMinimize();
  }
  std::function<void()> OnTerminate;
  std::function<void()> OnMinimize;
  std::string ApplicationTitle() const override { return Caption(); }

  // The main window as the terminal window reaches it.
  ITerminalMainWindow& TerminalSide() { return *terminalSide_; }
  // The data edit window for an ID, with the handle it is listed or stored with.
  void EditData(const std::string& id);

  // Repaint: lists changed since the last repaint; the widget repaints through OnRepaint.
  bool Changed(TList list) const { return list == TList::All ? allChanged_ : pickedChanged_; }
  std::function<void(TList list)> OnRepaint;
  void RepaintTick();

  // The marks drawn on a row of a registered ID: the profile (red) and automatic page/send
  // (green) squares.
  struct TRowMarks {
    bool profile = false;
    bool autoPageSend = false;
  };
  TRowMarks RowMarks(const TListGrid& grid, int row) const;

 private:
  struct TJob {
    bool owned = false;
    std::string cell;  // the job cell of the row that owns it
  };
  void ReadSettings();
  void WriteSettings();
  // The main window's own place in the lock, and its side of the terminal window.
  void CreateSides();
  void SetUpViewers();
  bool ShowsInPicked(const std::string& group) const;
  // Deletes the ID's rows from the all-users list; true when there were some.
  bool DeleteIDRows(const std::string& id);
  void DeleteAllRow(int row);
  void ReleaseJob(const std::string& jobCell);
  void MarkChanged(TList list);
  void EditData(const std::string& id, const std::string& handle);
  void Notice(const char* text);
  void StandInUserList();
  // The group items of the menus as the groups stand.
  void MakeMainGroupItems();

  TRegSettings& settings_;
  TUiServices& ui_;
  TEventLoop& loop_;
  TPickData& ids_;
  const IScreens* screens_;
  TMainFormWindows windows_;
  TMainFormSettings s_;
  TMainState state_;
  TMainMenu menu_;
  std::string engineName_;
  TListGrid all_{ccCount};
  TListGrid picked_{ccCount};
  std::list<std::string> order_;
  std::unordered_map<std::string, std::list<std::string>::iterator> inOrder_;
  std::array<TJob, 1000> jobs_;
  bool allChanged_ = false, pickedChanged_ = false;
  // With a repaint interval, a list's changes are held in an update bracket until the tick.
  bool allHeld_ = false, pickedHeld_ = false;
  bool suspended_ = false;
  TList active_ = TList::All;
  bool popupCtrl_ = false;
  TScopedConnection opening_;
  bool connected_ = false;
  TEventLoop::TimerId repaintTimer_ = 0;
  TWindowLock lock_;
  class TSelfWindow;
  class TUserListPlace;
  class TTerminalSide;
  std::unique_ptr<ITerminalMainWindow> terminalSide_;
  std::unique_ptr<ILockedWindow> self_;
  std::unique_ptr<ILockedWindow> userPlace_;
};

}  // namespace corvel
