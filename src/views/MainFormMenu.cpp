#include "views/MainFormMenu.h"

#include <algorithm>

#include "log/Trace.h"
#include "views/MainFormMenuTexts.h"

namespace corvel {
namespace mt = menutext;

TMainMenu::TMainMenu() {
  Add("", "File1", mt::mFile);
  Add("File1", "ConnectMenu", mt::mConnect);
  Add("File1", "GetMyMenu", mt::mGetMy);
  Add("File1", "Navigation", mt::mNavigation);
  Add("File1", "UserCheck", mt::mUserCheck);
  Add("File1", "VisibleUsers", mt::mVisibleUsers).enabled = false;
  Add("File1", "Exit1", mt::mExit);

  Add("", "Show1", mt::mShow);
  Add("Show1", "ViewPriority", mt::mViewPriority);
  Add("Show1", "MainFormVisible", mt::mMainForm, "Ctrl+I");
  Add("Show1", "UserFormVisible", mt::mUserForm, "Ctrl+U");
  Add("Show1", "PageFormVisible", mt::mPageForm, "Ctrl+P");
  Add("Show1", "TerminalFormVisible", mt::mTerminalForm, "Ctrl+T");
  Add("Show1", "FaceFormVisible", mt::mFaceForm, "Ctrl+W");
  Add("Show1", "AllViewerVisible", mt::mAllViewer);
  Add("Show1", "IDPickViewerVisible", mt::mIDPickViewer);
  Add("Show1", "OpenLogViewer", mt::mLogViewer, "Ctrl+L");
  Add("Show1", "IDListCheck", mt::mIDList);
  Add("Show1", "AutoScrollMonitor", mt::mScrollMonitor).checked = true;
  Add("Show1", "AutoScrollEtc", mt::mScrollEtc).checked = true;
  Add("Show1", "LockWindow", mt::mLockWindow);

  Add("", "Data1", mt::mData);
  Add("Data1", "EditData", mt::mEditData);
  Add("Data1", "DataCount", mt::mDataCount);
  Add("Data1", "FindData", mt::mFindData);
  Add("Data1", "LogSearch", mt::mLogSearch);
  Add("Data1", "ListData", mt::mListData);
  Add("Data1", "EditGroup", mt::mEditGroup);

  Add("", "Etc1", mt::mEtc);
  Add("Etc1", "ConfigGeneral", mt::mConfigGeneral);
  Add("Etc1", "ConfigFont", mt::mConfigFont);
  Add("Etc1", "ConfigView", mt::mConfigView);
  Add("Etc1", "ConfigKey", mt::mConfigKey);
  Add("Etc1", "ConfigAway", mt::mConfigAway);
  Add("Etc1", "ConfigEffect", mt::mConfigEffect);
  Add("Etc1", "ConfigTimer", mt::mConfigTimer);
  Add("Etc1", "ConfigSimple", mt::mConfigSimple);
  Add("Etc1", "ConfigFolder", mt::mConfigFolder);
  Add("Etc1", "ConfigLog", mt::mConfigLog);
  Add("Etc1", "Mode1", mt::mMode);
  Add("Mode1", "ForCB", mt::mForCB).checked = true;
  Add("Mode1", "ForRT", mt::mForRT);
  Add("Mode1", "ForCR", mt::mForCR);
  Add("Etc1", "MotionEnable", mt::mMotion);
  Add("Etc1", "IDMode", mt::mIDMode);
  Add("Etc1", "AutoReplyPage", mt::mAutoReplyPage);
  Add("Etc1", "MultiRePageForm", mt::mMultiRePageForm);
  Add("Etc1", "SendwithTimer", mt::mSendwithTimer);
  for (int n = 1; n <= 10; ++n) Add("SendwithTimer", "Timer" + std::to_string(n), "", {}, n);
  Add("Etc1", "OnUser", mt::mOnUser).enabled = false;
  Add("Etc1", "Help1", mt::mHelp);
  Add("Etc1", "Version1", mt::mVersion);

  Add("", "ForShortCut", "").visible = false;
  Add("ForShortCut", "SwitchWindow", mt::mSwitchWindow, "Ctrl+Tab");
  Add("ForShortCut", "ResendPage", mt::mResendPage, "Ctrl+R");
  Add("ForShortCut", "AwayMode", mt::mAwayMode, "Ctrl+Q");
  Add("ForShortCut", "PopupMode", mt::mPopupMode, "Ctrl+J");
  Add("ForShortCut", "Iconize", mt::mIconize, "Ctrl+N");
  Add("ForShortCut", "SavePosition", mt::mSavePosition, "Ctrl+S");

  // The pick lists' shared pop-up; the group menus are filled from the groups.
  Add("", "PickPopup", "");
  Add("PickPopup", "Operate", mt::mOperate);
  Add("Operate", "Profile1", mt::mProfile1, "R", 17);
  Add("Operate", "Page1", mt::mPage1, "P", 13);
  Add("Operate", "Send1", mt::mSend1, "S", 14);
  Add("Operate", "MultiPage1", mt::mMultiPage1, "M", 15);
  Add("Operate", "Who1", mt::mWho1, "W", 16);
  Add("Operate", "FootHandle1", mt::mFootHandle1, "H", 19);
  Add("Operate", "Talk1", mt::mTalk1, {}, 18);
  Add("PickPopup", "ChangeGroup1", mt::mChangeGroup);
  Add("PickPopup", "CopyElement", mt::mCopyElement);
  Add("CopyElement", "CopyID1", mt::mCopyID1, {}, 10);
  Add("CopyElement", "CopyHandle1", mt::mCopyHandle1, {}, 11);
  Add("CopyElement", "CopyHandle2", mt::mCopyHandle2, {}, 12);
  Add("PickPopup", "ToFunction", mt::mToFunction);
  Add("ToFunction", "KPAGESEND1", mt::mKPageSend1, {}, 21);
  Add("ToFunction", "K1", mt::mK1, {}, 22);
  Add("PickPopup", "EditData1", mt::mEditData1, "E", 9);
  Add("PickPopup", "AutoPageSend", mt::mAutoPageSend, "A", 25);
  Add("PickPopup", "Remote1", mt::mRemote1, {}, 99).visible = false;
  Add("PickPopup", "GroupVisible", mt::mGroupVisible);

  for (TMenuItem& item : items_) item.submenu = !Children(item.name).empty();
  for (const char* name : {"GroupVisible", "ChangeGroup1"}) Item(name)->submenu = true;
}

TMenuItem& TMainMenu::Add(std::string parent, std::string name, std::string caption,
                          std::string shortCut, int tag) {
  TMenuItem item;
  item.parent = std::move(parent);
  item.name = std::move(name);
  item.caption = std::move(caption);
  item.shortCut = shortCut;
  item.builtInShortCut = std::move(shortCut);
  item.tag = tag;
  items_.push_back(std::move(item));
  return items_.back();
}

TMenuItem* TMainMenu::Item(std::string_view name) {
  for (TMenuItem& item : items_)
    if (item.name == name) return &item;
  return nullptr;
}

const TMenuItem* TMainMenu::Find(std::string_view name) const {
  return const_cast<TMainMenu*>(this)->Item(name);
}

std::vector<const TMenuItem*> TMainMenu::Children(std::string_view parent) const {
  std::vector<const TMenuItem*> out;
  for (const TMenuItem& item : items_)
    if (item.parent == parent) out.push_back(&item);
  return out;
}

bool TMainMenu::Inside(std::string_view name, std::string_view root) const {
  for (const TMenuItem* item = Find(name); item; item = Find(item->parent))
    if (item->parent == root) return true;
  return false;
}

std::vector<const TMenuItem*> TMainMenu::BarMenus() const {
  std::vector<const TMenuItem*> out = Children("");
  std::erase_if(out, [](const TMenuItem* item) { return item->name == "PickPopup"; });
  return out;
}

const std::vector<std::string>& TMainMenu::ShortCutNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"ConnectMenu",
                                  "GetMyMenu",
                                  "Navigation",
                                  "UserCheck",
                                  "Exit1",
                                  "ViewPriority",
                                  "MainFormVisible",
                                  "UserFormVisible",
                                  "PageFormVisible",
                                  "TerminalFormVisible",
                                  "FaceFormVisible",
                                  "AllViewerVisible",
                                  "IDPickViewerVisible",
                                  "OpenLogViewer",
                                  "IDListCheck",
                                  "AutoScrollMonitor",
                                  "AutoScrollEtc",
                                  "LockWindow",
                                  "EditData",
                                  "DataCount",
                                  "FindData",
                                  "ListData",
                                  "EditGroup",
                                  "ConfigGeneral",
                                  "ConfigFont",
                                  "ConfigView",
                                  "ConfigKey",
                                  "ConfigAway",
                                  "ConfigEffect",
                                  "ConfigTimer",
                                  "ConfigSimple",
                                  "ConfigFolder",
                                  "ConfigLog",
                                  "ForCB",
                                  "ForRT",
                                  "ForCR",
                                  "MotionEnable",
                                  "IDMode"};
    for (int i = 1; i <= 10; ++i) n.push_back("Timer" + std::to_string(i));
    for (const char* s : {"OnUser", "Help1", "Version1", "SwitchWindow", "ResendPage", "AwayMode",
                          "PopupMode", "Iconize", "SavePosition"})
      n.push_back(s);
    return n;
  }();
  return names;
}

