// The user list window: creation and destruction with its settings, the channel buttons, the
// group menus and the window's own rules.
#include "views/UserForm.h"

#include <algorithm>

#include "log/Trace.h"
#include "views/UserTexts.h"

namespace corvel {
namespace {

constexpr char kClass[] = "TUserForm";
constexpr std::string_view kWidthNames[ucCount] = {"U-Job",   "U-Channel", "U-ID",
                                                   "U-Group", "U-Handle",  "U-Handle2"};
constexpr int kWidthDefaults[ucCount] = {25, 30, 50, 15, 50, 9999};
constexpr std::string_view kBottomNames[7] = {"U-AllUserButton", "U-UserButton",  "U-UserButtonA",
                                              "U-UserButtonB",   "U-UserButtonC", "U-UserButtonD",
                                              "U-UserButtonE"};

}  // namespace

TUserForm::TUserForm(TUserFormLinks links) : l_(std::move(links)) {
  TTraceScope scope('U', kClass, "FormCreate");
  using namespace user_texts;
  caption_ = std::string(kCaption);
  grid_.SetItemHeight(16);
  grid_.SetSortMode(1);
  grid_.SetColumnTitle(ucJob, "Job");
  grid_.SetColumnTitle(ucID, "ID");
  grid_.SetColumnTitle(ucGroup, std::string(kGroupHeader));
  grid_.SetColumnTitle(ucHandle, std::string(kHandleHeader));
  grid_.SetColumnTitle(ucRegHandle, std::string(kRegHandleHeader));
  ReadSettings();
  for (int code = kChannelTalk; code <= kViewU2; ++code) buttons_[code] = {};
  buttons_[1] = {};
  SetChatMode(main().ChatMode());
  MakeGroupMenu();
  view_ = 1;
}

TUserForm::~TUserForm() {
  TTraceScope scope('U', kClass, "FormDestroy");
  if (whoTimer_) l_.loop.StopTimer(whoTimer_);
  if (batchTimer_) l_.loop.StopTimer(batchTimer_);
  try {
    WriteSettings();
  } catch (const std::exception& e) {
    Tracer().TraceMessage('U', std::string("settings not written: ") + e.what());
  }
}

void TUserForm::SetFont(const TFontSpec& font) {
  font_ = font;
  OnAppearanceChange();
}

void TUserForm::SetColor(TColor color) {
  color_ = color;
  OnAppearanceChange();
}

void TUserForm::ReadSettings() {
  const TRegSettings& s = l_.settings;
  s.ReadRegFont("User", font_, TFontSpec{});
  bounds_ = KeepOnScreen(
      {s.ReadRegInteger("Window", "U-Left", 534), s.ReadRegInteger("Window", "U-Top", 0),
       s.ReadRegInteger("Window", "U-Width", 266), s.ReadRegInteger("Window", "U-Height", 388)},
      WorkAreasOf(l_.screens));
  color_ = s.ReadRegColor("View", "U-Color", 0xFFFFFF);
  for (int c = 0; c < ucCount; ++c)
    grid_.SetColumnWidth(c, s.ReadRegInteger("Column", kWidthNames[c], kWidthDefaults[c]));
  grid_.SetSortColumn(s.ReadRegInteger("Etc", "U-SortColumn", 0));
  grid_.SetSortDirection(s.ReadRegInteger("Etc", "U-SortDir", 1) < 0 ? -1 : 1);
  scrambled_ = s.ReadRegBool("Etc", "U-Scrambled", true);
  topBar_ = s.ReadRegBool("Etc", "UserFormButton", false);
  for (int i = 0; i < 7; ++i) bottom_[i] = s.ReadRegBool("Etc", kBottomNames[i], true);
  checkGroup_ = s.ReadRegString("Etc", "U-CheckGroup", "");
}

void TUserForm::WriteSettings() {
  TRegSettings& s = l_.settings;
  s.Hive().BeginUpdate();
  s.WriteRegFont("User", font_);
  s.WriteRegInteger("Window", "U-Left", bounds_.Left);
  s.WriteRegInteger("Window", "U-Top", bounds_.Top);
  s.WriteRegInteger("Window", "U-Width", bounds_.Width);
  s.WriteRegInteger("Window", "U-Height", bounds_.Height);
  s.WriteRegColor("View", "U-Color", color_);
  for (int c = 0; c < ucCount; ++c)
    s.WriteRegInteger("Column", kWidthNames[c], grid_.ColumnWidth(c));
  s.WriteRegInteger("Etc", "U-SortColumn", grid_.SortColumn());
  s.WriteRegInteger("Etc", "U-SortDir", grid_.SortDirection());
  s.WriteRegBool("Etc", "U-Scrambled", scrambled_);
  s.WriteRegBool("Etc", "UserFormButton", topBar_);
  for (int i = 0; i < 7; ++i) s.WriteRegBool("Etc", kBottomNames[i], bottom_[i]);
  s.WriteRegString("Etc", "U-CheckGroup", checkGroup_);
  s.Hive().EndUpdate();
}

void TUserForm::SetChatMode(int mode) {
  TTraceScope scope('U', kClass, "SetChatMode");
  mode_ = mode;
  const int count = mode == 0 ? 30 : mode == 1 ? 2 : mode == 2 ? 12 : 1;
  for (auto it = buttons_.begin(); it != buttons_.end();) {
    const bool keep = it->first < 2 || (mode == 2 && it->first == view_);
    it = keep ? std::next(it) : buttons_.erase(it);
  }
  for (int code = 2; code <= count; ++code) buttons_.try_emplace(code);
  grid_.SetColumnTitle(ucChannel, main().PlaceName());
  OnButtonsChanged();
}

int TUserForm::ButtonState(int code) const {
  auto it = buttons_.find(code);
  return it == buttons_.end() ? 0 : it->second.state;
}

std::vector<int> TUserForm::ButtonCodes() const {
  std::vector<int> out;
  for (const auto& [code, button] : buttons_) out.push_back(code);
  return out;  // the map's order: -5 ... -1, then 1 ... 999
}

std::string TUserForm::ButtonCaption(int code) {
  switch (code) {
    case kChannelTalk:
      return "T";
    case kChannelC:
      return "C";
    case kChannelAll:
      return std::string(user_texts::kAll);
    case kChannelID:
      return "ID";
    case kViewU2:
      return "U2";
    default:
      return std::to_string(code);
  }
}

void TUserForm::RaiseButton(int code, bool scrambledText) {
  bool created = false;
  if (mode_ == 2 && code >= 1 && code <= 999) created = buttons_.try_emplace(code).second;
  auto it = buttons_.find(code);
  if (it == buttons_.end()) return;
  int& state = it->second.state;
  const int was = state;
  if (!scrambledText)
    state = 2;
  else if (state == 0)
    state = 1;
  if (created || state != was) OnButtonsChanged();
}

void TUserForm::MakeGroupMenu() {
  TTraceScope scope('U', kClass, "MakeGroupMenu");
  RebuildGroupItems();
  OnButtonsChanged();
}

bool TUserForm::RebuildGroupItems() {
  const std::array<std::string, 5> captions = groupCaptions_;
  checkItems_.clear();
  changeItems_.clear();
  visibleItems_.clear();
  const TGroupMgr& groups = l_.ids.GroupMgr();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = groups.GetGroupName(letter);
    if (!groups.GroupExists(std::string(1, letter))) continue;
    const std::string caption = name + "(&" + letter + ")";
    checkItems_.push_back({"Check" + std::string(1, letter), caption, letter, true, false});
    changeItems_.push_back({"ChangeGroup" + std::string(1, letter), caption, letter, true, false});
    visibleItems_.push_back({"GroupVisible" + std::string(1, letter), caption, letter, true,
                             main().GroupVisible(letter)});
    if (letter <= 'E') groupCaptions_[letter - 'A'] = name;
  }
  checkItems_.push_back({"CheckALL", std::string(user_texts::kAllGroups), kAllGroups, true, false});
  return captions != groupCaptions_;
}

