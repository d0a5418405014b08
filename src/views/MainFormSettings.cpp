// The main window's settings: read when it is created, written back under the same names when
// it is destroyed.
#include "log/Trace.h"
#include "views/MainForm.h"
#include "views/MainFormMenuTexts.h"

namespace corvel {
namespace {
const char* const kColumnKeys[TMainForm::ccCount] = {"Job",   "Channel", "ID",
                                                     "Group", "Handle",  "Handle2"};

int OneOf(int value, int lo, int hi, int def) {
  return value >= lo && value <= hi ? value : def;
}
}  // namespace

void TMainForm::ReadSettings() {
  const TRegSettings& r = settings_;
  r.ReadRegFont("Main", s_.MainFont, TFontSpec{});
  r.ReadRegFont("Pick", s_.PickFont, TFontSpec{});
  s_.Engine = r.ReadRegInteger("Etc", "Engine", 0);
  s_.HiLevelConfig = r.ReadRegBool("Etc", "HiLevelConfig", false);
  s_.Left = r.ReadRegInteger("Window", "M-Left", 534);
  s_.Top = r.ReadRegInteger("Window", "M-Top", 32);
  s_.Width = r.ReadRegInteger("Window", "M-Width", 266);
  s_.Height = r.ReadRegInteger("Window", "M-Height", 257);
  TFormBounds b = KeepOnScreen({s_.Left, s_.Top, s_.Width, s_.Height}, WorkAreasOf(screens_));
  s_.Left = b.Left;
  s_.Top = b.Top;
  for (int i = 0; i < 26; ++i)
    s_.GroupVisible[i] = r.ReadRegBool("View", "Group" + std::string(1, 'A' + i), true);
  s_.AllViewerVisible = r.ReadRegBool("View", "AllViewer", true);
  s_.IDPickViewerVisible = r.ReadRegBool("View", "IDPickViewer", true);
  s_.MainFormVisible = r.ReadRegBool("View", "MainForm", false);
  s_.UserFormVisible = r.ReadRegBool("View", "UserForm", true);
  s_.PageFormVisible = r.ReadRegBool("View", "PageForm", false);
  s_.TerminalFormVisible = r.ReadRegBool("View", "TerminalForm", true);
  s_.IDList = r.ReadRegBool("View", "IDList", true);
  s_.IDMode = r.ReadRegBool("View", "IDMode", true);
  s_.ViewPrior = r.ReadRegBool("View", "ViewPrior", false);
  state_.ChatMode = OneOf(r.ReadRegInteger("Etc", "ChatMode", 0), 0, 2, 0);
  s_.AllViewerHeight = r.ReadRegInteger("View", "AllViewerHeight", 100);
  for (int c = 0; c < ccCount; ++c) {
    int a = r.ReadRegInteger("Column", std::string("A-") + kColumnKeys[c], s_.AWidths[c]);
    int p = r.ReadRegInteger("Column", std::string("P-") + kColumnKeys[c], s_.PWidths[c]);
    if (a >= 0) s_.AWidths[c] = a;
    if (p >= 0) s_.PWidths[c] = p;
  }
  s_.AColor = r.ReadRegColor("View", "A-Color", 0xFFFFFF);
  s_.PColor = r.ReadRegColor("View", "P-Color", 0xFFFFFF);
  s_.DoubleClick = OneOf(r.ReadRegInteger("Etc", "DoubleClick", 0), 0, 7, 0);
  s_.EnterEvent = OneOf(r.ReadRegInteger("Etc", "EnterEvent", 6), 0, 7, 6);
  s_.SpaceEvent = OneOf(r.ReadRegInteger("Etc", "SpaceEvent", 1), 0, 7, 1);
  state_.AutoGet = r.ReadRegBool("Etc", "AutoGet", false);
  state_.AutoGetGroup = r.ReadRegString("Etc", "AutoGetGroup", "E");
  s_.ASortColumn = OneOf(r.ReadRegInteger("Etc", "A-SortColumn", 0), 0, ccCount - 1, 0);
  s_.PSortColumn = OneOf(r.ReadRegInteger("Etc", "P-SortColumn", 0), 0, ccCount - 1, 0);
  s_.ASortDir = r.ReadRegInteger("Etc", "A-SortDir", 1) < 0 ? -1 : 1;
  s_.PSortDir = r.ReadRegInteger("Etc", "P-SortDir", 1) < 0 ? -1 : 1;
  s_.InvalidateTime = r.ReadRegInteger("Etc", "InvalidateTime", 0);
  if (s_.InvalidateTime < 0) s_.InvalidateTime = 0;
  state_.AutoReplyPage = r.ReadRegBool("Etc", "AutoReplyPage", false);
  s_.LockWindow = r.ReadRegBool("View", "LockWindow", false);
  menu_.ReadShortCuts(r);

  menu_.SetCheckedByName("MainFormVisible", s_.MainFormVisible);
  menu_.SetCheckedByName("UserFormVisible", s_.UserFormVisible);
  menu_.SetCheckedByName("PageFormVisible", s_.PageFormVisible);
  menu_.SetCheckedByName("TerminalFormVisible", s_.TerminalFormVisible);
  menu_.SetCheckedByName("AllViewerVisible", s_.AllViewerVisible);
  menu_.SetCheckedByName("IDPickViewerVisible", s_.IDPickViewerVisible);
  menu_.SetCheckedByName("IDListCheck", s_.IDList);
  menu_.SetCheckedByName("IDMode", s_.IDMode);
  menu_.SetCheckedByName("ViewPriority", s_.ViewPrior);
  menu_.SetCheckedByName("LockWindow", s_.LockWindow);
  // With the main window hidden the user list stands in for it under this name.
  if (!s_.MainFormVisible) menu_.SetCaptionByName("UserFormVisible", menutext::mUserList);
  SetChatMode(state_.ChatMode);
}

void TMainForm::WriteSettings() {
  TRegSettings& w = settings_;
  w.WriteRegFont("Main", s_.MainFont);
  w.WriteRegFont("Pick", s_.PickFont);
  w.WriteRegInteger("Etc", "Engine", s_.Engine);
  w.WriteRegBool("Etc", "HiLevelConfig", s_.HiLevelConfig);
  w.WriteRegInteger("Window", "M-Left", s_.Left);
  w.WriteRegInteger("Window", "M-Top", s_.Top);
  w.WriteRegInteger("Window", "M-Width", s_.Width);
  w.WriteRegInteger("Window", "M-Height", s_.Height);
  for (int i = 0; i < 26; ++i)
    w.WriteRegBool("View", "Group" + std::string(1, 'A' + i), s_.GroupVisible[i]);
  w.WriteRegBool("View", "AllViewer", s_.AllViewerVisible);
  w.WriteRegBool("View", "IDPickViewer", s_.IDPickViewerVisible);
  w.WriteRegBool("View", "MainForm", s_.MainFormVisible);
  w.WriteRegBool("View", "UserForm", s_.UserFormVisible);
  w.WriteRegBool("View", "PageForm", s_.PageFormVisible);
  w.WriteRegBool("View", "TerminalForm", s_.TerminalFormVisible);
  w.WriteRegBool("View", "IDList", s_.IDList);
  w.WriteRegBool("View", "IDMode", s_.IDMode);
  w.WriteRegBool("View", "ViewPrior", s_.ViewPrior);
  w.WriteRegInteger("Etc", "ChatMode", state_.ChatMode);
  w.WriteRegInteger("View", "AllViewerHeight", s_.AllViewerHeight);
  for (int c = 0; c < ccCount; ++c) {
    w.WriteRegInteger("Column", std::string("A-") + kColumnKeys[c], all_.ColumnWidth(c));
    w.WriteRegInteger("Column", std::string("P-") + kColumnKeys[c], picked_.ColumnWidth(c));
  }
  w.WriteRegColor("View", "A-Color", s_.AColor);
  w.WriteRegColor("View", "P-Color", s_.PColor);
  w.WriteRegInteger("Etc", "DoubleClick", s_.DoubleClick);
  w.WriteRegInteger("Etc", "EnterEvent", s_.EnterEvent);
  w.WriteRegInteger("Etc", "SpaceEvent", s_.SpaceEvent);
  w.WriteRegBool("Etc", "AutoGet", state_.AutoGet);
  w.WriteRegString("Etc", "AutoGetGroup", state_.AutoGetGroup);
  w.WriteRegInteger("Etc", "A-SortColumn", all_.SortColumn());
  w.WriteRegInteger("Etc", "P-SortColumn", picked_.SortColumn());
  w.WriteRegInteger("Etc", "A-SortDir", all_.SortDirection());
  w.WriteRegInteger("Etc", "P-SortDir", picked_.SortDirection());
  w.WriteRegInteger("Etc", "InvalidateTime", s_.InvalidateTime);
  w.WriteRegBool("Etc", "AutoReplyPage", state_.AutoReplyPage);
  w.WriteRegBool("View", "LockWindow", s_.LockWindow);
  menu_.WriteShortCuts(w);
}

}  // namespace corvel