void TMainMenu::ReadShortCuts(const TRegSettings& settings) {
  const auto& names = ShortCutNames();
  for (size_t n = 0; n < names.size(); ++n) {
    const TMenuItem* item = Find(names[n]);
    std::string text =
        settings.ReadRegString("Etc", "ShortCut-" + std::to_string(n), item->builtInShortCut);
    if (!text.empty() && !IsShortCutText(text)) {
      Tracer().TraceMessage('M', "ShortCut-" + std::to_string(n) + " ignored: " + text);
      text = item->builtInShortCut;
    }
    SetShortCutByName(names[n], text);
  }
}

void TMainMenu::WriteShortCuts(TRegSettings& settings) const {
  const auto& names = ShortCutNames();
  for (size_t n = 0; n < names.size(); ++n)
    settings.WriteRegString("Etc", "ShortCut-" + std::to_string(n), Find(names[n])->shortCut);
}

const TMenuItem* TMainMenu::ItemOfShortCut(std::string_view text) const {
  if (text.empty()) return nullptr;
  for (const TMenuItem& item : items_)
    if (item.shortCut == text && item.Usable() && !Inside(item.name, "PickPopup")) return &item;
  return nullptr;
}

std::string TMainMenu::RootOf(std::string_view name) const {
  const TMenuItem* item = Find(name);
  while (item && !item->parent.empty()) item = Find(item->parent);
  return item ? item->name : std::string();
}

