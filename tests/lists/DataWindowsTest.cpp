#include <gtest/gtest.h>

#include "ListsFixture.h"
#include "data/EditForm.h"
#include "data/GroupForm.h"
#include "data/NumberForm.h"
#include "data/ResultForm.h"
#include "data/SearchForm.h"

namespace corvel {
namespace {
using test::Sj;
using test::Utf;

class DataWindowsTest : public ::testing::Test, public test::TListsFolder {};

// The group window run by a scripted hand: the test's `act` plays the user.
class TScriptedModal : public IModalForms {
 public:
  std::function<void(TGroupForm&)> act;
  TModalResult ShowModal(TEditForm&) override { return TModalResult::Cancel; }
  TModalResult ShowModal(TGroupForm& form) override {
    if (act) act(form);
    return form.ModalResult();
  }
};

// --- the edit window

TEST_F(DataWindowsTest, EditOpensAKnownRecordWithItsFieldsAndDates) {
  Put("ABC12345", "Taro", "C", "nick", "memo");
  TEditForm edit(*ids, ui);
  edit.Setting("ABC12345", "seen-as");
  EXPECT_EQ(edit.HandleEdit(), "Taro");
  EXPECT_EQ(edit.AliasEdit(), "nick");
  EXPECT_EQ(edit.MemoEdit(), "memo");
  EXPECT_EQ(Utf(edit.GroupText()), "(C)グループＣ");
  EXPECT_EQ(Utf(edit.RegistDate()), "登録日時：2026/12/24");
  EXPECT_FALSE(edit.RecordEnabled());
  EXPECT_EQ(edit.Focus(), TEditForm::TFocus::Memo);
  // A change enables recording.
  edit.SetMemoEdit("other");
  EXPECT_TRUE(edit.RecordEnabled());
  EXPECT_TRUE(edit.SearchEnabled());
}

TEST_F(DataWindowsTest, EditOpensAnUnknownIdInTheRecycleBinAndChangesFollowTheIdField) {
  TEditForm edit(*ids, ui);
  edit.Setting("XYZ00001", "Hanako");
  EXPECT_EQ(edit.HandleEdit(), "Hanako");
  EXPECT_EQ(edit.GroupIndex(), 4);
  EXPECT_EQ(Utf(edit.RegistDate()), "登録日時：");
  EXPECT_EQ(Utf(edit.UpdateDate()), "更新日時：");
  EXPECT_TRUE(edit.RecordEnabled());
  EXPECT_EQ(edit.Focus(), TEditForm::TFocus::Group);

  struct Case {
    const char* id;
    bool enabled;
  } cases[] = {{"xyz00001", true}, {"ＸＹＺ００００１", true}, {" XYZ00001 ", true},
               {"XYZ0001", false}, {"1YZ00001", false},        {"", false}};
  for (const Case& c : cases) {
    edit.SetIDEdit(Sj(c.id));
    EXPECT_EQ(edit.RecordEnabled(), c.enabled) << c.id;
    EXPECT_EQ(edit.SearchEnabled(), c.enabled) << c.id;
  }
}

TEST_F(DataWindowsTest, RecordingANewIdStoresItNormalisedAfterTheOrdinaryQuestion) {
  std::vector<std::string> recorded;
  TEditForm edit(*ids, ui);
  edit.OnRecorded = [&](const std::string& id) { recorded.push_back(id); };
  edit.Setting("abc12345", "Taro");
  edit.SetGroupIndex(0);
  edit.SetAliasEdit("  nick  ");
  edit.SetMemo2({"line 1", "line 2"});
  ui.QueueAnswer("OK");
  edit.RecordButtonClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ABC12345のデータを新規登録します。"});
  EXPECT_EQ(edit.ModalResult(), TModalResult::Ok);
  EXPECT_EQ(recorded, std::vector<std::string>{"ABC12345"});
  ASSERT_TRUE(ids->FindData("ABC12345"));
  EXPECT_EQ(ids->GetGroup(), "A");
  EXPECT_EQ(ids->GetAlias(), "nick");
  EXPECT_TRUE(test::FileExists(dir.File("Memo/ABC12345.txt")));
}

TEST_F(DataWindowsTest, RecordingAsksTheQuestionOfTheCaseAndCancelStillCloses) {
  Put("OLD00001", "Stored", "B");
  struct Case {
    const char* id;
    int group;  // -1 keeps what Setting chose
    const char* question;
  } cases[] = {
      {"NEW00001", -1, "ｸﾞﾙｰﾌﾟがごみ箱(E)になっています。\r新規登録してよろしいですか？"},
      {"NEW00002", 0, "NEW00002のデータを新規登録します。"},
      {"OLD00001", -1, "Stored(OLD00001)のデータを更新します。"},
  };
  for (const Case& c : cases) {
    TEditForm edit(*ids, ui);
    edit.Setting(c.id, "h");
    if (c.group >= 0) edit.SetGroupIndex(c.group);
    ui.QueueAnswer("Cancel");
    edit.RecordButtonClick();
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.question}) << c.id;
    EXPECT_EQ(edit.ModalResult(), TModalResult::Ok);
  }
  EXPECT_FALSE(ids->FindData("NEW00001"));
  EXPECT_FALSE(ids->FindData("NEW00002"));
  EXPECT_EQ(GroupOf("OLD00001"), "B");
}

