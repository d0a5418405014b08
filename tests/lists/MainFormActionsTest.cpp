#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "MainFormFakes.h"
#include "views/MainForm.h"

namespace corvel {
namespace {
using V = std::vector<std::string>;

class MainFormActionsTest : public ::testing::Test, public test::TListsFolder {
 protected:
  MainFormActionsTest() {
    form.SetWindows({&userList, &input, &multiPage, &notices, &modal, nullptr});
    // A listed user with a job number and one known by ID only.
    form.DrawLine("AAA00001", "  5", false, "  1", " ", "Alice", "");
    form.DrawLine("BBB00002", "", false, "TALK", " ", "Bob", "");
    log.Take();
  }
  int RowOf(const std::string& id) { return form.AllViewer().FindRow(TMainForm::ccID, id); }
  V Act(int tag, const std::string& id) {
    form.PerformUserAction(tag, form.AllViewer(), RowOf(id), TUserColumns{});
    return log.Take();
  }

  test::TCallLog log;
  test::TFakeUserList userList{log};
  test::TFakeInput input{log};
  test::TFakeMultiPage multiPage{log};
  test::TFakeNotices notices;
  test::TFakeModal modal{log};
  TMainForm form{settings, ui, loop, *ids};
};

TEST_F(MainFormActionsTest, EachTagReachesItsWindow) {
  // A row whose first cell is a send mark of the second user-status listing, not a job.
  form.DrawLine("CCC00003", "\x81\x9B", false, "  1", " ", "Carol", "");
  // The last job number, and one past it.
  form.DrawLine("DDD00004", "999", false, "  1", " ", "Dan", "");
  form.DrawLine("EEE00005", "1000", false, "  1", " ", "Eve", "");
  log.Take();
  struct Case {
    int tag;
    const char* id;
    V calls;
  } cases[] = {
      {13, "AAA00001", {"PreparePage [/p 5] AAA00001 Alice"}},
      {13, "BBB00002", {"PreparePage [/send BBB00002] BBB00002 Bob"}},
      {14, "AAA00001", {"PreparePage [/send AAA00001] AAA00001 Alice"}},
      {15, "AAA00001", {"AddDestList [5] AAA00001 Alice"}},
      {16, "AAA00001", {"AddHistory [/w AAA00001]"}},
      {17, "BBB00002", {"Command_PR BBB00002"}},
      {18, "AAA00001", {"AddHistory [/ta 5]", "TalkCommand"}},
      {18, "BBB00002", {}},  // no job: no talk
      {18, "CCC00003", {}},
      {15, "CCC00003", {"AddDestList [] CCC00003 Carol"}},
      {13, "CCC00003", {"PreparePage [/send CCC00003] CCC00003 Carol"}},
      {13, "DDD00004", {"PreparePage [/p 999] DDD00004 Dan"}},
      {13, "EEE00005", {"PreparePage [/send EEE00005] EEE00005 Eve"}},
      {18, "DDD00004", {"AddHistory [/ta 999]", "TalkCommand"}},
      {99, "CCC00003", {"RemoteOff [] CCC00003"}},
      {19, "AAA00001", {"FootHandle AAA00001 Alice"}},
      {20, "AAA00001", {"RemoveCommonList AAA00001"}},
      {21, "AAA00001", {"RetrievePage 2 AAA00001 [5] Alice"}},
      {22, "BBB00002", {"SetHandleToF Bob BBB00002"}},
      {99, "AAA00001", {"RemoteOff [5] AAA00001"}},
      {8, "AAA00001", {}},
      {100, "AAA00001", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Act(c.tag, c.id), c.calls) << c.tag << " " << c.id;
}

TEST_F(MainFormActionsTest, SendsWaitForTheInputWindowToAllowThem) {
  input.sendAllowed = false;
  EXPECT_EQ(Act(13, "BBB00002"), V{});
  EXPECT_EQ(Act(14, "AAA00001"), V{});
  EXPECT_EQ(Act(13, "AAA00001"), V{"PreparePage [/p 5] AAA00001 Alice"});
}

TEST_F(MainFormActionsTest, CopiesPutTheCellsOnTheClipboard) {
  form.PerformUserAction(10, "", "AAA00001", "Alice", "Reg");
  EXPECT_EQ(ui.ClipboardText(), "AAA00001");
  form.PerformUserAction(11, "", "AAA00001", "Alice", "Reg");
  EXPECT_EQ(ui.ClipboardText(), "Alice");
  form.PerformUserAction(12, "", "AAA00001", "Alice", "Reg");
  EXPECT_EQ(ui.ClipboardText(), "Reg");
  form.PerformUserAction(10, "", "", "Alice", "Reg");  // a row without an ID does nothing
  EXPECT_EQ(ui.ClipboardText(), "Reg");
}

TEST_F(MainFormActionsTest, EditingARecordRefreshesTheListsThatShowIt) {
  modal.onEdit = [&](TEditForm& edit) {
    edit.SetGroupIndex(1);
    ui.QueueAnswer("OK");
    edit.RecordButtonClick();
  };
  EXPECT_EQ(Act(9, "AAA00001"),
            (V{"ShowModal edit AAA00001 Alice", "user:Update AAA00001", "user:MakeGroupMenu"}));
  EXPECT_EQ(GroupOf("AAA00001"), "B");
  EXPECT_EQ(form.AllViewer().Cell(RowOf("AAA00001"), TMainForm::ccGroup), "B");
  EXPECT_EQ(form.AllViewer().Cell(RowOf("AAA00001"), TMainForm::ccHandle2), "Alice");
  EXPECT_EQ(form.PickedViewer().RowCount(), 1);
}

TEST_F(MainFormActionsTest, TheTerminalWindowOpensTheEditWindowWithTheListedHandle) {
  form.TerminalSide().EditData("AAA00001");
  Put("ZZZ00009", "Stored", "B");
  form.TerminalSide().EditData("ZZZ00009");
  EXPECT_EQ(log.Take(), (V{"ShowModal edit AAA00001 Alice", "user:MakeGroupMenu",
                           "ShowModal edit ZZZ00009 Stored", "user:MakeGroupMenu"}));
}

TEST_F(MainFormActionsTest, AutomaticPageSendTogglesTheRecordsFlag) {
  Act(25, "BBB00002");  // not registered: nothing to toggle
  EXPECT_FALSE(ids->FindData("BBB00002"));
  Put("AAA00001", "Alice", "A");
  Act(25, "AAA00001");
  ASSERT_TRUE(ids->FindData("AAA00001"));
  EXPECT_TRUE(ids->IsAutoRegist());
  Act(25, "AAA00001");
  ids->FindData("AAA00001");
  EXPECT_FALSE(ids->IsAutoRegist());
}

TEST_F(MainFormActionsTest, KeysAndDoubleClicksDoWhatTheSettingsChoose) {
  auto event = [&](TUserEvent e) {
    form.PerformUserEvent(e, form.AllViewer(), RowOf("AAA00001"), TUserColumns{});
    return log.Take();
  };
  // Defaults: Enter 6 (handle call), space 1 (page), double click 0 (edit).
  EXPECT_EQ(event(TUserEvent::Enter), V{"FootHandle AAA00001 Alice"});
  EXPECT_EQ(event(TUserEvent::Space), V{"PreparePage [/p 5] AAA00001 Alice"});
  EXPECT_EQ(event(TUserEvent::DoubleClick),
            (V{"ShowModal edit AAA00001 Alice", "user:MakeGroupMenu"}));
  form.Settings().SpaceEvent = 7;
  form.Settings().DoubleClick = 7;  // who: for keys only
  EXPECT_EQ(event(TUserEvent::Space), V{"AddHistory [/w AAA00001]"});
  EXPECT_EQ(event(TUserEvent::DoubleClick), V{});
}

TEST_F(MainFormActionsTest, PopupActsOnEverySelectedRowFromTheLast) {
  form.AllViewer().SetSelected(0, true);
  form.AllViewer().SetSelected(1, true);
  form.PopupAction(TMainForm::TList::All, 16);
  // Sorted by job: "" (BBB) before "  5" (AAA).
  EXPECT_EQ(log.Take(), (V{"AddHistory [/w AAA00001]", "AddHistory [/w BBB00002]"}));
}

TEST_F(MainFormActionsTest, ThePopupFollowsTheSelectionTheModeAndCtrl) {
  TMainMenu& menu = form.Menu();
  form.AllViewer().ClearSelection();
  form.PreparePopup(TMainForm::TList::All, false);
  EXPECT_FALSE(menu.Find("Operate")->enabled);
  form.AllViewer().SetSelected(0, true);
  form.AllViewer().SetSelected(1, true);
  form.PreparePopup(TMainForm::TList::All, true);
  EXPECT_TRUE(menu.Find("Operate")->enabled);
  EXPECT_FALSE(menu.Find("Profile1")->enabled);  // one user only
  EXPECT_TRUE(menu.Find("Who1")->enabled);
  EXPECT_TRUE(menu.Find("Remote1")->visible);
  EXPECT_FALSE(menu.Find("Send1")->visible);  // CB: pages go to job numbers
  EXPECT_TRUE(menu.Find("Page1")->visible);
  form.SetChatMode(2);
  form.AllViewer().SetSelected(0, false);
  Put("AAA00001", "Alice", "A");
  ids->ChangePageStatus("AAA00001", true);
  form.PreparePopup(TMainForm::TList::All, false);
  EXPECT_TRUE(menu.Find("Profile1")->enabled);
  EXPECT_FALSE(menu.Find("Page1")->visible);
  EXPECT_TRUE(menu.Find("AutoPageSend")->checked);
  EXPECT_FALSE(menu.Find("Remote1")->visible);
  log.Take();
  form.MenuClick("Who1");
  form.MenuClick("Timer10");  // a periodic entry, not a user action
  EXPECT_EQ(log.Take(), V{"AddHistory [/w AAA00001]"});
  EXPECT_EQ(menu.ItemOfShortCut("W"), nullptr);  // the pop-up's keys are its own
}

TEST_F(MainFormActionsTest, OtherGridsNameTheirOwnColumns) {
  // A grid laid out as the page list's: job, ID, handle, message.
  TListGrid pages(4);
  pages.AddRow({" 12", "CCC00003", "Carol", "hello"});
  TUserColumns columns{0, -1, 1, -1, 2, -1};
  form.PerformUserAction(13, pages, 0, columns);
  form.PerformUserAction(12, pages, 0, columns);
  EXPECT_EQ(log.Take(), V{"PreparePage [/p 12] CCC00003 Carol"});
  EXPECT_EQ(ui.ClipboardText(), "Carol");  // no registered-handle column: the handle
}

}  // namespace
}  // namespace corvel
