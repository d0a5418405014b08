#include <gtest/gtest.h>

#include <memory>

#include "Sjis.h"
#include "TempDir.h"
#include "pages/PageForm.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Sj;

// The main window, recording what the page list hands to its per-user actions.
class TRecordingMainWindow : public IPickListWindow {
 public:
  struct TCall {
    std::string what;  // "tag 13", "DoubleClick", ...
    std::string id, job, handle;
  };
  void PerformUserAction(int tag, const TListGrid& grid, int row, const TUserColumns& c) override {
    Record("tag " + std::to_string(tag), grid, row, c);
  }
  void PerformUserEvent(TUserEvent event, const TListGrid& grid, int row,
                        const TUserColumns& c) override {
    const char* names[] = {"DoubleClick", "Enter", "Space"};
    Record(names[static_cast<int>(event)], grid, row, c);
  }
  void UpdateByChangeGroup(const std::string& id) override { changed.push_back(id); }
  const TListGrid& AllViewerGrid() const override { return all; }
  bool GroupVisible(char) const override { return true; }
  int ChatMode() const override { return 0; }
  void InvalidateAll() override {}
  bool MainFormShown() const override { return true; }
  void UserFormHidden() override {}
  void WindowMoved(TLockedWindow, int, int) override {}
  bool WindowLocked() const override { return false; }

  std::vector<TCall> calls;
  std::vector<std::string> changed;
  TListGrid all{6};

 private:
  void Record(std::string what, const TListGrid& g, int row, const TUserColumns& c) {
    // A grid without a column of the main window's lists says so.
    EXPECT_EQ(c.channel, -1);
    EXPECT_EQ(c.group, -1);
    EXPECT_EQ(c.regHandle, -1);
    calls.push_back(
        {std::move(what), g.Cell(row, c.id), g.Cell(row, c.job), g.Cell(row, c.handle)});
  }
};

class PageFormTest : public ::testing::Test {
 protected:
  PageFormTest() : hive(dir.File("registry.reg")), settings(hive) {
    data = std::make_unique<TPickData>(folder, ui, loop);
    data->AddData("KNW00001", Sj("登録名"), "", "", "A", false, false, nullptr, false, nullptr);
    Open();
  }
  void Open() { form = std::make_unique<TPageForm>(settings, loop, *data, performer); }
  // The column of every row of a grid.
  static std::vector<std::string> Column(const TListGrid& grid, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < grid.RowCount(); ++r) out.push_back(grid.Cell(r, column));
    return out;
  }
  using V = std::vector<std::string>;

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop{{2026, 12, 24, 9, 5, 7, 0, 4}};
  TScriptedUiServices ui;
  TProgramFolder folder{dir.Path()};
  std::unique_ptr<TPickData> data;
  TRecordingMainWindow performer;
  std::unique_ptr<TPageForm> form;
};

TEST_F(PageFormTest, APageWithoutIDGetsItFromALaterPageOfTheSameJob) {
  form->DrawLine("12", "", "first", "Taro");
  form->DrawLine("7", "", "other", "Jiro");
  EXPECT_EQ(form->RowsWithoutID(), 2);
  EXPECT_EQ(form->IDList().RowCount(), 2);  // both known by job only so far

  loop.Advance(61000);
  form->SentPages().DrawLine("12", "ABC12345", "second", "Taro");  // a sent page carries the ID
  const TListGrid& stack = form->PageStackList();
  EXPECT_EQ(Column(stack, TPageForm::scID), (V{"ABC12345", "", "ABC12345"}));
  EXPECT_EQ(Column(stack, TPageForm::scTime), (V{"09:05:07", "09:05:07", "09:06:08"}));
  EXPECT_EQ(form->RowsWithoutID(), 1);
  // The job-only partner became the ID's row: no second row for the same person.
  EXPECT_EQ(Column(form->IDList(), TPageForm::icID), (V{"ABC12345", ""}));  // jobs "12", "7"

  // A later page without an ID takes the one its job number is known by.
  form->DrawLine("12", "", "third", "");
  EXPECT_EQ(stack.Cell(3, TPageForm::scID), "ABC12345");
  EXPECT_EQ(form->RowsWithoutID(), 1);
  form->DrawIDPage("ABC12345");
  EXPECT_EQ(Column(form->PageList(), TPageForm::vcMessage), (V{"first", "second", "third"}));

  // A job number taken over by someone else stands for the newer ID, and again for the older
  // one when the newer partner is deleted.
  form->DrawLine("12", "XYZ99999", "new owner", "Hana");
  form->DrawLine("12", "", "fourth", "");
  EXPECT_EQ(stack.Cell(5, TPageForm::scID), "XYZ99999");
  form->SelectPartner(form->IDList().FindRow(TPageForm::icID, "XYZ99999"));
  form->DeletePartner();
  form->DrawLine("12", "", "fifth", "");
  EXPECT_EQ(stack.Cell(stack.RowCount() - 1, TPageForm::scID), "ABC12345");
  EXPECT_EQ(form->RowsWithoutID(), 1);  // job 7's page
}