void TUserForm::CopyGroupVisibleCheck() {
  for (TGroupMenuItem& item : visibleItems_) item.checked = main().GroupVisible(item.letter);
  if (view_ == kChannelID) ChangeChannelView(kChannelID);
}

void TUserForm::MakeMainWindow() {
  TTraceScope scope('U', kClass, "MakeMainWindow");
  const std::string title = main().ApplicationTitle();
  if (standsIn_ && caption_ == title) return;
  standsIn_ = true;
  caption_ = title;
  OnFrameChanged();
}

void TUserForm::ReturnMainWindow() {
  if (!standsIn_) return;
  standsIn_ = false;
  caption_ = std::string(user_texts::kCaption);
  OnFrameChanged();
}

void TUserForm::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  OnVisibleChanged(v);
}

bool TUserForm::CloseQuery() {
  TTraceScope scope('U', kClass, "FormCloseQuery");
  if (standsIn_) {
    main().Terminate();
    return true;
  }
  if (!main().MainFormVisible()) {
    std::string text(user_texts::kHideBoth1);
    text += '\r';
    text += user_texts::kHideBoth2;
    l_.ui.MessageBox(text, std::string(user_texts::kAppTitle), TMsgButtons::Ok, TMsgIcon::Warning);
    return false;
  }
  main().SetUserFormVisible(false);
  SetVisible(false);
  return true;
}

void TUserForm::Moved(const TFormBounds& b) {
  const int dx = b.Left - bounds_.Left, dy = b.Top - bounds_.Top;
  bounds_ = b;
  if (dx != 0 || dy != 0) main().PassLockedMove(dx, dy);
}

}  // namespace corvel