void TMainMenu::SetGroupItems(const std::string& parent, const std::string& prefix,
                              const std::vector<std::pair<char, std::string>>& groups) {
  // The same groups: the items stay (and keep their checks).
  std::vector<const TMenuItem*> present = Children(parent);
  if (present.size() == groups.size() &&
      std::equal(groups.begin(), groups.end(), present.begin(), [&](const auto& g, auto* item) {
        return item->name == prefix + g.first && item->caption == g.second + "(&" + g.first + ")";
      }))
    return;
  std::vector<bool> wasChecked(26, true);
  for (const TMenuItem& item : items_)
    if (item.parent == parent && item.name.size() == prefix.size() + 1)
      wasChecked[item.name.back() - 'A'] = item.checked;
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [&](const TMenuItem& item) { return item.parent == parent; }),
               items_.end());
  for (const auto& [letter, name] : groups) {
    TMenuItem& item = Add(parent, prefix + letter, name + "(&" + letter + ")", {}, 0);
    item.checked = wasChecked[letter - 'A'];
  }
  OnItemsReplaced(parent);
}

template <class T>
void TMainMenu::Change(std::string_view name, T TMenuItem::*field, const T& value) {
  TMenuItem* item = Item(name);
  if (!item || item->*field == value) return;
  item->*field = value;
  const std::string changed = item->name;  // a listener may rebuild the items
  OnItemChanged(changed);
}

void TMainMenu::SetCheckedByName(std::string_view name, bool checked) {
  Change(name, &TMenuItem::checked, checked);
}

void TMainMenu::SetEnabledByName(std::string_view name, bool enabled) {
  Change(name, &TMenuItem::enabled, enabled);
}

void TMainMenu::SetVisibleByName(std::string_view name, bool visible) {
  Change(name, &TMenuItem::visible, visible);
}

void TMainMenu::SetAvailableByName(std::string_view name, bool available) {
  Change(name, &TMenuItem::available, available);
}

void TMainMenu::SetCaptionByName(std::string_view name, const std::string& caption) {
  Change(name, &TMenuItem::caption, caption);
}

void TMainMenu::SetShortCutByName(std::string_view name, const std::string& shortCut) {
  Change(name, &TMenuItem::shortCut, shortCut);
}

bool IsShortCutText(std::string_view text) {
  for (;;) {
    bool any = false;
    for (std::string_view mod : {"Ctrl+", "Shift+", "Alt+"})
      if (text.substr(0, mod.size()) == mod && text.size() > mod.size()) {
        text.remove_prefix(mod.size());
        any = true;
      }
    if (!any) break;
  }
  if (text.size() == 1)
    return (text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9');
  if (text.size() >= 2 && text[0] == 'F') {
    int n = 0;
    for (char c : text.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 && text[1] != '0';
  }
  for (std::string_view key : {"Tab", "Enter", "Esc", "Space", "BkSp", "Ins", "Del", "Home", "End",
                               "PgUp", "PgDn", "Up", "Down", "Left", "Right"})
    if (text == key) return true;
  return false;
}

}  // namespace corvel