TEST_F(PageFormTest, TheLastReceivedPageIsKeptApartFromThePagesSent) {
  form->SentPages().DrawLine("3", "ABC12345", "to abc", "");
  EXPECT_EQ(form->LastReceivedJob(), "");
  form->DrawLine("3", "", "from job 3", "Taro");
  form->SentPages().DrawLine("4", "DEF12345", "to def", "");
  EXPECT_EQ(form->LastReceivedJob(), "3");
  EXPECT_EQ(form->LastReceivedID(), "ABC12345");  // known by its job number
  EXPECT_EQ(form->PageStackList().RowCount(), 3);

  // A page being written marks its partner.
  form->MarkPair("", "GHI12345");
  EXPECT_EQ(form->ShownID(), "GHI12345");
  EXPECT_EQ(form->IDList().Cell(form->IDList().ItemIndex(), TPageForm::icID), "GHI12345");
}

TEST_F(PageFormTest, OnePartnerRowPerIDAndItsHandle) {
  struct {
    const char* id;
    std::string handle;
    std::string shown;
  } cases[] = {
      {"ABC12345", "Taro", "Taro"},
      {"KNW00001", "", Sj("登録名")},        // from the ID database
      {"XYZ99999", "XYZ99999", "XYZ99999"},  // the ID as handle, unknown to the database
  };
  for (const auto& c : cases) form->DrawLine("", c.id, "hello", c.handle);
  form->DrawLine("", "KNW00001", "again", "KNW00001");
  const TListGrid& partners = form->IDList();
  ASSERT_EQ(partners.RowCount(), 3);
  for (const auto& c : cases) {
    const int row = partners.FindRow(TPageForm::icID, c.id);
    ASSERT_GE(row, 0) << c.id;
    EXPECT_EQ(partners.Cell(row, TPageForm::icHandle), c.shown) << c.id;
  }
  EXPECT_EQ(partners.SelectedRows(), (std::vector<int>{partners.FindRow(1, "KNW00001")}));
}

TEST_F(PageFormTest, ThePartnersViewFollowsNewPagesOfTheShownPartnerOnly) {
  form->DrawLine("3", "ABC12345", "a1", "Taro");
  form->DrawLine("4", "DEF12345", "d1", "Hana");
  form->SelectPartner(form->IDList().FindRow(TPageForm::icID, "ABC12345"));
  EXPECT_EQ(form->ShownID(), "ABC12345");
  form->DrawLine("3", "ABC12345", "a2", "Taro");
  form->DrawLine("4", "DEF12345", "d2", "Hana");
  const TListGrid& pages = form->PageList();
  EXPECT_EQ(Column(pages, TPageForm::vcMessage), (V{"a1", "a2"}));
  EXPECT_EQ(pages.SelectedRows(), (std::vector<int>{1}));

  // Addressing a page to a partner not yet listed lists and shows it.
  form->ShowIDPage("9", "GHI12345", "Ken");
  EXPECT_EQ(form->IDList().Cell(form->IDList().ItemIndex(), TPageForm::icID), "GHI12345");
  EXPECT_EQ(form->ShownID(), "GHI12345");
  EXPECT_EQ(pages.RowCount(), 0);
  EXPECT_EQ(form->IDList().RowCount(), 3);
}

