// The user list window's pop-up menus, keys and the actions handed to the main window.
#include <algorithm>

#include "log/Trace.h"
#include "views/UserForm.h"
#include "views/UserTexts.h"

namespace corvel {
namespace {

constexpr char kClass[] = "TUserForm";

std::string Format(std::string_view pattern, int n) {
  std::string out;
  const size_t at = pattern.find("%d");
  out.append(pattern.substr(0, at));
  out += std::to_string(n);
  out.append(pattern.substr(at + 2));
  return out;
}

TUserMenuItem Item(std::string name, std::string caption, std::string shortcut = "", int tag = 0,
                   bool enabled = true, bool visible = true, bool checked = false) {
  return {std::move(name), std::move(caption), std::move(shortcut), tag, enabled, visible, checked};
}

const TUserMenuItem* FindItem(const std::vector<TUserMenuItem>& items, const std::string& name) {
  for (const TUserMenuItem& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace

int TUserForm::ActionTag(int action, bool key) {
  static constexpr int kTags[8] = {9, 13, 14, 15, 17, 18, 19, 16};
  if (action < 0 || action > 7 || (action == 7 && !key)) return 0;
  return kTags[action];
}

void TUserForm::PerformAction(int tag) {
  TTraceScope scope('U', kClass, "PerformAction");
  if (tag == 0) return;
  const std::vector<int> rows = grid_.SelectedRows();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) main().PerformUserAction(tag, grid_, *it);
}

bool TUserForm::KeyDown(TUserKey key, TShiftState shift) {
  const bool onlyShift = shift.shift && !shift.ctrl && !shift.alt;
  switch (key) {
    case TUserKey::Left:
    case TUserKey::Right: {
      const std::vector<int> codes = ButtonCodes();
      auto it = std::find(codes.begin(), codes.end(), view_);
      int at = it == codes.end() ? 0 : static_cast<int>(it - codes.begin());
      const int n = static_cast<int>(codes.size());
      at = (at + (key == TUserKey::Right ? 1 : n - 1)) % n;
      ChangeChannelView(codes[at]);
      return true;
    }
    case TUserKey::Delete:
      if (view_ != kChannelC) break;
      PerformAction(20);
      return true;
    default:
      break;
  }
  if (onlyShift) {
    l_.input.FocusInput();
    return true;
  }
  switch (key) {
    case TUserKey::Enter:
      PerformAction(ActionTag(main().EnterAction(), true));
      return true;
    case TUserKey::Space:
    case TUserKey::LetterA:
      PerformAction(ActionTag(main().SpaceAction(), true));
      return true;
    default:
      return false;
  }
}

void TUserForm::DoubleClick() {
  PerformAction(ActionTag(main().DoubleClickAction(), false));
}

void TUserForm::RowClicked(int row) {
  const std::string& id = grid_.Cell(row, ucID);
  if (!id.empty()) l_.input.SelectID(id);
}

void TUserForm::AllUserButtonClick() {
  l_.input.RequestUsers(0);
}

void TUserForm::UserButtonClick() {
  l_.input.RequestUsers(view_);
}

const TUserMenuItem* TUserForm::UserPopupItem(const std::string& name) const {
  return FindItem(userPopup_, name);
}

const TUserMenuItem* TUserForm::ChannelPopupItem(const std::string& name) const {
  return FindItem(channelPopup_, name);
}

void TUserForm::PrepareUserPopup() {
  TTraceScope scope('U', kClass, "UserListPopupPopup");
  using namespace user_texts;
  if (RebuildGroupItems()) OnButtonsChanged();
  const int selected = grid_.SelectedCount();
  const bool any = selected >= 1, one = selected == 1;
  bool autoPage = false;
  if (any && l_.ids.FindData(grid_.Cell(grid_.ItemIndex(), ucID))) autoPage = l_.ids.IsAutoRegist();
  const bool channelView = view_ >= 1 && view_ <= 999;
  auto s = [](std::string_view t) { return std::string(t); };
  userPopup_ = {
      Item("Profile1", s(kProfile1), "R", 17, one),
      Item("Page1", s(kPage1), "P", 13, any),
      Item("Send1", s(kSend1), "S", 14, any),
      Item("MultiPage1", s(kMultiPage1), "M", 15, any),
      Item("Who1", s(kWho1), "W", 16, any),
      Item("FootHandle1", s(kFootHandle1), "H", 19, any),
      Item("Talk1", s(kTalk1), "", 18, one),
      Item("ChangeGroup1", s(kChangeGroup1), "", 0, any),
      Item("CopyID1", s(kCopyID1), "", 10, any),
      Item("CopyHandle1", s(kCopyHandle1), "", 11, any),
      Item("ToFunction", s(kToFunction), "", 0, any),
      Item("KPAGESEND1", s(kKPageSend1), "", 21, any),
      Item("K1", s(kK1), "", 22, any),
      Item("DeleteData1", s(kDeleteData1), "Delete", 20, any, view_ == kChannelC),
      Item("EditData1", s(kEditData1), "E", 9, one),
      Item("AutoPageSend", s(kAutoPageSend), "A", 25, any, true, autoPage),
      Item("Scrambled", s(kScrambled), "X", 0, any, channelView, scrambled_),
      Item("GroupVisible", s(kGroupVisible), "", 0, any, view_ == kChannelID),
      Item("Remote1", s(kRemote1), "", 99, any, ctrlHeld_),
  };
}

void TUserForm::UserPopupClick(const std::string& name) {
  TTraceScope scope('U', kClass, "UserListPopupClick");
  const TUserMenuItem* item = UserPopupItem(name);
  if (!item || !item->enabled || !item->visible) return;
  if (name == "Scrambled")
    SetScrambled(!scrambled_);
  else
    PerformAction(item->tag);
}

void TUserForm::PrepareChannelPopup(int code) {
  TTraceScope scope('U', kClass, "ChannelPopupPopup");
  using namespace user_texts;
  if (RebuildGroupItems()) OnButtonsChanged();
  popupCode_ = code;
  const bool channel = code >= 1 && code <= 999, room = mode_ == 2;
  auto s = [](std::string_view t) { return std::string(t); };
  channelPopup_.clear();
  channelPopup_.push_back(Item("AllUsers", s(kAllUsers)));
  if (channel) {
    channelPopup_.push_back(Item("Users", Format(room ? kUsersRoom : kUsersCh, code)));
    channelPopup_.push_back(Item("Tune", Format(room ? kTuneRoom : kTuneCh, code)));
    channelPopup_.push_back(Item("Monitor", Format(room ? kMonitorRoom : kMonitorCh, code)));
  } else if (code == kChannelTalk) {
    channelPopup_.push_back(Item("Users", s(kUsersTalk)));
  }
  if (code == kViewU2) channelPopup_.push_back(Item("Ust2", s(kUst2)));
  if (code == kChannelC) channelPopup_.push_back(Item("ClearChList", s(kClearChList)));
  for (const TGroupMenuItem& g : checkItems_) {
    // "全グループ" stands for every group and stays enabled.
    const bool enabled = g.letter == kAllGroups || l_.ids.GetGroupDataCount(g.letter) > 0;
    channelPopup_.push_back(Item(g.name, g.caption, "", 0, enabled));
  }
  channelPopup_.push_back(Item("UnMonitor", s(kUnMonitor)));
  channelPopup_.push_back(Item("Scramble", s(kScramble)));
  channelPopup_.push_back(Item("Unscramble", s(kUnscramble)));
  channelPopup_.push_back(Item("GetList", s(kGetList), "", 0, true, room));
}

void TUserForm::ChannelPopupClick(const std::string& name) {
  TTraceScope scope('U', kClass, "ChannelPopupClick");
  const TUserMenuItem* item = ChannelPopupItem(name);
  if (!item || !item->enabled || !item->visible) return;
  const int code = popupCode_;
  if (name == "AllUsers") {
    l_.input.RequestUsers(0);
  } else if (name == "Users") {
    l_.input.RequestUsers(code);
  } else if (name == "Tune") {
    l_.input.TuneChannel(code);
  } else if (name == "Monitor") {
    l_.input.MonitorChannel(code);
  } else if (name == "Ust2") {
    l_.input.RequestUsers(kViewU2);
  } else if (name == "ClearChList") {
    ClearChList();
  } else if (name == "UnMonitor") {
    l_.input.EndMonitor();
  } else if (name == "Scramble") {
    using namespace user_texts;
    if (auto code = l_.ui.Prompt(std::string(kScramblePrompt), std::string(kScrambleLabel), ""))
      l_.input.EnterScramble(*code);
  } else if (name == "Unscramble") {
    l_.input.LeaveScramble();
  } else if (name == "GetList") {
    l_.input.RequestRoomList();
  } else if (name == "CheckALL") {
    CheckGroup(kAllGroups);
  } else if (name.size() == 6 && name.starts_with("Check")) {
    CheckGroup(name[5]);
  }
}

}  // namespace corvel
