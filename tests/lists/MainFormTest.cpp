#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "MainFormFakes.h"
#include "views/MainForm.h"

namespace corvel {
namespace {
using test::Sj;

class MainFormTest : public ::testing::Test, public test::TListsFolder {
 protected:
  MainFormTest() { Open(); }
  void Open() {
    form.reset();
    form = std::make_unique<TMainForm>(settings, ui, loop, *ids);
    form->SetWindows({&userList, &input, &multiPage, &notices, &modal, nullptr});
    log.Take();  // the user list stands in for the hidden main window
  }
  // A listing row as the dispatcher hands it over.
  void Row(const std::string& job, const std::string& channel, const std::string& id,
           const std::string& group = " ", const std::string& handle = "h") {
    form->DrawLine(id, job, false, channel, group, handle, group == " " ? "" : "reg");
  }
  // The IDs of a list in shown order, with their job cells.
  static std::vector<std::string> Rows(const TListGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.RowCount(); ++r)
      rows.push_back(grid.Cell(r, TMainForm::ccID) + "@" + grid.Cell(r, TMainForm::ccJob));
    return rows;
  }
  using V = std::vector<std::string>;

  test::TCallLog log;
  test::TFakeUserList userList{log};
  test::TFakeInput input{log};
  test::TFakeMultiPage multiPage{log};
  test::TFakeNotices notices;
  test::TFakeModal modal{log};
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormTest, ARowOfAnotherIdWithAnOwnedJobReplacesTheFirstOutsideCR) {
  Row("  5", "  1", "AAA00001");
  Row("  6", "  1", "BBB00002");
  EXPECT_EQ(log.Take(), (V{"UserListAddLine AAA00001 job=  5 ch=  1",
                           "UserListAddLine BBB00002 job=  6 ch=  1"}));
  Row("  5", "  2", "CCC00003");
  EXPECT_EQ(Rows(form->AllViewer()), (V{"CCC00003@  5", "BBB00002@  6"}));
  EXPECT_EQ(form->IDOrder(), (V{"CCC00003", "BBB00002"}));
  EXPECT_TRUE(form->JobOwned(5));
  EXPECT_EQ(log.Take(), (V{"UserListAddLine CCC00003 job=  5 ch=  2 jobReplaced"}));
}

TEST_F(MainFormTest, InCRJobNumbersAreNotUniqueAndBothRowsStay) {
  form->SetChatMode(2);
  Row("  5", "  1", "AAA00001");
  Row("  5", "  1", "CCC00003");
  EXPECT_EQ(form->AllViewer().RowCount(), 2);
  EXPECT_FALSE(form->JobOwned(5));
}

TEST_F(MainFormTest, LeavingChatRoomsOwnsTheJobsOfTheRowsAgain) {
  form->SetChatMode(2);
  Row("  5", "  1", "AAA00001");
  Row("  5", "  1", "BBB00002");
  form->SetChatMode(0);
  EXPECT_TRUE(form->JobOwned(5));
  Row("  5", "  1", "CCC00003");  // both earlier holders of job 5 are gone
  EXPECT_EQ(Rows(form->AllViewer()), V{"CCC00003@  5"});
}

TEST_F(MainFormTest, AnIdListedAgainKeepsOneRowAndReleasesItsOldJob) {
  Row("  5", "  1", "AAA00001");
  Row("  7", "  3", "AAA00001");
  EXPECT_EQ(Rows(form->AllViewer()), (V{"AAA00001@  7"}));
  EXPECT_FALSE(form->JobOwned(5));
  log.Take();
  Row("  5", "  1", "BBB00002");  // job 5 is free now: nothing is displaced
  EXPECT_EQ(form->AllViewer().RowCount(), 2);
  EXPECT_EQ(log.Take(), (V{"UserListAddLine BBB00002 job=  5 ch=  1"}));
}

TEST_F(MainFormTest, ATalkLineOfAListedIdUpdatesItsRowAndKeepsTheJob) {
  Row("  5", "  1", "AAA00001");
  log.Take();
  form->DrawLine("AAA00001", "", false, " 12", " ", "newname", "");
  ASSERT_EQ(Rows(form->AllViewer()), (V{"AAA00001@  5"}));
  EXPECT_EQ(form->AllViewer().Cell(0, TMainForm::ccChannel), " 12");
  EXPECT_EQ(form->AllViewer().Cell(0, TMainForm::ccHandle), "newname");
  EXPECT_EQ(log.Take(), (V{"UserListAddLine AAA00001 job=  5 ch= 12 idReplaced"}));
  // Without an earlier row the talk line's row has no job and owns none.
  form->DrawLine("BBB00002", "", false, "TALK", " ", "b", "");
  EXPECT_EQ(form->AllViewer().RowCount(), 2);
  EXPECT_EQ(log.Take(), (V{"UserListAddLine BBB00002 job= ch=TALK"}));
}

TEST_F(MainFormTest, JobTextsThatAreNoNumbersReplaceNothingAndOnlyChannelsReachTheUserList) {
  Row("", "Page", "AAA00001");
  Row("abc", "  1", "BBB00002");
  Row("abc", "  1", "CCC00003");
  Row("  5", "12S", "DDD00004");
  form->DrawLine("", "  9", false, "  1", " ", "noid", "");
  EXPECT_EQ(form->AllViewer().RowCount(), 4);
  EXPECT_EQ(log.Take(),
            (V{"UserListAddLine BBB00002 job=abc ch=  1", "UserListAddLine CCC00003 job=abc ch=  1",
               "UserListAddLine DDD00004 job=  5 ch=12S"}));
}

TEST_F(MainFormTest, JobAndChannel999AreTheLastThatCount) {
  Row("999", "999", "AAA00001");
  EXPECT_TRUE(form->JobOwned(999));
  EXPECT_EQ(log.Take(), (V{"UserListAddLine AAA00001 job=999 ch=999"}));
  Row("999", "  1", "BBB00002");
  EXPECT_EQ(Rows(form->AllViewer()), V{"BBB00002@999"});
  EXPECT_EQ(log.Take(), (V{"UserListAddLine BBB00002 job=999 ch=  1 jobReplaced"}));
  Row("1000", "1000", "CCC00003");
  Row("1000", "  1", "DDD00004");  // job 1000 is owned by no one: both rows stay
  EXPECT_EQ(form->AllViewer().RowCount(), 3);
  EXPECT_EQ(log.Take(), (V{"UserListAddLine DDD00004 job=1000 ch=  1"}));
}

TEST_F(MainFormTest, TheFirstRowIsSelectedAndLaterOnesLeaveTheSelection) {
  Row("  2", "  1", "BBB00002");
  Row("  1", "  1", "AAA00001");
  EXPECT_EQ(form->AllViewer().SelectedRows(), std::vector<int>{1});  // sorted by job: B is second
  EXPECT_EQ(form->AllViewer().Cell(1, TMainForm::ccID), "BBB00002");
}

TEST_F(MainFormTest, PickedListShowsRegisteredIdsOfVisibleGroupsOnly) {
  Put("CCC00003", "c", "C");
  Row("  1", "  1", "AAA00001");       // unregistered: group mark " "
  Row("  2", "  1", "CCC00003", "C");  // registered in C
  Row("  3", "  1", "QQQ00004", "Q");  // no group Q
  EXPECT_EQ(Rows(form->PickedViewer()), (V{"CCC00003@  2"}));
  form->SetGroupVisible('C', false);
  EXPECT_EQ(form->PickedViewer().RowCount(), 0);
  Row("  2", "  1", "CCC00003", "C");
  EXPECT_EQ(form->PickedViewer().RowCount(), 0);
  form->SetGroupVisible('C', true);
  EXPECT_EQ(Rows(form->PickedViewer()), (V{"CCC00003@  2"}));
  // A displaced job takes its picked row along.
  Row("  2", "  1", "ZZZ00009");
  EXPECT_EQ(form->PickedViewer().RowCount(), 0);
}

TEST_F(MainFormTest, SuspendedUpdatesRebuildThePickedListWhenResumed) {
  Put("AAA00001", "a", "A");
  Row("  1", "  1", "AAA00001", "A");
  form->SetSuspended(true);
  form->Settings().GroupVisible[0] = false;
  form->UpdatePickedView();
  EXPECT_EQ(form->PickedViewer().RowCount(), 1);
  form->SetSuspended(false);
  EXPECT_EQ(form->PickedViewer().RowCount(), 0);
}

TEST_F(MainFormTest, ClearingAChannelOrAUserEmptiesBothListsAndReleasesJobs) {
  Put("BBB00002", "b", "B");
  Row("  1", "  1", "AAA00001");
  Row("  2", "  7", "BBB00002", "B");
  Row("  3", " 7S", "CCC00003");
  Row("  4", "TALK", "DDD00004");
  form->ClearChannelUser(7);
  EXPECT_EQ(Rows(form->AllViewer()), (V{"AAA00001@  1", "DDD00004@  4"}));
  EXPECT_EQ(form->PickedViewer().RowCount(), 0);
  EXPECT_FALSE(form->JobOwned(2));
  EXPECT_FALSE(form->JobOwned(3));
  EXPECT_EQ(form->IDOrder(), (V{"DDD00004", "AAA00001"}));
  form->ClearChannelUser(-5);
  form->ClearUser("AAA00001");
  EXPECT_EQ(form->AllViewer().RowCount(), 0);
  EXPECT_TRUE(form->IDOrder().empty());
  EXPECT_FALSE(form->JobOwned(1));
}

TEST_F(MainFormTest, AGroupChangeRewritesTheRowAndTellsTheOtherLists) {
  Row("  1", "  1", "AAA00001");
  form->UpdateByChangeGroup("AAA00001");  // no record: nothing happens
  EXPECT_EQ(form->AllViewer().Cell(0, TMainForm::ccGroup), " ");
  Put("AAA00001", std::string(45, 'x'), "D");
  log.Take();
  form->UpdateByChangeGroup("AAA00001");
  EXPECT_EQ(form->AllViewer().Cell(0, TMainForm::ccGroup), "D");
  EXPECT_EQ(form->AllViewer().Cell(0, TMainForm::ccHandle2), std::string(40, 'x'));
  EXPECT_EQ(Rows(form->PickedViewer()), (V{"AAA00001@  1"}));
  EXPECT_EQ(log.Take(), (V{"user:Update AAA00001"}));
}

TEST_F(MainFormTest, ChangeGroupItemsMoveTheSelectedUsersAndRegisterNewOnes) {
  Put("AAA00001", "a", "A");
  Row("  1", "  1", "AAA00001", "A", "a");
  Row("  2", "  1", "BBB00002", " ", "Bee");
  form->AllViewer().SetSelected(0, true);
  form->AllViewer().SetSelected(1, true);
  form->ChangeGroupViewer(TMainForm::TList::All, 'B');
  EXPECT_EQ(GroupOf("AAA00001"), "B");
  EXPECT_EQ(GroupOf("BBB00002"), "B");
  ASSERT_TRUE(ids->FindData("BBB00002"));
  EXPECT_EQ(ids->GetHandle(), "Bee");
  EXPECT_EQ(form->PickedViewer().RowCount(), 2);
}

TEST_F(MainFormTest, GroupMenusFollowTheGroupsAndToggleVisibility) {
  ids->GroupMgr().AddGroup('K', "Kin", false);
  form->MakeGroupMenu();
  std::vector<const TMenuItem*> items = form->Menu().Children("GroupVisible");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[5]->name, "GroupVisibleK");
  EXPECT_EQ(items[5]->caption, "Kin(&K)");
  EXPECT_TRUE(items[5]->checked);
  EXPECT_EQ(form->Menu().Children("ChangeGroup1")[0]->name, "ChangeGroupA");
  form->SetGroupVisible('K', false);
  EXPECT_FALSE(form->Menu().Find("GroupVisibleK")->checked);
  form->MakeGroupMenu();
  EXPECT_FALSE(form->Menu().Find("GroupVisibleK")->checked);
}

