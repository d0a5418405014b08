// The user list window: one view at a time of who is present (a channel or room, the talk, the
// users talked with, all users, the registered users, or the second user-status listing),
// filled with copies of the main window's all-users rows; the channel buttons with their
// states, the per-user actions, the group menus and the checking of a group by who-commands.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/PickEngine.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"
#include "settings/GenRegist.h"
#include "views/ChannelText.h"
#include "views/CorvelView.h"
#include "views/ListGrid.h"
#include "views/UserFormLinks.h"

namespace corvel {

struct TUserFormLinks {
  TRegSettings& settings;
  TEventLoop& loop;
  TUiServices& ui;
  TPickData& ids;
  IUserFormMain& main;
  IUserFormInput& input;
  const IScreens* screens = nullptr;  // one screen of 1024 by 768 without it
};

// Columns of the grid.
enum TUserColumn { ucJob, ucChannel, ucID, ucGroup, ucHandle, ucRegHandle, ucCount };

// A channel button: 0 plain, 1 only users of the scrambled channel seen (blue), 2 users seen (red).
struct TChannelButton {
  int state = 0;
};

struct TUserMenuItem {
  std::string name;
  std::string caption;
  std::string shortcut;
  int tag = 0;  // the action handed to the main window; 0 for none
  bool enabled = true;
  bool visible = true;
  bool checked = false;
};

struct TGroupMenuItem {
  std::string name;     // "Check" + letter, "ChangeGroup" + letter, "GroupVisible" + letter
  std::string caption;  // "%s(&%s)": name and letter
  char letter = 0;      // '*' for "CheckALL"
  bool enabled = true;
  bool checked = false;
};

// The marks drawn at a row's top-left corner for a registered ID.
struct TRowMarks {
  bool profile = false;   // red: the record holds a profile
  bool autoPage = false;  // green: automatic page/send registered
  bool operator==(const TRowMarks&) const = default;
};

enum class TUserKey { Left, Right, Delete, Enter, Space, LetterA, Other };

class TUserForm : public IUserForm {
 public:
  static constexpr std::uint32_t kWhoInterval = 200;
  static constexpr char kAllGroups = '*';

  // Reads the settings, builds the group menus and the channel buttons; shows channel 1.
  explicit TUserForm(TUserFormLinks links);
  ~TUserForm() override;  // writes the settings back
  TUserForm(const TUserForm&) = delete;
  TUserForm& operator=(const TUserForm&) = delete;

  // --- IUserList (the dispatcher)
  void AddCommonList(const std::string& id) override;
  void AddUSTList(const std::string& row) override;

  // --- IUserForm
  void UserListAddLine(const std::string& id, const std::string& handle, bool fromConversation,
                       bool jobReplaced, bool idReplaced, const std::string& regHandle,
                       const std::string& group, const std::string& job,
                       const std::string& channel) override;
  void RemoveCommonList(const std::string& id) override;
  void RemoveUser(const std::string& id) override;
  void ClearUserList() override;
  void ClearUserListOne(int channel) override;
  void ClearUSTList() override { ustList_.clear(); }
  void ChangeChannelView(int code) override;
  int ShownView() const override { return view_; }
  void UpdateByChangeGroup(const std::string& id) override;
  void CheckGroup(char letter) override;
  void MakeGroupMenu() override;
  void CopyGroupVisibleCheck() override;
  void SetChatMode(int mode) override;
  void MakeMainWindow() override;
  void ReturnMainWindow() override;
  void Repaint() override {
    ++repaints_;
    OnRepaint();
  }
  // The rows' marks may have changed: the widget repaints the grid.
  TSignal<> OnRepaint;
  TFormBounds Bounds() const override { return bounds_; }
  // Placed by the program (the window lock, a restore): the widget follows through OnMove.
  void SetBounds(const TFormBounds& b) override {
    bounds_ = b;
    OnMove(bounds_);
  }
  TSignal<const TFormBounds&> OnMove;

  // --- the grid and the buttons
  TListGrid& UserList() { return grid_; }
  const TListGrid& UserList() const { return grid_; }
  bool HasButton(int code) const { return buttons_.count(code) != 0; }
  int ButtonState(int code) const;
  std::vector<int> ButtonCodes() const;  // in key order: -5 ... -1, 1 ... 999
  static std::string ButtonCaption(int code);
  // A channel button was created or removed, changed its state, or the shown view changed (with
  // it the shown channel's button); the group buttons' captions changed.
  TSignal<> OnButtonsChanged;
  const std::vector<std::string>& CommonList() const { return commonList_; }
  const std::vector<std::string>& USTList() const { return ustList_; }
  const std::deque<std::string>& WhoQueue() const { return whoQueue_; }
  void ChangeGroup(char letter);
  // Empties the conversation list: the "C" button goes plain, a shown "C" view empty.
  void ClearChList();
  void ClickHeader(int column) { grid_.ClickHeader(column); }
  void SetScrambled(bool on);  // the `Scrambled` menu item; refills a channel view
  bool Scrambled() const { return scrambled_; }
  bool UserButtonEnabled() const { return userButtonEnabled_; }
  TRowMarks RowMarks(int row);