TEST_F(DataWindowsTest, RecordingRefusesABadIdOrAnUndefinedGroupAndStaysOpen) {
  TEditForm edit(*ids, ui);
  edit.Setting("AB12345", "h");
  edit.RecordButtonClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ＩＤの値の書式が正しくありません。"});
  EXPECT_EQ(edit.ModalResult(), TModalResult::None);

  edit.SetIDEdit("ABC12345");
  edit.SetGroupIndex(-1);
  edit.RecordButtonClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"グループの値が間違っています。"});
  EXPECT_EQ(edit.ModalResult(), TModalResult::None);
  EXPECT_FALSE(ids->FindData("ABC12345"));
}

TEST_F(DataWindowsTest, SearchButtonFillsAStoredRecordAndReportsAnUnknownOne) {
  Put("ABC12345", "Taro", "D", "nick");
  TEditForm edit(*ids, ui);
  edit.Setting("ZZZ99999", "x");
  edit.SetIDEdit("zzz99998");
  edit.SearchIDClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ZZZ99998のﾃﾞｰﾀは登録されていません。"});
  edit.SetIDEdit("abc1234");  // not an ID: ignored
  edit.SearchIDClick();
  EXPECT_TRUE(Boxes().empty());
  edit.SetIDEdit("abc12345");
  edit.SearchIDClick();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(edit.HandleEdit(), "Taro");
  EXPECT_EQ(edit.AliasEdit(), "nick");
  EXPECT_EQ(Utf(edit.GroupText()), "(D)グループＤ");
}

TEST_F(DataWindowsTest, GroupEditButtonRefillsTheGroupListAndKeepsTheChoice) {
  TScriptedModal modal;
  modal.act = [](TGroupForm& g) {
    g.Select(5);
    g.NameEdit = "Friends";
    g.UpdateClick();
    g.OkClick();
  };
  TEditForm edit(*ids, ui, &modal);
  edit.Setting("ABC12345", "h");
  edit.SetGroupIndex(2);
  edit.GroupEditClick();
  ASSERT_EQ(edit.GroupItems().size(), 6u);
  EXPECT_EQ(edit.GroupItems()[5], "(F)Friends");
  EXPECT_EQ(edit.GroupText()[1], 'C');
}

// --- the search and result windows