TEST_F(MainFormTest, ChangedListsRepaintOnTheIntervalTimer) {
  form.reset();
  settings.WriteRegInteger("Etc", "InvalidateTime", 500);
  Open();
  std::vector<TMainForm::TList> painted;
  form->OnRepaint = [&](TMainForm::TList list) { painted.push_back(list); };
  Row("  1", "  1", "AAA00001");
  EXPECT_TRUE(painted.empty());
  EXPECT_TRUE(form->Changed(TMainForm::TList::All));
  loop.Advance(500);
  EXPECT_EQ(painted, std::vector<TMainForm::TList>{TMainForm::TList::All});
  loop.Advance(500);
  EXPECT_EQ(painted.size(), 1u);
}

TEST_F(MainFormTest, ClicksAndThePickStackSelectOneUserAndClearingReleasesEveryJob) {
  Put("BBB00002", "b", "B");
  Row("  1", "  1", "AAA00001");
  Row("  2", "  1", "BBB00002", "B");
  std::string selected;
  form->OnSelectID = [&](const std::string& id) { selected = id; };
  form->ViewClick(TMainForm::TList::All, 1);
  EXPECT_EQ(form->AllViewer().SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(selected, "BBB00002");
  form->SelectUser("AAA00001");
  EXPECT_EQ(form->AllViewer().SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(form->PickedViewer().SelectedRows(), std::vector<int>{0});  // B stays selected there
  form->AllViewer().SetColumnWidth(TMainForm::ccHandle, 123);
  form->InitializeViewer();
  EXPECT_EQ(form->PickedViewer().RowCount(), 0);
  EXPECT_EQ(form->AllViewer().ColumnWidth(TMainForm::ccHandle), 123);  // as the user left it
  EXPECT_FALSE(form->JobOwned(1) || form->JobOwned(2));
  Row("  1", "  1", "CCC00003");
  EXPECT_EQ(log.Take().back(), "UserListAddLine CCC00003 job=  1 ch=  1");  // nothing displaced
}

TEST_F(MainFormTest, PeriodicCheckItemsMirrorTheEntries) {
  form->MakeAutoCheckMenu({{"/users", true}, {"", false}, {"/w ABC12345", false}});
  const TMainMenu& menu = form->Menu();
  EXPECT_EQ(menu.Find("Timer1")->caption, "/users");
  EXPECT_TRUE(menu.Find("Timer1")->checked);
  EXPECT_FALSE(menu.Find("Timer2")->visible);
  EXPECT_EQ(menu.Find("Timer3")->tag, 3);
  EXPECT_FALSE(menu.Find("Timer10")->visible);
}

TEST_F(MainFormTest, RowMarksShowProfileAndAutomaticPageOfRegisteredIds) {
  std::vector<std::string> profile{"profile"};
  ids->AddData("AAA00001", "a", "", "", "A", true, false, nullptr, true, &profile);
  Row("  1", "  1", "AAA00001", "A");
  Row("  2", "  1", "BBB00002");
  TMainForm::TRowMarks a = form->RowMarks(form->AllViewer(), 0);
  TMainForm::TRowMarks b = form->RowMarks(form->AllViewer(), 1);
  EXPECT_TRUE(a.profile);
  EXPECT_TRUE(a.autoPageSend);
  EXPECT_FALSE(b.profile || b.autoPageSend);
}

}  // namespace
}  // namespace corvel