TEST_F(PageFormTest, TheSortColumnOfThePartnersSurvivesARestart) {
  form->DrawLine("30", "ZZZ11111", "m", "Aki");
  form->DrawLine("4", "AAA22222", "m", "Ben");
  form->DrawLine("100", "MMM33333", "m", "Cho");
  EXPECT_EQ(Column(form->IDList(), TPageForm::icJob), (V{"100", "30", "4"}));  // by text
  form->ClickIDListHeader(TPageForm::icID);
  EXPECT_EQ(Column(form->IDList(), TPageForm::icID), (V{"AAA22222", "MMM33333", "ZZZ11111"}));
  form.reset();
  EXPECT_EQ(settings.ReadRegInteger("Etc", "PI-SortColumn", -1), TPageForm::icID);
  Open();
  form->DrawLine("1", "QQQ44444", "m", "Dan");
  form->DrawLine("2", "BBB55555", "m", "Eve");
  EXPECT_EQ(Column(form->IDList(), TPageForm::icID), (V{"BBB55555", "QQQ44444"}));

  // A stored column the list does not have falls back to the first.
  form.reset();
  settings.WriteRegString("Etc", "PI-SortColumn", "7");
  Open();
  EXPECT_EQ(form->IDList().SortColumn(), 0);
}

TEST_F(PageFormTest, DeletingAPartnerDropsItsPagesAndShowsTheNext) {
  form->DrawLine("3", "ABC12345", "a1", "Taro");
  form->DrawLine("5", "", "nobody", "");
  form->DrawLine("4", "DEF12345", "d1", "Hana");
  form->DrawLine("3", "ABC12345", "a2", "Taro");
  form->SelectPartner(form->IDList().FindRow(TPageForm::icID, "ABC12345"));
  form->DeletePartner();
  EXPECT_EQ(Column(form->PageStackList(), TPageForm::scMessage), (V{"nobody", "d1"}));
  EXPECT_EQ(form->IDList().FindRow(TPageForm::icID, "ABC12345"), -1);
  EXPECT_FALSE(form->ShownID() == "ABC12345");
  EXPECT_EQ(form->PageList().RowCount(), 1);

  // The partner known by job only takes its rows without an ID with it.
  form->SelectPartner(form->IDList().FindRow(TPageForm::icJob, "5"));
  form->DeletePartner();
  EXPECT_EQ(form->RowsWithoutID(), 0);
  EXPECT_EQ(Column(form->PageStackList(), TPageForm::scMessage), (V{"d1"}));
  form->DeletePartner();
  EXPECT_EQ(form->PageStackList().RowCount(), 0);
  EXPECT_EQ(form->PageList().RowCount(), 0);
  form->DeletePartner();  // nothing selected: nothing happens
}

TEST_F(PageFormTest, RowsGoToTheMainWindowsActionsWithTheirColumns) {
  form->DrawLine("3", "ABC12345", "hello there", "Taro");
  form->SetActiveGrid(TPageForm::gkPageStack);
  form->PageStackList().SetSelected(0, true);
  form->PopupAction(13);
  form->SetActiveGrid(TPageForm::gkIDList);
  form->DoubleClick();
  form->SetActiveGrid(TPageForm::gkPageList);
  form->SelectPartner(0);
  form->EnterKey();
  form->SpaceKey();
  ASSERT_EQ(performer.calls.size(), 4u);
  const char* what[] = {"tag 13", "DoubleClick", "Enter", "Space"};
  for (int i = 0; i < 4; ++i) {
    const auto& c = performer.calls[i];
    EXPECT_EQ(c.what, what[i]);
    EXPECT_EQ(c.id, "ABC12345") << what[i];
    EXPECT_EQ(c.job, "3") << what[i];
    EXPECT_EQ(c.handle, "Taro") << what[i];
  }
  form->PageStackList().ClearSelection();
  form->SetActiveGrid(TPageForm::gkPageStack);
  form->PopupAction(13);  // no row: no action
  EXPECT_EQ(performer.calls.size(), 4u);
}

