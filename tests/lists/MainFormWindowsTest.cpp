#include <gtest/gtest.h>

#include <set>

#include "ListsFixture.h"
#include "MainFormFakes.h"
#include "views/MainForm.h"

namespace corvel {
namespace {
using test::Sj;
using test::Utf;
using V = std::vector<std::string>;

class MainFormWindowsTest : public ::testing::Test, public test::TListsFolder {
 protected:
  MainFormWindowsTest() { Open(); }
  void Open() {
    form.reset();
    form = std::make_unique<TMainForm>(settings, ui, loop, *ids);
    form->SetWindows({&userList, &input, nullptr, &notices, nullptr, nullptr});
    startLog = log.Take();
  }
  V Notices() {
    V out;
    for (const std::string& n : notices.shown) out.push_back(Utf(n));
    notices.shown.clear();
    return out;
  }

  test::TCallLog log;
  V startLog;  // what binding the windows did
  test::TFakeUserList userList{log};
  test::TFakeInput input{log};
  test::TFakeNotices notices;
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormWindowsTest, EngineNoticesFollowTheConnectionState) {
  form->EngineDisconnect();  // not connected yet: nothing
  form->LineClose();
  EXPECT_EQ(Notices(), V{});
  form->EngineConnect();
  form->EngineConnect();
  EXPECT_EQ(Notices(), V{"☆通信エンジンと接続しました。"});
  EXPECT_FALSE(form->Menu().Find("ConnectMenu")->enabled);
  form->LineClose();
  EXPECT_EQ(Notices(), V{"☆回線が切断されました。"});
  EXPECT_TRUE(form->EngineConnected());
  form->EngineDisconnect();
  form->EngineDisconnect();
  EXPECT_EQ(Notices(), V{"☆通信エンジンとの接続が切れました。"});
  EXPECT_TRUE(form->Menu().Find("ConnectMenu")->enabled);
  EXPECT_EQ(log.Take(), (V{"StopTimedBehaviour", "StopTimedBehaviour"}));
  form->AddSpace();
  EXPECT_EQ(Notices(), V{"☆半角ｽﾍﾟｰｽを付加して送信しました(Telnet接続用)"});
}

TEST_F(MainFormWindowsTest, TheWindowLockMovesTheOthersByTheSameDisplacement) {
  test::TFakeWindow terminal(0, 300), pages(0, 500);
  form->SetLockedWindow(TLockedWindow::Terminal, &terminal);
  form->SetLockedWindow(TLockedWindow::Page, &pages);
  auto& users = userList.bounds;
  std::vector<std::pair<int, int>> mainMoves;
  form->OnMove.Connect([&](int l, int t) { mainMoves.emplace_back(l, t); });

  // The user drags a window: it moves, then tells the main window.
  auto drag = [&](test::TFakeWindow& w, TLockedWindow which, int l, int t) {
    w.MoveTo(l, t);
    form->WindowMoved(which, l, t);
  };
  drag(terminal, TLockedWindow::Terminal, 10, 320);  // unlocked: alone
  EXPECT_EQ(users.Left, 534);
  ASSERT_TRUE(form->ToggleWindow("LockWindow"));
  EXPECT_TRUE(form->WindowLocked());
  drag(terminal, TLockedWindow::Terminal, 15, 310);
  EXPECT_EQ(users.Left, 539);
  EXPECT_EQ(users.Top, -10);
  EXPECT_EQ(pages.Left(), 5);
  EXPECT_EQ(pages.Top(), 490);
  EXPECT_EQ(form->Settings().Left, 539);
  EXPECT_EQ(form->Settings().Top, 22);
  EXPECT_EQ(mainMoves, (std::vector<std::pair<int, int>>{{539, 22}}));
  // The main window and the user list drive the others as well; the page window only follows.
  form->Moved(540, 30);
  EXPECT_EQ(terminal.Left(), 16);
  EXPECT_EQ(terminal.Top(), 318);
  // The user list passes its own moves as displacements.
  EXPECT_EQ(users.Left, 540);
  users.Left += 5;
  EXPECT_TRUE(form->PassLockedMove(5, 0));
  EXPECT_EQ(form->Settings().Left, 545);
  EXPECT_EQ(pages.Left(), 11);
  drag(pages, TLockedWindow::Page, 100, 100);
  EXPECT_EQ(terminal.Left(), 21);
  form->SetLockWindow(false);
  EXPECT_FALSE(form->PassLockedMove(5, 0));
  EXPECT_EQ(terminal.Left(), 21);
}

TEST_F(MainFormWindowsTest, TheTerminalWindowPassesItsMovesAndItsClosing) {
  test::TFakeWindow terminal(0, 300);
  form->SetLockedWindow(TLockedWindow::Terminal, &terminal);
  ITerminalMainWindow& side = form->TerminalSide();
  EXPECT_FALSE(side.PassLockedMove(3, 4));
  form->SetLockWindow(true);
  terminal.MoveTo(3, 304);  // the terminal moved itself
  EXPECT_TRUE(side.PassLockedMove(3, 4));
  EXPECT_EQ(terminal.Left(), 3);
  EXPECT_EQ(userList.bounds.Left, 537);
  EXPECT_EQ(form->Settings().Top, 36);
  EXPECT_TRUE(side.TerminalFormVisible());
  EXPECT_TRUE(side.AutoScrollMonitor());
  side.TerminalFormClosed();
  EXPECT_FALSE(side.TerminalFormVisible());
  EXPECT_FALSE(form->Menu().Find("OpenLogViewer")->enabled);
  EXPECT_TRUE(form->ToggleWindow("TerminalFormVisible"));
  EXPECT_TRUE(form->Menu().Find("OpenLogViewer")->enabled);
}

TEST_F(MainFormWindowsTest, ClosingIsRefusedWhileTheUserListIsHidden) {
  // Hidden by default, the main window leaves its menu to the user list.
  EXPECT_EQ(startLog, V{"user:MakeMainWindow"});
  V shown;
  form->OnShowWindow.Connect(
      [&](const std::string& name, bool on) { shown.push_back(name + (on ? " on" : " off")); });
  form->MakeMainWindow();
  EXPECT_EQ(log.Take(), V{"user:ReturnMainWindow"});
  form->SetUserFormVisible(false);
  EXPECT_FALSE(form->CloseQuery());
  EXPECT_EQ(Boxes(), V{"Pick画面とユーザー一覧画面を\r同時に非表示にすることはできません。"});
  EXPECT_TRUE(form->MainFormShown());
  form->SetUserFormVisible(true);
  EXPECT_TRUE(form->CloseQuery());
  EXPECT_FALSE(form->MainFormShown());
  EXPECT_FALSE(form->Menu().Find("MainFormVisible")->checked);
  EXPECT_EQ(Utf(form->Menu().Find("UserFormVisible")->caption), "ユーザー一覧");
  EXPECT_EQ(log.Take(), V{"user:MakeMainWindow"});
  // With the main window hidden the user list cannot be hidden from the menu.
  EXPECT_FALSE(form->ToggleWindow("UserFormVisible"));
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(form->ToggleWindow("MainFormVisible"));
  EXPECT_EQ(Utf(form->Menu().Find("UserFormVisible")->caption), "ﾕｰｻﾞｰ一覧ｳｨﾝﾄﾞｳを表示(&U)");
  EXPECT_TRUE(form->ToggleWindow("UserFormVisible"));
  EXPECT_FALSE(form->Settings().UserFormVisible);
  EXPECT_FALSE(userList.visible);
  EXPECT_EQ(shown, (V{"MainFormVisible on", "UserFormVisible off", "UserFormVisible on",
                      "MainFormVisible off", "MainFormVisible on", "UserFormVisible off"}));
}

TEST_F(MainFormWindowsTest, OneOfTheTwoWindowsIsAlwaysShownAtStart) {
  form.reset();
  settings.WriteRegBool("View", "MainForm", false);
  settings.WriteRegBool("View", "UserForm", false);
  Open();
  EXPECT_TRUE(form->Settings().UserFormVisible);
  EXPECT_TRUE(userList.visible);
  EXPECT_EQ(startLog, V{"user:MakeMainWindow"});
  form.reset();
  settings.WriteRegBool("View", "MainForm", true);
  settings.WriteRegBool("View", "UserForm", false);
  Open();
  EXPECT_FALSE(userList.visible);
  EXPECT_EQ(startLog, V{});
  EXPECT_EQ(Utf(form->Menu().Find("UserFormVisible")->caption), "ﾕｰｻﾞｰ一覧ｳｨﾝﾄﾞｳを表示(&U)");
}

TEST_F(MainFormWindowsTest, MenuCarriesTheNamedItemsCaptionsAndShortcuts) {
  const TMainMenu& menu = form->Menu();
  struct Case {
    const char* name;
    const char* caption;
    const char* shortCut;
  } cases[] = {
      {"ConnectMenu", "通信ｿﾌﾄと連動(&C)", ""},
      {"MainFormVisible", "PICKｳｨﾝﾄﾞｳを表示(&I)", "Ctrl+I"},
      {"UserFormVisible", "ユーザー一覧", "Ctrl+U"},  // standing in for the hidden main window
      {"PageFormVisible", "PAGE一覧ｳｨﾝﾄﾞｳを表示(&P)", "Ctrl+P"},
      {"TerminalFormVisible", "ﾀｰﾐﾅﾙｳｨﾝﾄﾞｳを表示(&T)", "Ctrl+T"},
      {"FaceFormVisible", "短文入力ｳｨﾝﾄﾞｳを表示(&F)", "Ctrl+W"},
      {"OpenLogViewer", "ﾛｸﾞ画面を表示(&L)", "Ctrl+L"},
      {"IDPickViewerVisible", "IDPickﾘｽﾄを表示(I)", ""},
      {"LockWindow", "ｳｨﾝﾄﾞｳﾛｯｸ(&W)", ""},
      {"ForRT", "ＲＴﾓｰﾄﾞ(&R)", ""},
      {"OnUser", "/user中(&U)", ""},
  };
  for (const Case& c : cases) {
    const TMenuItem* item = menu.Find(c.name);
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_EQ(Utf(item->caption), c.caption) << c.name;
    EXPECT_EQ(item->shortCut, c.shortCut) << c.name;
  }
  EXPECT_TRUE(menu.Find("AutoScrollMonitor")->checked);
  EXPECT_TRUE(menu.Find("AutoScrollEtc")->checked);
  EXPECT_TRUE(menu.Find("ForCB")->checked);
  EXPECT_FALSE(menu.Find("ForShortCut")->visible);
  // Every reassignable item exists, once.
  const V& names = TMainMenu::ShortCutNames();
  ASSERT_EQ(names.size(), 57u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 57u);
  for (const std::string& n : names) EXPECT_NE(menu.Find(n), nullptr) << n;
  EXPECT_EQ(menu.ItemOfShortCut("Ctrl+T")->name, "TerminalFormVisible");
}

TEST_F(MainFormWindowsTest, MenuItemsActHereOrReachTheApplication) {
  V others;
  std::vector<int> modes;
  V shown;
  form->OnMenu = [&](const std::string& name) { others.push_back(name); };
  form->OnChatModeChanged = [&](int mode) { modes.push_back(mode); };
  form->OnShowWindow.Connect(
      [&](const std::string& name, bool on) { shown.push_back(name + (on ? " on" : " off")); });
  EXPECT_TRUE(form->ShortCut("Ctrl+P"));
  EXPECT_FALSE(form->ShortCut("Ctrl+Y"));
  EXPECT_TRUE(form->Settings().PageFormVisible);
  form->MenuClick("ForCR");
  EXPECT_EQ(form->State().ChatMode, 2);
  EXPECT_TRUE(form->Menu().Find("ForCR")->checked);
  EXPECT_FALSE(form->Menu().Find("ForCB")->checked);
  EXPECT_EQ(Utf(form->PlaceName()), "部屋");
  form->MenuClick("GroupVisibleB");
  EXPECT_FALSE(form->GroupVisible('B'));
  form->MenuClick("ChangeGroup1");  // the submenu itself moves nobody
  form->MenuClick("IDMode");
  EXPECT_FALSE(form->Settings().IDMode);
  form->MenuClick("Exit1");
  form->MenuClick("ConnectMenu");
  form->EngineConnect();
  form->MenuClick("ConnectMenu");  // disabled while connected
  EXPECT_EQ(others, (V{"IDMode", "Exit1", "ConnectMenu"}));
  EXPECT_EQ(modes, std::vector<int>{2});
  EXPECT_EQ(shown, V{"PageFormVisible on"});
}

TEST_F(MainFormWindowsTest, MenuChangesAreAnnouncedOncePerRealChange) {
  V changed, replaced;
  TMainMenu& menu = form->Menu();
  menu.OnItemChanged.Connect([&](const std::string& name) { changed.push_back(name); });
  menu.OnItemsReplaced.Connect([&](const std::string& name) { replaced.push_back(name); });
  form->EngineConnect();                      // ConnectMenu disabled
  form->EngineConnect();                      // no change
  menu.SetCheckedByName("ForCB", true);       // already checked
  form->MenuClick("IDMode");                  // toggled
  form->MakeAutoCheckMenu({{"/ust", true}});  // Timer1 caption, check, visible; 2-10 hidden
  form->SetUsersRunning(true);                // OnUser checked and enabled
  menu.SetAvailableByName("Help1", false);
  form->ToggleWindow("MainFormVisible");  // checked, and the user list's item renamed
  EXPECT_EQ(changed, (V{"ConnectMenu", "IDMode", "Timer1", "Timer1", "Timer2", "Timer3", "Timer4",
                        "Timer5", "Timer6", "Timer7", "Timer8", "Timer9", "Timer10", "OnUser",
                        "OnUser", "Help1", "MainFormVisible", "UserFormVisible"}));
  EXPECT_FALSE(menu.Find("Help1")->Usable());
  EXPECT_FALSE(form->ShortCut(""));
  changed.clear();
  Put("AAA00001", "a", "A");
  form->MakeGroupMenu();  // the same groups: the items stay
  EXPECT_EQ(replaced, V{});
  ids->GroupMgr().AddGroup('K', "Kin", false);
  form->MakeGroupMenu();
  EXPECT_EQ(replaced, (V{"GroupVisible", "ChangeGroup1"}));
  // The caption follows the engine chosen.
  int captions = 0;
  form->OnCaptionChanged.Connect([&] { ++captions; });
  form->SetEngineName("MopTerm");
  form->SetEngineName("MopTerm");
  EXPECT_EQ(captions, 1);
}

TEST_F(MainFormWindowsTest, AnItemWithoutItsActionDoesNothing) {
  V others;
  form->OnMenu = [&](const std::string& name) { others.push_back(name); };
  form->Menu().SetAvailableByName("Exit1", false);
  form->Menu().SetShortCutByName("Exit1", "Alt+X");
  form->MenuClick("Exit1");
  EXPECT_FALSE(form->ShortCut("Alt+X"));
  form->Menu().SetAvailableByName("Exit1", true);
  EXPECT_TRUE(form->ShortCut("Alt+X"));
  EXPECT_EQ(others, V{"Exit1"});
  // Without a host for modal windows and a result window the data windows' items are off.
  for (const char* name : {"EditData", "EditGroup", "ListData", "EditData1"})
    EXPECT_FALSE(form->Menu().Find(name)->Usable()) << name;
  test::TFakeModal modal(log);
  TResultForm result(*ids, settings);
  form->SetWindows({&userList, &input, nullptr, &notices, &modal, &result});
  for (const char* name : {"EditData", "EditGroup", "ListData", "EditData1"})
    EXPECT_TRUE(form->Menu().Find(name)->Usable()) << name;
  form->SetWindows({&userList, &input, nullptr, &notices, nullptr, nullptr});
}

TEST_F(MainFormWindowsTest, DataMenuEditsGroupsAndListsEveryRecord) {
  test::TFakeModal modal(log);
  TResultForm result(*ids, settings);
  form->SetWindows({&userList, &input, nullptr, &notices, &modal, &result});
  modal.onGroup = [](TGroupForm& g) {
    g.Select(7);
    g.NameEdit = "Hobby";
    g.UpdateClick();
    g.OkClick();
  };
  log.Take();
  form->MenuClick("EditGroup");
  EXPECT_EQ(Utf(form->Menu().Find("GroupVisibleH")->caption), "Hobby(&H)");
  EXPECT_EQ(log.Take(), (V{"ShowModal groups", "user:MakeGroupMenu", "user:Repaint"}));

  Put("AAA00001", "a", "H");
  Put("BBB00002", "b", "A");
  form->MenuClick("ListData");
  EXPECT_TRUE(result.Visible);
  EXPECT_EQ(result.RowCount(), 2);
  // The result window's entries are the main window's actions.
  form->DrawLine("AAA00001", "  4", false, "  1", "H", "a", "a");
  log.Take();
  result.Select(0);
  result.PopupAction(uaWho);
  result.ChangeGroup('B');
  EXPECT_EQ(log.Take(), (V{"AddHistory [/w AAA00001]", "user:Update AAA00001"}));
  EXPECT_EQ(form->AllViewer().Cell(0, TMainForm::ccGroup), "B");
  form->SetWindows({&userList, &input, nullptr, &notices, nullptr, nullptr});
}

TEST_F(MainFormWindowsTest, ReassignedShortcutsAreKeptAndBadOnesFallBack) {
  const V& names = TMainMenu::ShortCutNames();
  int terminal = 0, log = 0, exitItem = 0;
  for (size_t n = 0; n < names.size(); ++n) {
    if (names[n] == "TerminalFormVisible") terminal = static_cast<int>(n);
    if (names[n] == "OpenLogViewer") log = static_cast<int>(n);
    if (names[n] == "Exit1") exitItem = static_cast<int>(n);
  }
  form.reset();
  settings.WriteRegString("Etc", "ShortCut-" + std::to_string(terminal), "Ctrl+Shift+F5");
  settings.WriteRegString("Etc", "ShortCut-" + std::to_string(log), "Ctrl+Banana");
  settings.WriteRegString("Etc", "ShortCut-" + std::to_string(exitItem), "Alt+X");
  Open();
  EXPECT_EQ(form->Menu().Find("TerminalFormVisible")->shortCut, "Ctrl+Shift+F5");
  EXPECT_EQ(form->Menu().Find("OpenLogViewer")->shortCut, "Ctrl+L");
  EXPECT_EQ(form->Menu().Find("Exit1")->shortCut, "Alt+X");
  form.reset();
  EXPECT_EQ(settings.ReadRegString("Etc", "ShortCut-" + std::to_string(log), "?"), "Ctrl+L");
  EXPECT_EQ(settings.ReadRegString("Etc", "ShortCut-" + std::to_string(terminal), "?"),
            "Ctrl+Shift+F5");
  for (const char* text : {"F1", "Shift+F12", "Alt+Del", "Ctrl+0", "Ctrl+Tab"})
    EXPECT_TRUE(IsShortCutText(text)) << text;
  for (const char* text : {"F13", "F0", "Ctrl+", "ctrl+a", "Ctrl+AB", "+A"})
    EXPECT_FALSE(IsShortCutText(text)) << text;
}

TEST_F(MainFormWindowsTest, SettingsAreReadAtCreationAndWrittenBackWithTheirDefaults) {
  form.reset();
  // Defaults written back by a form that read nothing.
  Open();
  form.reset();
  struct Case {
    const char* section;
    const char* name;
    const char* value;
  } defaults[] = {
      {"Window", "M-Left", "534"},
      {"Window", "M-Height", "257"},
      {"View", "GroupA", "1"},
      {"View", "MainForm", "0"},
      {"View", "UserForm", "1"},
      {"View", "TerminalForm", "1"},
      {"Column", "A-Job", "25"},
      {"Column", "P-Handle2", "9999"},
      {"Etc", "EnterEvent", "6"},
      {"Etc", "SpaceEvent", "1"},
      {"Etc", "AutoGetGroup", "E"},
      {"Etc", "A-SortDir", "1"},
      {"View", "AllViewerHeight", "100"},
      {"View", "A-Color", "16777215"},
      {"Etc", "ChatMode", "0"},
      {"View", "LockWindow", "0"},
  };
  for (const Case& c : defaults) {
    std::string text = settings.ReadRegString(c.section, c.name, "(missing)");
    // Booleans may be stored in either of the store's forms; compare as the store reads them.
    if (std::string(c.value) == "0" || std::string(c.value) == "1")
      EXPECT_EQ(settings.ReadRegInteger(c.section, c.name, -9), std::stoi(c.value)) << c.name;
    else
      EXPECT_EQ(text, c.value) << c.name;
  }

  settings.WriteRegInteger("Etc", "ChatMode", 1);
  settings.WriteRegBool("View", "GroupC", false);
  settings.WriteRegInteger("Column", "P-ID", 77);
  settings.WriteRegInteger("Etc", "A-SortColumn", 2);
  settings.WriteRegInteger("Etc", "A-SortDir", -1);
  settings.WriteRegBool("Etc", "AutoGet", true);
  settings.WriteRegString("Etc", "AutoGetGroup", "B");
  settings.WriteRegInteger("Etc", "EnterEvent", 42);  // out of range: the default
  Open();
  EXPECT_EQ(form->State().ChatMode, 1);
  EXPECT_TRUE(form->Menu().Find("ForRT")->checked);
  EXPECT_FALSE(form->GroupVisible('C'));
  EXPECT_TRUE(form->GroupVisible('D'));
  EXPECT_EQ(form->PickedViewer().ColumnWidth(TMainForm::ccID), 77);
  EXPECT_EQ(form->AllViewer().SortColumn(), 2);
  EXPECT_EQ(form->AllViewer().SortDirection(), -1);
  EXPECT_TRUE(form->State().AutoGet);
  EXPECT_EQ(form->State().AutoGetGroup, "B");
  EXPECT_EQ(form->Settings().EnterEvent, 6);
  EXPECT_EQ(Utf(form->AllViewer().ColumnTitle(TMainForm::ccHandle2)), "登録ﾊﾝﾄﾞﾙ");
  EXPECT_EQ(Utf(form->Caption()), "コルベル");
  form->SetEngineName("EmTerm95");
  EXPECT_EQ(Utf(form->Caption()), "コルベル for EmTerm95");
  form->AllViewer().ClickHeader(TMainForm::ccHandle);
  form.reset();
  EXPECT_EQ(settings.ReadRegInteger("Etc", "A-SortColumn", -9), TMainForm::ccHandle);
  EXPECT_EQ(settings.ReadRegInteger("Etc", "A-SortDir", -9), 1);
}

}  // namespace
}  // namespace corvel