TEST_F(DataWindowsTest, SearchListsTheHitsWithTheirFieldsAndCount) {
  Put("ABC12345", "Taro", "A", "onlyhere", "m1");
  Put("XYZ00001", "Hanako", "B");
  Put("QQQ00002", "Jiro", "A", "", "onlyhere too");
  std::unique_ptr<TResultForm> result;
  TSearchForm search(*ids, ui, [&]() -> TResultForm& {
    if (!result) result = std::make_unique<TResultForm>(*ids, settings);
    return *result;
  });
  EXPECT_FALSE(search.SearchEnabled());
  search.SearchText = "onlyhere";
  search.SearchClick();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->Visible);
  EXPECT_FALSE(search.Visible);
  EXPECT_EQ(Utf(result->StatusText()), "検索結果：データが2件見つかりました。");
  ASSERT_EQ(result->RowCount(), 2);
  // Sorted by the first column (the check column, all empty): in the order found.
  TResultForm::TRow first = result->Row(0);
  EXPECT_EQ(first[TResultForm::rcID], "ABC12345");
  EXPECT_EQ(first[TResultForm::rcGroup], "A");
  EXPECT_EQ(first[TResultForm::rcHandle], "Taro");
  EXPECT_EQ(first[TResultForm::rcAlias], "onlyhere");
  EXPECT_EQ(first[TResultForm::rcRegist], "2026/12/24");
  EXPECT_EQ(first[TResultForm::rcMemo], "m1");
  EXPECT_EQ(result->Row(1)[TResultForm::rcID], "QQQ00002");

  // A space lists every record; a text found nowhere lists none.
  search.SearchText = " ";
  search.SearchClick();
  EXPECT_EQ(result->RowCount(), 3);
  search.SearchText = "nowhere";
  search.SearchClick();
  EXPECT_EQ(result->RowCount(), 0);
  EXPECT_EQ(Utf(result->StatusText()), "検索結果：一致するデータは見つかりません。");
}

TEST_F(DataWindowsTest, ResultHeaderClicksSortAndTheSettingsSurvive) {
  Put("BBB00002", "b", "A");
  Put("aaa00001", "A", "B");
  Put("CCC00003", "c", "A");
  {
    TResultForm result(*ids, settings);
    result.BeginSearch();
    ids->FindNextData("");
    while (ids->FindNextData(" ")) result.AddCurrentRecord();
    result.EndSearch();
    auto column = [&](int c) {
      std::string s;
      for (int r = 0; r < result.RowCount(); ++r) s += result.Row(r)[c] + ",";
      return s;
    };
    result.ClickHeader(TResultForm::rcHandle);
    EXPECT_EQ(column(TResultForm::rcHandle), "A,b,c,");  // without regard to case
    result.ClickHeader(TResultForm::rcHandle);
    EXPECT_EQ(result.SortDir(), -1);
    EXPECT_EQ(column(TResultForm::rcHandle), "c,b,A,");
    result.ClickHeader(TResultForm::rcHandle);
    EXPECT_EQ(result.SortDir(), 1);
    result.ClickHeader(TResultForm::rcID);
    result.ClickHeader(TResultForm::rcID);
    result.ColumnWidths[TResultForm::rcMemo] = 222;
    result.Left = 7;
  }
  TResultForm again(*ids, settings);
  EXPECT_EQ(again.SortColumn(), TResultForm::rcID);
  EXPECT_EQ(again.SortDir(), -1);
  EXPECT_EQ(again.ColumnWidths[TResultForm::rcMemo], 222);
  EXPECT_EQ(again.Left, 7);
}

TEST_F(DataWindowsTest, ResultGroupMenuMovesTheSelectedIdAndTellsTheMainWindow) {
  Put("ABC12345", "Taro", "A");
  TResultForm result(*ids, settings);
  std::vector<std::string> told;
  result.OnGroupChanged = [&](const std::string& id) { told.push_back(id); };
  result.BeginSearch();
  ids->FindNextData("");
  while (ids->FindNextData(" ")) result.AddCurrentRecord();
  result.EndSearch();
  std::vector<TResultForm::TGroupItem> menu = result.GroupMenu();
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(Utf(menu[3].caption), "グループＤ(&D)");
  result.Select(0);
  result.ChangeGroup('D');
  EXPECT_EQ(GroupOf("ABC12345"), "D");
  EXPECT_EQ(result.Row(0)[TResultForm::rcGroup], "D");
  EXPECT_EQ(told, std::vector<std::string>{"ABC12345"});
}

// --- the count window

TEST_F(DataWindowsTest, CountWindowListsTheTotalAndEveryDefinedGroup) {
  Put("ABC12345", "a", "A");
  Put("ABC12346", "b", "A");
  Put("ABC12347", "c", "E");
  ids->GroupMgr().AddGroup('Q', "Quiet", false);
  std::vector<std::string> lines;
  for (const std::string& l : TNumberForm(*ids).Lines()) lines.push_back(Utf(l));
  EXPECT_EQ(lines, (std::vector<std::string>{"全登録数 ＝ 3", "    2：(A)グループＡ",
                                             "    0：(B)グループＢ", "    0：(C)グループＣ",
                                             "    0：(D)グループＤ", "    1：(E)ごみ箱",
                                             "    0：(Q)Quiet"}));
}

