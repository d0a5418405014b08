#include <gtest/gtest.h>

#include "Sjis.h"
#include "UserFormFixture.h"

namespace corvel::test {
namespace {

using S = std::vector<std::string>;

TEST_F(UserFormTest, RowsOfTheShownChannelAreShownAndEveryRowRaisesItsButton) {
  TUserForm& f = Make();
  f.ChangeChannelView(12);
  Arrive("1", " 12S", "AAA00001");  // scrambled: blue while only scrambled rows came
  EXPECT_EQ(f.ButtonState(12), 1);
  Arrive("2", "  3", "AAA00002");  // another channel: not shown, its button red
  EXPECT_EQ(f.ButtonState(3), 2);
  Arrive("3", " 12", "AAA00003");
  EXPECT_EQ(f.ButtonState(12), 2);
  Arrive("4", " 12S", "AAA00004");  // red stays red
  EXPECT_EQ(f.ButtonState(12), 2);
  Arrive("5", "TALK", "AAA00005");
  EXPECT_EQ(f.ButtonState(-5), 2);
  Arrive("6", " 77", "AAA00006");  // no button 77 outside mode 2
  EXPECT_FALSE(f.HasButton(77));
  EXPECT_EQ(IDs(), (S{"AAA00001", "AAA00003", "AAA00004"}));
  EXPECT_TRUE(f.UserList().Selected(0));
  EXPECT_TRUE(f.UserList().Updating());  // a burst of rows is shown when its 200 ms end
  loop.Advance(200);
  EXPECT_FALSE(f.UserList().Updating());

  f.SetScrambled(false);  // refills without the scrambled channel's rows
  EXPECT_EQ(IDs(), S{"AAA00003"});
  Arrive("7", " 12S", "AAA00007");
  EXPECT_EQ(IDs(), S{"AAA00003"});
}

TEST_F(UserFormTest, ReplacedRowsGoAndTheSecondStatusViewKeepsItsSendColumn) {
  TUserForm& f = Make();
  f.ChangeChannelView(1);
  Arrive("5", "  1", "AAA00001");
  Arrive("5", "  1", "BBB00002", " ", "h", true);  // the job moved to another user
  EXPECT_EQ(IDs(), S{"BBB00002"});
  Arrive("9", "  1", "BBB00002", " ", "h2", false, true);  // the ID came again
  EXPECT_EQ(IDs(), S{"BBB00002"});
  EXPECT_EQ(f.UserList().Cell(0, ucJob), "9");

  const std::string yes = Sj("○");
  f.AddUSTList("CCC00003  Hanako             " + yes);
  f.ChangeChannelView(kViewU2);
  EXPECT_EQ(f.UserList().ColumnTitle(ucJob), "SEND");
  ASSERT_EQ(IDs(), S{"CCC00003"});
  EXPECT_EQ(f.UserList().Cell(0, ucJob), yes);
  EXPECT_EQ(f.UserList().Cell(0, ucHandle), "Hanako");
  Arrive("12", "  1", "CCC00003", " ", "Hanako");
  ASSERT_EQ(f.UserList().FindRow(ucID, "CCC00003"), f.UserList().RowCount() - 1);
  EXPECT_EQ(f.UserList().Cell(f.UserList().FindRow(ucID, "CCC00003"), ucJob), yes);
  f.AddUSTList("not a listing row");
  EXPECT_EQ(f.USTList().size(), 2u);
}

TEST_F(UserFormTest, TheIDViewShowsOnlyVisibleDefinedGroups) {
  Register("AAA00001", "reg", "B");
  TUserForm& f = Make();
  f.ChangeChannelView(kChannelID);
  Arrive("1", "  1", "AAA00001", "B");
  Arrive("2", "  1", "BBB00002", " ");  // no group: "@", never shown here
  main.hiddenGroups = {'C'};
  Arrive("3", "  1", "CCC00003", "C");
  EXPECT_EQ(IDs(), S{"AAA00001"});
  f.ChangeChannelView(kChannelAll);
  EXPECT_EQ(IDs().size(), 3u);
  Arrive("4", "  2", "DDD00004", "?");  // an unknown group shows as a space
  EXPECT_EQ(f.UserList().Cell(f.UserList().FindRow(ucID, "DDD00004"), ucGroup), " ");
  main.hiddenGroups.clear();
  f.ChangeChannelView(kChannelID);
  EXPECT_EQ(IDs(), (S{"AAA00001", "CCC00003"}));
  EXPECT_EQ(main.visibleUsers, 3);
  EXPECT_TRUE(f.UserButtonEnabled());
  main.hiddenGroups = {'B'};
  f.CopyGroupVisibleCheck();  // group B switched off in the main window: the view follows
  EXPECT_EQ(IDs(), S{"CCC00003"});
}

TEST_F(UserFormTest, TheConversationListFillsTheCView) {
  TUserForm& f = Make();
  Arrive("1", "  4", "AAA00001");
  Arrive("2", "  4", "BBB00002");
  f.AddCommonList("BBB00002");
  EXPECT_EQ(f.ButtonState(kChannelC), 2);
  f.ChangeChannelView(kChannelC);
  EXPECT_EQ(IDs(), S{"BBB00002"});
  f.AddCommonList("AAA00001");  // copied in while "C" is shown
  f.AddCommonList("AAA00001");
  EXPECT_EQ(IDs(), (S{"AAA00001", "BBB00002"}));
  Arrive("3", "  5", "BBB00002");  // a later row of a listed ID replaces its row
  EXPECT_EQ(IDs(), (S{"AAA00001", "BBB00002"}));
  Arrive("4", "  5", "ZZZ00009");  // not talked with
  EXPECT_EQ(IDs().size(), 2u);

  f.UserList().ClearSelection();
  f.UserList().SetSelected(0, true);
  EXPECT_TRUE(f.KeyDown(TUserKey::Delete, {}));
  EXPECT_EQ(main.actions, S{"20:AAA00001"});
  f.RemoveCommonList("AAA00001");
  EXPECT_EQ(IDs(), S{"BBB00002"});
  EXPECT_EQ(f.CommonList(), S{"BBB00002"});

  f.PrepareChannelPopup(kChannelC);
  ASSERT_NE(f.ChannelPopupItem("ClearChList"), nullptr);
  f.ChannelPopupClick("ClearChList");
  EXPECT_TRUE(f.CommonList().empty());
  EXPECT_EQ(f.ButtonState(kChannelC), 0);
  EXPECT_EQ(f.UserList().RowCount(), 0);
}

TEST_F(UserFormTest, ButtonsAreRecreatedPerModeAndRoomsGetButtonsAsTheyAppear) {
  TUserForm& f = Make();
  auto channels = [&] {
    int n = 0;
    for (int code : f.ButtonCodes()) n += code > 0;
    return n;
  };
  EXPECT_EQ(channels(), 30);
  f.ChangeChannelView(25);
  f.SetChatMode(1);
  EXPECT_EQ(channels(), 2);
  f.ChangeChannelView(2);
  main.mode = 2;
  f.SetChatMode(2);
  EXPECT_EQ(channels(), 12);
  Arrive("1", " 40", "AAA00001");
  EXPECT_TRUE(f.HasButton(40));
  EXPECT_EQ(f.ButtonState(40), 2);
  Arrive("2", "999", "AAA00002");
  Arrive("3", "1000", "AAA00003");
  EXPECT_TRUE(f.HasButton(999));
  EXPECT_FALSE(f.HasButton(1000));
  f.ChangeChannelView(999);
  EXPECT_EQ(IDs(), S{"AAA00002"});
  f.PrepareUserPopup();
  EXPECT_TRUE(f.UserPopupItem("Scrambled")->visible);  // a channel view
  f.PrepareChannelPopup(999);
  ASSERT_NE(f.ChannelPopupItem("Users"), nullptr);
  EXPECT_EQ(f.ChannelPopupItem("Users")->caption, Sj("部屋999のﾕｰｻﾞｰﾘｽﾄの取得(&L)"));
  f.ChangeChannelView(40);
  f.SetChatMode(2);  // the shown room keeps its button
  EXPECT_TRUE(f.HasButton(40));
  EXPECT_EQ(f.UserList().ColumnTitle(ucChannel), "Room");
  f.SetChatMode(3);
  EXPECT_EQ(channels(), 1);
  f.ChangeChannelView(30);  // no such button: nothing changes
  EXPECT_EQ(f.ShownView(), 40);
}

TEST_F(UserFormTest, KeysWalkTheButtonsAndRunTheChosenActions) {
  TUserForm& f = Make();
  f.ChangeChannelView(30);
  EXPECT_TRUE(f.KeyDown(TUserKey::Right, {}));  // past the last channel: wraps to "T"
  EXPECT_EQ(f.ShownView(), kChannelTalk);
  f.KeyDown(TUserKey::Left, {});
  EXPECT_EQ(f.ShownView(), 30);
  f.ChangeChannelView(kViewU2);
  f.KeyDown(TUserKey::Right, {});
  EXPECT_EQ(f.ShownView(), 1);
  EXPECT_FALSE(f.KeyDown(TUserKey::Delete, {}));  // only in "C"

  Arrive("7", "  1", "AAA00001");
  Arrive("8", "  1", "BBB00002");
  f.UserList().SetSelected(1, true);
  main.enter = 6;
  main.space = 7;
  main.doubleClick = 7;  // who: for keys only
  f.KeyDown(TUserKey::Enter, {});
  f.KeyDown(TUserKey::LetterA, {});
  f.DoubleClick();
  EXPECT_EQ(main.actions, (S{"19:BBB00002", "19:AAA00001", "16:BBB00002", "16:AAA00001"}));
  EXPECT_TRUE(f.KeyDown(TUserKey::Other, {.shift = true}));
  EXPECT_TRUE(f.KeyDown(TUserKey::Right, {.shift = true}));  // still walks the buttons
  EXPECT_EQ(f.ShownView(), 2);
  f.ChangeChannelView(1);
  f.RowClicked(1);
  EXPECT_EQ(input.calls, (S{"focus", "select BBB00002"}));
  struct Case {
    int action, tag;
  } cases[] = {{0, 9}, {1, 13}, {2, 14}, {3, 15}, {4, 17}, {5, 18}, {6, 19}, {8, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(TUserForm::ActionTag(c.action, true), c.tag) << c.action;
}

TEST_F(UserFormTest, CheckingAGroupSendsItsWhoCommands200MsApart) {
  for (auto id : {"BBB00001", "BBB00002", "BBB00003"}) Register(id, "h", "B");
  Register("CCC00001", "h", "C");
  TUserForm& f = Make();
  f.GroupButtonClick('B');
  EXPECT_EQ(f.WhoQueue().size(), 3u);
  loop.Advance(199);
  EXPECT_TRUE(input.calls.empty());
  loop.Advance(1);
  EXPECT_EQ(input.calls, S{"/who BBB00001"});
  loop.Advance(400);
  EXPECT_EQ(input.calls, (S{"/who BBB00001", "/who BBB00002", "/who BBB00003"}));
  EXPECT_EQ(loop.TimerCount(), 0u);

  input.calls.clear();
  f.PrepareChannelPopup(1);
  EXPECT_TRUE(f.ChannelPopupItem("CheckC")->enabled);
  EXPECT_FALSE(f.ChannelPopupItem("CheckA")->enabled);  // no registered IDs
  f.ChannelPopupClick("CheckALL");
  loop.Advance(2000);
  EXPECT_EQ(input.calls.size(), 4u);
}

TEST_F(UserFormTest, ChangingTheGroupOfSelectedRowsUpdatesOrCreatesRecords) {
  Register("AAA00001", "old", "A");
  TUserForm& f = Make();
  Arrive("1", "  1", "AAA00001");
  Arrive("2", "  1", "BBB00002", " ", "newbie");
  f.UserList().SetSelected(0, true);
  f.UserList().SetSelected(1, true);
  f.ChangeGroup('C');
  ASSERT_TRUE(ids->FindData("AAA00001"));
  EXPECT_EQ(ids->GetGroup(), "C");
  ASSERT_TRUE(ids->FindData("BBB00002"));
  EXPECT_EQ(ids->GetGroup(), "C");
  EXPECT_EQ(ids->GetHandle(), "newbie");
  EXPECT_EQ(main.updated, (S{"AAA00001", "BBB00002"}));
  EXPECT_EQ(main.invalidated, 1);
  f.UpdateByChangeGroup("BBB00002");
  EXPECT_EQ(f.UserList().Cell(f.UserList().FindRow(ucID, "BBB00002"), ucGroup), "C");
  EXPECT_EQ(f.UserList().Cell(f.UserList().FindRow(ucID, "BBB00002"), ucRegHandle), "newbie");
}

TEST_F(UserFormTest, ClearingEmptiesChannelViewsAndResetsButtons) {
  TUserForm& f = Make();
  Arrive("1", "  1", "AAA00001");
  Arrive("2", "  2", "BBB00002");
  f.ChangeChannelView(kChannelAll);
  f.ClearUserListOne(2);
  EXPECT_EQ(IDs(), S{"AAA00001"});
  EXPECT_EQ(f.ButtonState(2), 0);
  EXPECT_EQ(f.ButtonState(1), 2);
  f.ClearUserList();  // "全" is no channel view: its rows stay
  EXPECT_EQ(IDs().size(), 1u);
  EXPECT_EQ(f.ButtonState(1), 0);
  f.ChangeChannelView(1);
  f.ClearUserListOne(1);
  EXPECT_EQ(f.UserList().RowCount(), 0);
  Arrive("3", "  1", "CCC00003");
  f.ClearUserList();  // a channel view empties
  EXPECT_EQ(f.UserList().RowCount(), 0);
}

TEST_F(UserFormTest, MenusCarryGroupNamesAndTheViewsItems) {
  TUserForm& f = Make();
  ASSERT_EQ(f.CheckGroupItems().size(), 6u);  // A to E and every group
  EXPECT_EQ(f.CheckGroupItems().back().name, "CheckALL");
  EXPECT_EQ(f.CheckGroupItems().back().caption, Sj("全グループ"));
  const TGroupMenuItem& b = f.ChangeGroupItems()[1];
  EXPECT_EQ(b.name, "ChangeGroupB");
  EXPECT_EQ(b.caption, ids->GroupMgr().GetGroupName('B') + "(&B)");
  EXPECT_EQ(f.GroupButtonCaptions()[4], ids->GroupMgr().GetGroupName('E'));

  f.PrepareChannelPopup(7);
  EXPECT_EQ(f.ChannelPopupItem("Tune")->caption, Sj("7CHへ移動(&C)"));
  EXPECT_FALSE(f.ChannelPopupItem("GetList")->visible);
  EXPECT_EQ(f.ChannelPopupItem("Ust2"), nullptr);
  ui.QueueAnswer("s3cret");
  f.ChannelPopupClick("Scramble");
  f.ChannelPopupClick("Monitor");
  EXPECT_EQ(input.calls, (S{"scramble s3cret", "mon 7"}));
  f.PrepareChannelPopup(kChannelTalk);
  EXPECT_EQ(f.ChannelPopupItem("Users")->caption, Sj("ﾄｰｸ中のﾕｰｻﾞｰﾘｽﾄの取得(&L)"));
  EXPECT_EQ(f.ChannelPopupItem("Tune"), nullptr);
  main.mode = 2;
  f.SetChatMode(2);
  f.PrepareChannelPopup(3);
  EXPECT_EQ(f.ChannelPopupItem("Users")->caption, Sj("部屋3のﾕｰｻﾞｰﾘｽﾄの取得(&L)"));
  EXPECT_TRUE(f.ChannelPopupItem("GetList")->visible);

  Register("AAA00001", "h", "A");
  ids->ChangePageStatus("AAA00001", true);
  Arrive("1", "  1", "AAA00001");
  Arrive("2", "  1", "BBB00002");
  EXPECT_EQ(f.RowMarks(f.UserList().FindRow(ucID, "AAA00001")), (TRowMarks{false, true}));
  EXPECT_EQ(f.RowMarks(f.UserList().FindRow(ucID, "BBB00002")), TRowMarks{});
  f.PrepareUserPopup();
  EXPECT_TRUE(f.UserPopupItem("Profile1")->enabled);  // one row selected
  EXPECT_TRUE(f.UserPopupItem("AutoPageSend")->checked);
  EXPECT_FALSE(f.UserPopupItem("DeleteData1")->visible);
  EXPECT_TRUE(f.UserPopupItem("Scrambled")->visible);
  EXPECT_FALSE(f.UserPopupItem("Remote1")->visible);
  f.UserList().SetSelected(1, true);
  f.MouseMoved({.ctrl = true});
  f.PrepareUserPopup();
  EXPECT_FALSE(f.UserPopupItem("EditData1")->enabled);
  EXPECT_TRUE(f.UserPopupItem("Page1")->enabled);
  EXPECT_TRUE(f.UserPopupItem("Remote1")->visible);
  f.UserPopupClick("EditData1");  // one user only: disabled with two rows
  f.UserPopupClick("Page1");
  EXPECT_EQ(main.actions, (S{"13:BBB00002", "13:AAA00001"}));
  f.UserPopupClick("Scrambled");
  EXPECT_FALSE(f.Scrambled());
}

TEST_F(UserFormTest, ClosingHidesRefusesOrEndsTheProgram) {
  TUserForm& f = Make();
  std::vector<bool> shown;
  int frames = 0;
  f.OnVisibleChanged.Connect([&](bool on) { shown.push_back(on); });
  f.OnFrameChanged.Connect([&] { ++frames; });
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_EQ(shown, std::vector<bool>{false});
  EXPECT_EQ(main.userFormVisible, false);
  main.mainVisible = false;
  f.SetVisible(true);
  EXPECT_FALSE(f.CloseQuery());
  EXPECT_EQ(ui.BoxTexts(), S{Sj("Pick画面とユーザー一覧画面を") + "\r" +
                             Sj("同時に非表示にすることはできません。")});
  EXPECT_TRUE(f.Visible());
  f.MakeMainWindow();
  f.MakeMainWindow();
  EXPECT_EQ(f.Caption(), Sj("コルベル"));
  EXPECT_TRUE(f.StandsInForMain());
  EXPECT_EQ(frames, 1);
  main.title = Sj("コルベル for MopTerm");  // the application's title follows the engine
  f.MakeMainWindow();
  EXPECT_EQ(f.Caption(), Sj("コルベル for MopTerm"));
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_EQ(main.terminated, 1);
  // The main window shown again takes its menu back: closing only hides the list again.
  f.ReturnMainWindow();
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(f.StandsInForMain());
  EXPECT_EQ(f.Caption(), Sj("ﾕｰｻﾞｰ一覧ｳｨﾝﾄﾞｳ"));
  main.mainVisible = true;
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_EQ(main.terminated, 1);
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

TEST_F(UserFormTest, SettingsRoundTripAndTheSortDirection) {
  settings.WriteRegInteger("Window", "U-Left", 5000);  // beyond the screen
  settings.WriteRegBool("Etc", "U-Scrambled", false);
  settings.WriteRegBool("Etc", "U-UserButtonC", false);
  TUserForm& f = Make();
  EXPECT_EQ(f.Bounds(), (TFormBounds{1024 - 266, 0, 266, 388}));
  EXPECT_FALSE(f.Scrambled());
  EXPECT_FALSE(f.BottomButtons()[4]);
  EXPECT_TRUE(f.BottomButtons()[0]);
  EXPECT_EQ(f.UserList().ColumnWidth(ucRegHandle), 9999);
  EXPECT_EQ(f.UserList().ColumnTitle(ucGroup), Sj("ｸﾞﾙｰﾌﾟ"));
  f.ClickHeader(ucGroup);
  f.ClickHeader(ucGroup);  // the same header twice: descending
  EXPECT_EQ(f.UserList().SortDirection(), -1);
  f.UserList().SetColumnWidth(ucID, 77);
  form.reset();
  EXPECT_EQ(settings.ReadRegString("Etc", "U-SortColumn", ""), "3");
  EXPECT_EQ(settings.ReadRegString("Etc", "U-SortDir", ""), "-1");
  EXPECT_EQ(settings.ReadRegString("Column", "U-ID", ""), "77");
  EXPECT_EQ(settings.ReadRegString("Etc", "U-Scrambled", ""), "0");
  EXPECT_EQ(settings.ReadRegString("Etc", "U-UserButtonC", ""), "0");
  EXPECT_EQ(settings.ReadRegString("Window", "U-Left", ""), "758");
  EXPECT_EQ(settings.ReadRegString("View", "U-Color", ""), "16777215");
}

}  // namespace
}  // namespace corvel::test