TEST_F(PageFormTest, TheGroupMenuMovesARecordedPartner) {
  data->GroupMgr().AddGroup('G', Sj("友人"), false);
  const std::vector<TPageGroupItem> menu = form->MakeGroupMenu();
  ASSERT_EQ(menu.size(), 6u);  // A to E and G
  EXPECT_EQ(menu.back(), (TPageGroupItem{'G', Sj("友人") + "(&G)", "ChangeGroupG"}));
  EXPECT_EQ(menu[0].caption, data->GroupMgr().GetGroupName('A') + "(&A)");

  form->DrawLine("3", "KNW00001", "m", "");
  form->DrawLine("4", "ABC12345", "m", "Taro");  // not recorded: no group to change
  form->SetActiveGrid(TPageForm::gkIDList);
  form->SelectPartner(form->IDList().FindRow(TPageForm::icID, "KNW00001"));
  form->ChangeGroup('G');
  form->ChangeGroup('Q');  // no such group
  form->SelectPartner(form->IDList().FindRow(TPageForm::icID, "ABC12345"));
  form->ChangeGroup('G');
  EXPECT_EQ(performer.changed, (V{"KNW00001"}));
  ASSERT_TRUE(data->FindData("KNW00001"));
  EXPECT_EQ(data->GetGroup(), "G");
  EXPECT_FALSE(data->FindData("ABC12345"));
}

TEST_F(PageFormTest, TheHintOpensOnlyOverAMessageWiderThanItsCell) {
  const TFixedCellMeasure measure(6, 12);
  form->DrawLine("3", "ABC12345", std::string(20, 'x'), "Taro");  // 120 pixels
  struct {
    TCellGeometry cell;
    bool hint;
  } cases[] = {
      {{100, 300, 300, false}, false},  // 200 pixels of room hold 122
      {{100, 222, 400, false}, false},  // 120 + 2 == 122 fits
      {{100, 221, 400, false}, true},
      {{100, 9999, 222, false}, false},  // the client edge bounds a wide cell
      {{100, 9999, 221, false}, true},
      {{100, 232, 400, true}, false},  // the scroll bar takes 10 pixels
      {{100, 231, 400, true}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form->CheckMessageLength(TPageForm::gkPageStack, 0, measure, c.cell), c.hint)
        << c.cell.left << " " << c.cell.right << " " << c.cell.clientWidth;
  }

  form->DrawPageHintForm(TPageForm::gkPageStack, TPageForm::scMessage, 0, measure,
                         {100, 150, 400, false}, 40, 10, 170);
  TPageHintForm& hint = form->HintForm();
  ASSERT_TRUE(hint.Visible());
  EXPECT_EQ(hint.Left(), 110);
  EXPECT_EQ(hint.Top(), 40);
  // 170 - 110 - 4 pixels of margin leave room for 9 characters a line.
  EXPECT_EQ(hint.Lines(), (V{std::string(9, 'x'), std::string(9, 'x'), "xx"}));
  hint.KeyPress();
  EXPECT_FALSE(hint.Visible());
  form->DrawPageHintForm(TPageForm::gkPageStack, TPageForm::scHandle, 0, measure,
                         {100, 101, 400, false}, 40, 10, 170);
  EXPECT_FALSE(hint.Visible());  // only message cells have a hint
}

TEST(PageHintWrap, NeverSplitsADoubleByteCharacter) {
  const TFixedCellMeasure measure(6, 12);
  // Three cells of room: a double-byte character after one single byte goes to the next line.
  EXPECT_EQ(TPageHintForm::Wrap(Sj("aあいb"), 18, measure),
            (std::vector<std::string>{Sj("aあ"), Sj("いb")}));
  EXPECT_EQ(TPageHintForm::Wrap(Sj("あ"), 1, measure), (std::vector<std::string>{Sj("あ")}));
  EXPECT_EQ(TPageHintForm::Wrap("", 10, measure), (std::vector<std::string>{""}));
}

TEST_F(PageFormTest, TheWindowsSettingsAreWrittenBackAndReadAgain) {
  form->Left = 12;
  form->VerticalView = true;
  form->ColumnResized(TPageForm::gkPageStack, TPageForm::scHandle, 89);
  form.reset();
  EXPECT_EQ(settings.ReadRegInteger("Window", "P-Width", 0), 534);
  EXPECT_EQ(settings.ReadRegInteger("Column", "PI-Handle", 0), 9999);
  Open();
  EXPECT_EQ(form->Left, 12);
  EXPECT_TRUE(form->VerticalView);
  EXPECT_EQ(form->PageStackList().ColumnWidth(TPageForm::scHandle), 88);
}

}  // namespace
}  // namespace corvel