// --- the group window

TEST_F(DataWindowsTest, GroupWindowShowsTwentySixLinesWithMarks) {
  ids->GroupMgr().AddGroup('F', "Friends", false);
  TGroupForm form(ids->GroupMgr(), ui);
  std::vector<std::string> lines = form.Lines();
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(Utf(lines[0]), "  (A)グループＡ");
  EXPECT_EQ(Utf(lines[4]), "●(E)ごみ箱");
  EXPECT_EQ(Utf(lines[5]), "  (F)Friends");
  EXPECT_EQ(Utf(lines[25]), "  (Z)未使用");
  form.Select(4);
  EXPECT_EQ(Utf(form.NameEdit), "ごみ箱");
  EXPECT_TRUE(form.AutoDelete);
  form.Select(6);
  EXPECT_EQ(form.NameEdit, "");
  EXPECT_FALSE(form.AutoDelete);
}

TEST_F(DataWindowsTest, GroupWindowChangesOnlyOnOkThenDeletesRenamesAndAdds) {
  TGroupMgr& groups = ids->GroupMgr();
  groups.AddGroup('F', "Friends", false);
  groups.AddGroup('G', "Gone", false);
  Put("FFF00001", "f", "F");
  TGroupForm form(groups, ui);
  form.Select(5);  // F: deleted
  form.DeleteClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"  (F)Friendsを消去します"});
  EXPECT_EQ(Utf(form.Line(5)), "  (F)未使用");
  form.Select(6);  // G: a blank name deletes
  form.NameEdit = "  ";
  form.UpdateClick();
  EXPECT_EQ(Boxes().size(), 1u);
  form.Select(1);  // B: renamed and made auto-delete
  form.NameEdit = "Best";
  form.AutoDelete = true;
  form.UpdateClick();
  EXPECT_EQ(Utf(form.Line(1)), "●(B)Best");
  form.Select(16);  // Q: added; a pasted line break cannot split the group file's line
  form.NameEdit = "Qui\r\net";
  form.UpdateClick();
  form.Select(2);  // C: refused
  form.DeleteClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ｸﾞﾙｰﾌﾟA～Eは削除できません。"});

  EXPECT_TRUE(groups.IndexOfGroup('F') >= 0);  // nothing changed yet
  form.OkClick();
  EXPECT_EQ(form.ModalResult(), TModalResult::Ok);
  EXPECT_LT(groups.IndexOfGroup('F'), 0);
  EXPECT_LT(groups.IndexOfGroup('G'), 0);
  EXPECT_EQ(groups.GetGroupName('B'), "Best");
  EXPECT_TRUE(groups.GetGroupProperty('B'));
  EXPECT_EQ(groups.GetGroupName('Q'), "Qui  et");
  EXPECT_GE(groups.IndexOfGroup('C'), 0);
  EXPECT_EQ(GroupOf("FFF00001"), "E");  // records of a deleted group show as E
  Put("KEP00002", "k", "A");
  ids.reset();  // exit: the record of F is not written back
  std::string data = test::ReadFile(dir.File("Corvel.dat"));
  EXPECT_EQ(data.find("FFF00001"), std::string::npos);
  EXPECT_NE(data.find("KEP00002"), std::string::npos);
}

TEST_F(DataWindowsTest, GroupWindowOkWithoutAnAutoDeleteGroupIsRefused) {
  TGroupForm form(ids->GroupMgr(), ui);
  form.Select(4);
  form.AutoDelete = false;
  form.UpdateClick();
  form.OkClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"自動削除用のｸﾞﾙｰﾌﾟを最低１つ指定してください。"});
  EXPECT_EQ(form.ModalResult(), TModalResult::None);
  EXPECT_TRUE(ids->GroupMgr().GetGroupProperty('E'));
  form.CancelClick();
  EXPECT_EQ(form.ModalResult(), TModalResult::Cancel);
}

}  // namespace
}  // namespace corvel