  // --- user actions
  // Hands the tag and each selected row, from the last to the first, to the main window.
  void PerformAction(int tag);
  // A key in the grid or the window; true when consumed.
  bool KeyDown(TUserKey key, TShiftState shift);
  void DoubleClick();
  void RowClicked(int row);
  void MouseMoved(TShiftState shift) { ctrlHeld_ = shift.ctrl; }
  void AllUserButtonClick();
  void UserButtonClick();
  void GroupButtonClick(char letter) { CheckGroup(letter); }
  // The action number of a setting (0 to 7) as a menu tag; 0 for none.
  static int ActionTag(int action, bool key);

  // --- menus
  // A pop-up about to open: its items as the selection, the view, the groups and the keys held
  // over the grid stand now.
  void PrepareUserPopup();
  const std::vector<TUserMenuItem>& UserPopup() const { return userPopup_; }
  const TUserMenuItem* UserPopupItem(const std::string& name) const;
  void UserPopupClick(const std::string& name);
  // The channel pop-up for the button of `code`.
  void PrepareChannelPopup(int code);
  const std::vector<TUserMenuItem>& ChannelPopup() const { return channelPopup_; }
  const TUserMenuItem* ChannelPopupItem(const std::string& name) const;
  void ChannelPopupClick(const std::string& name);
  const std::vector<TGroupMenuItem>& CheckGroupItems() const { return checkItems_; }
  const std::vector<TGroupMenuItem>& ChangeGroupItems() const { return changeItems_; }
  const std::vector<TGroupMenuItem>& GroupVisibleItems() const { return visibleItems_; }
  const std::array<std::string, 5>& GroupButtonCaptions() const { return groupCaptions_; }

  // --- the window
  // False when closing is refused; a window standing in for the main window ends the program.
  bool CloseQuery();
  bool Visible() const { return visible_; }
  void SetVisible(bool v) override;
  TSignal<bool> OnVisibleChanged;
  // While it stands in for the main window it carries the main window's menu.
  bool StandsInForMain() const { return standsIn_; }
  const std::string& Caption() const { return caption_; }
  // The caption or the standing in changed.
  TSignal<> OnFrameChanged;
  void Moved(const TFormBounds& b);
  void Minimize() { main().MinimizeApplication(); }
  bool TopBarVisible() const { return topBar_; }
  // Visibility of the bottom buttons: all users, shown channel, groups A to E.
  const std::array<bool, 7>& BottomButtons() const { return bottom_; }
  const TFontSpec& Font() const { return font_; }
  TColor Color() const { return color_; }
  void SetFont(const TFontSpec& font);
  void SetColor(TColor color);
  // The list's font or colour changed.
  TSignal<> OnAppearanceChange;
  int Repaints() const { return repaints_; }

 private:
  IUserFormMain& main() { return l_.main; }
  void ReadSettings();
  void WriteSettings();
  void MakeButtons(int count);
  void RaiseButton(int code, bool scrambledText);
  bool InCommon(const std::string& id) const;
  std::vector<std::string> UstCells(const std::string& row);
  std::string RegisteredHandle();
  void CopyRow(const std::vector<std::string>& cells);
  void WhoTick();
  // The group items as the groups stand; true when the group buttons' captions changed.
  bool RebuildGroupItems();
  void BatchRepaint();

  TUserFormLinks l_;
  TListGrid grid_{ucCount};
  int view_ = 1;
  int mode_ = 0;
  std::map<int, TChannelButton> buttons_;
  std::vector<std::string> commonList_;
  std::vector<std::string> ustList_;
  std::deque<std::string> whoQueue_;
  TEventLoop::TimerId whoTimer_ = 0;
  TEventLoop::TimerId batchTimer_ = 0;
  bool scrambled_ = true;
  bool topBar_ = false;
  std::array<bool, 7> bottom_{true, true, true, true, true, true, true};
  std::string checkGroup_;
  bool userButtonEnabled_ = false;
  bool ctrlHeld_ = false;
  bool visible_ = true;
  bool standsIn_ = false;
  std::string caption_;
  TFontSpec font_;
  TColor color_ = 0xFFFFFF;
  TFormBounds bounds_;
  int repaints_ = 0;
  std::vector<TUserMenuItem> userPopup_;
  std::vector<TUserMenuItem> channelPopup_;
  int popupCode_ = 0;
  std::vector<TGroupMenuItem> checkItems_, changeItems_, visibleItems_;
  std::array<std::string, 5> groupCaptions_;
};

}  // namespace corvel
