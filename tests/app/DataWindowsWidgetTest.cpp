// The data windows of the assembled program, reached from the main menu: the edit window
// changes a record, the group window renames a group, the search lists records in the result
// window that stays open and follows group changes, the count window counts; each change is
// seen in the store.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "data/DataFormWidgets.h"

namespace corvel {
namespace {

using test::Sj;

class DataWindowsTest : public test::TAppWindowsFixture {
 protected:
  void SetUp() override {
    TAppWindowsFixture::SetUp();
    TPickData& ids = app->Ids();
    ids.AddData("ABC01234", Sj("はなこ"), "", Sj("古いメモ"), "A", false, false, nullptr, false,
                nullptr);
    ids.AddData("XYZ98765", "taro", "", "", "B", false, false, nullptr, false, nullptr);
  }
  // Runs `step`, which opens a data window, and `inside` on that window once it is up.
  void WithModal(const std::function<void()>& step, std::function<void(QWidget*)> inside) {
    bool ran = false;
    test::WhenModal([&, inside = std::move(inside)](QWidget* modal) {
      inside(modal);
      ran = true;
      if (QApplication::activeModalWidget() == modal) modal->close();
    });
    step();
    EXPECT_TRUE(ran) << "no data window came up";
  }
};

TEST_F(DataWindowsTest, TheEditWindowChangesARecordAfterTheQuestion) {
  WithModal([&] { app->Main().EditData("ABC01234"); },
            [&](QWidget* modal) {
              auto* edit = qobject_cast<EditFormDialog*>(modal);
              ASSERT_NE(edit, nullptr);
              EXPECT_EQ(edit->windowTitle(), test::Q("個人データの登録・編集"));
              EXPECT_EQ(edit->HandleEdit()->text(), test::Q("はなこ"));
              EXPECT_EQ(edit->MemoEdit()->text(), test::Q("古いメモ"));
              EXPECT_EQ(edit->GroupEdit()->currentText().left(3), QStringLiteral("(A)"));
              EXPECT_FALSE(edit->RecordButton()->isEnabled());  // nothing changed yet
              test::Clear(edit->MemoEdit());
              test::Commit(edit->MemoEdit(), test::Q("新しいメモ"));
              test::Commit(edit->Memo2(), test::Q("一行目\n二行目"));
              EXPECT_TRUE(edit->RecordButton()->isEnabled());
              test::Shoot(edit, "EditForm.png");
              ui.QueueAnswer("OK");
              QTest::mouseClick(edit->RecordButton(), Qt::LeftButton);
            });
  ASSERT_TRUE(app->Ids().FindData("ABC01234"));
  EXPECT_EQ(app->Ids().GetMemo(), Sj("新しいメモ"));
  std::vector<std::string> memo2;
  app->Ids().GetMemo2Data(memo2);
  EXPECT_EQ(memo2, (std::vector<std::string>{Sj("一行目"), Sj("二行目")}));
  ASSERT_FALSE(ui.BoxTexts().empty());
  EXPECT_NE(ui.BoxTexts().back().find(Sj("のデータを更新します。")), std::string::npos);
}

TEST_F(DataWindowsTest, AnIDPurgedMeanwhileOpensAsUnregisteredAndCancelWritesNothing) {
  const int count = app->Ids().GetDataCount();
  WithModal([&] { app->Main().EditData("QQQ00000"); },
            [&](QWidget* modal) {
              auto* edit = qobject_cast<EditFormDialog*>(modal);
              ASSERT_NE(edit, nullptr);
              EXPECT_EQ(edit->MemoEdit()->text(), QString());
              EXPECT_EQ(edit->GroupEdit()->currentText().left(3), QStringLiteral("(E)"));
              QTest::keyClick(edit, Qt::Key_Escape);
            });
  EXPECT_EQ(app->Ids().GetDataCount(), count);
  EXPECT_FALSE(app->Ids().FindData("QQQ00000"));
}

TEST_F(DataWindowsTest, TheGroupWindowRenamesAGroupAndALineBreakStaysOutOfTheName) {
  WithModal([&] { Choose("EditGroup"); },
            [&](QWidget* modal) {
              auto* groups = qobject_cast<GroupFormDialog*>(modal);
              ASSERT_NE(groups, nullptr);
              EXPECT_EQ(groups->windowTitle(), test::Q("グループの編集"));
              ASSERT_EQ(groups->GroupList()->count(), 26);
              groups->GroupList()->setCurrentRow(0);
              test::Clear(groups->NameEdit());
              test::Commit(groups->NameEdit(), test::Q("友達\n仲間"));
              QTest::mouseClick(groups->UpdateButton(), Qt::LeftButton);
              EXPECT_TRUE(groups->GroupList()->item(0)->text().contains(test::Q("友達")));
              test::Shoot(groups, "GroupForm.png");
              QTest::mouseClick(groups->OkButton(), Qt::LeftButton);
            });
  const std::string name = app->Ids().GroupMgr().GetGroupName('A');
  EXPECT_EQ(name.find('\n'), std::string::npos);
  EXPECT_EQ(name.substr(0, Sj("友達").size()), Sj("友達"));
}

TEST_F(DataWindowsTest, TheResultWindowListsStaysOpenAndFollowsAGroupChange) {
  Choose("ListData");
  ResultFormWidget& result = windows->Data().Result();
  EXPECT_TRUE(result.isVisible());
  EXPECT_EQ(result.windowTitle(), test::Q("検索結果"));
  ASSERT_EQ(result.ResultList()->rowCount(), 2);
  EXPECT_EQ(result.StatusBar()->text(), test::Q("検索結果：データが2件見つかりました。"));
  test::Shoot(&result, "ResultForm.png");

  // Sorted by ID, descending on the second click; the widths are the model's.
  QHeaderView* header = result.ResultList()->horizontalHeader();
  const int idColumn = TResultForm::rcID;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(idColumn) + 5, header->height() / 2));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(idColumn) + 5, header->height() / 2));
  EXPECT_EQ(app->Results().SortDir(), -1);
  EXPECT_EQ(result.ResultList()->item(0, idColumn)->text(), QStringLiteral("XYZ98765"));

  // A group changed elsewhere reaches the open window.
  app->Ids().ChangeGroup("XYZ98765", "C");
  app->Main().UpdateByChangeGroup("XYZ98765");
  test::Settle();
  EXPECT_EQ(result.ResultList()->item(0, TResultForm::rcGroup)->text(), QStringLiteral("C"));

  // The search window lists what matches.
  WithModal([&] { Choose("FindData"); },
            [&](QWidget* modal) {
              auto* text = modal->findChild<QLineEdit*>(QStringLiteral("SearchText"));
              ASSERT_NE(text, nullptr);
              test::Commit(text, test::Q("はなこ"));
              QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("SearchButton")),
                                Qt::LeftButton);
            });
  ASSERT_EQ(result.ResultList()->rowCount(), 1);
  EXPECT_EQ(result.ResultList()->item(0, idColumn)->text(), QStringLiteral("ABC01234"));
}

TEST_F(DataWindowsTest, TheCountWindowCountsByGroup) {
  WithModal([&] { Choose("DataCount"); },
            [&](QWidget* modal) {
              EXPECT_EQ(modal->windowTitle(), test::Q("データの登録数"));
              auto* list = modal->findChild<QListWidget*>(QStringLiteral("CountList"));
              ASSERT_NE(list, nullptr);
              ASSERT_GT(list->count(), 2);
              EXPECT_EQ(list->item(0)->text(), test::Q("全登録数 ＝ 2"));
              EXPECT_TRUE(list->item(1)->text().startsWith(test::Q("    1：(A)")));
              test::Shoot(modal, "NumberForm.png");
            });
}

}  // namespace
}  // namespace corvel
