// The first-run window driven as a new user does: each panel's fields typed and its buttons
// pressed, checked against what ends up in the registry file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "Sjis.h"
#include "TempDir.h"
#include "WidgetTesting.h"
#include "app/FirstConfigWidget.h"
#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Commit;
using test::Q;
using test::Sj;

class FirstConfigWidgetTest : public ::testing::Test {
 protected:
  FirstConfigWidgetTest()
      : hive(dir.File("registry.reg")),
        settings(hive),
        form(settings, {Sj("従量コース"), Sj("基本コース"), Sj("長時間コース")}) {}

  // A value as the next start reads it: from the registry file, through a hive of its own.
  std::string Stored(const char* section, const char* name) const {
    THive fresh(dir.File("registry.reg"));
    return TRegSettings(fresh).ReadRegString(section, name, "(none)");
  }
  QPushButton* Button(QWidget* w, const char* name) { return Child<QPushButton>(w, name); }
  void ChooseCourse(QWidget* w, int row) {
    auto* kakin = Child<QListWidget>(w, "Kakin");
    QTest::mouseClick(kakin->viewport(), Qt::LeftButton, {},
                      kakin->visualItemRect(kakin->item(row)).center());
  }

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TFirstConfigForm form;
};

TEST_F(FirstConfigWidgetTest, TwoIDsAndABandThroughThePanelsWriteTheConfiguration) {
  FirstConfigWidget w(form, loop);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle(), Q("初期設定"));
  EXPECT_EQ(w.ShownPanel(), 1);
  auto* next1 = Button(&w, "Next1");
  EXPECT_FALSE(next1->isEnabled());
  EXPECT_FALSE(Button(&w, "CancelButton")->isVisible()) << "no cancel for the first ID";
  EXPECT_EQ(Child<QListWidget>(&w, "Kakin")->currentRow(), 0);

  Commit(Child<QLineEdit>(&w, "IDEdit"), Q("ａｂｃ１２３４"));
  EXPECT_FALSE(next1->isEnabled()) << "four digits are not an ID";
  Commit(Child<QLineEdit>(&w, "IDEdit"), Q("５"));
  EXPECT_TRUE(next1->isEnabled());
  ChooseCourse(&w, 2);
  const QImage shot = test::Shoot(&w, "first_config_id.png");
  // The question is drawn where its label is.
  QLabel* idLabel = nullptr;
  for (QLabel* label : w.findChildren<QLabel*>())
    if (label->text().startsWith(Q("1."))) idLabel = label;
  ASSERT_NE(idLabel, nullptr);
  EXPECT_TRUE(test::Inked(shot, QRect(idLabel->mapTo(&w, QPoint()), idLabel->size())));
  Click(next1);

  EXPECT_EQ(w.ShownPanel(), 2);
  EXPECT_TRUE(Child<QLabel>(&w, "EnteredIDs")->text().contains(Q("ABC12345")));
  Click(Button(&w, "YesButton"));
  EXPECT_EQ(w.ShownPanel(), 1);
  EXPECT_EQ(Child<QLineEdit>(&w, "IDEdit")->text(), QString());
  EXPECT_EQ(Child<QListWidget>(&w, "Kakin")->currentRow(), 0);
  EXPECT_FALSE(next1->isEnabled());
  EXPECT_TRUE(Button(&w, "CancelButton")->isVisible());
  Commit(Child<QLineEdit>(&w, "IDEdit"), Q("xyz98765"));
  ChooseCourse(&w, 1);
  Click(next1);
  Click(Button(&w, "NoButton"));

  EXPECT_EQ(w.ShownPanel(), 3);
  EXPECT_TRUE(Child<QRadioButton>(&w, "CBButton")->isChecked());
  auto* band = Child<QComboBox>(&w, "Band");
  EXPECT_TRUE(band->isEnabled());
  EXPECT_FALSE(Child<QLineEdit>(&w, "Forum")->isEnabled());
  EXPECT_EQ(band->currentText(), Q("BandA"));
  QTest::keyClick(band, Qt::Key_Down);
  QTest::keyClick(band, Qt::Key_Down);
  EXPECT_EQ(band->currentText(), Q("BandC"));
  test::Shoot(&w, "first_config_place.png");
  Click(Button(&w, "Next3"));

  EXPECT_EQ(w.ShownPanel(), 4);
  auto* next4 = Button(&w, "Next4");
  Commit(Child<QLineEdit>(&w, "Handlename"), Q("　"));
  EXPECT_FALSE(next4->isEnabled()) << "a blank handle";
  Commit(Child<QLineEdit>(&w, "Handlename"), Q("たろう "));
  EXPECT_TRUE(next4->isEnabled());
  Click(next4);

  EXPECT_EQ(w.ShownPanel(), 5);
  test::Shoot(&w, "first_config_done.png");
  Click(Button(&w, "FinishButton"));
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());

  const std::pair<const char*, const char*> expected[] = {
      {"ID\\IDCount", "2"},           {"ID\\IDPos", "0"},
      {"ID\\ID0", "ABC12345"},        {"ID\\ChargeType0", "2"},
      {"ID\\ID1", "XYZ98765"},        {"ID\\ChargeType1", "1"},
      {"Forum\\Name0", "BandA"},      {"Forum\\Name2", "BandC"},
      {"Forum\\ID2", "ABC12345"},     {"Forum\\ForumPos", "2"},
      {"Forum\\ForumCount", "3"},     {"Forum\\DataSet1", "DataSet0"},
      {"Forum\\KeyMap2", "KeyMap0"},  {"DataSet\\DataSetCount", "1"},
      {"DataSet\\Name0", "DataSet0"},
  };
  for (auto [path, value] : expected) {
    const std::string p = path;
    const auto cut = p.find('\\');
    EXPECT_EQ(Stored(p.substr(0, cut).c_str(), p.substr(cut + 1).c_str()), value) << path;
  }
  EXPECT_EQ(Stored("DataSet\\DataSet0", "DefaultHandle"), Sj("たろう"));
}

TEST_F(FirstConfigWidgetTest, AForumAsTheMainPlaceNeedsItsNameAndIsStoredInUpperCase) {
  FirstConfigWidget w(form, loop);
  w.show();
  Commit(Child<QLineEdit>(&w, "IDEdit"), Q("ABC12345"));
  Click(Button(&w, "Next1"));
  Click(Button(&w, "YesButton"));
  // The cancel button of a further ID ends the IDs as "しない" does.
  Click(Button(&w, "CancelButton"));
  EXPECT_EQ(w.ShownPanel(), 3);
  EXPECT_EQ(Stored("ID", "IDCount"), "1");

  Click(Child<QRadioButton>(&w, "RTButton"));
  EXPECT_FALSE(Child<QComboBox>(&w, "Band")->isEnabled());
  auto* forum = Child<QLineEdit>(&w, "Forum");
  EXPECT_TRUE(forum->isEnabled());
  auto* next3 = Button(&w, "Next3");
  EXPECT_FALSE(next3->isEnabled()) << "no forum named";
  Commit(forum, Q("　"));
  EXPECT_FALSE(next3->isEnabled()) << "a blank forum name";
  Commit(forum, Q("fchat"));
  EXPECT_TRUE(next3->isEnabled());
  Click(next3);
  Commit(Child<QLineEdit>(&w, "Handlename"), Q("花子"));
  Click(Button(&w, "Next4"));
  Click(Button(&w, "FinishButton"));

  EXPECT_EQ(Stored("Forum", "Name0"), "FCHAT");
  EXPECT_EQ(Stored("Forum", "ForumCount"), "1");
  EXPECT_EQ(Stored("Forum", "ID0"), "ABC12345");
  EXPECT_EQ(Stored("DataSet\\DataSet0", "DefaultHandle"), Sj("花子"));
}

TEST_F(FirstConfigWidgetTest, RunModallyClosedEarlyKeepsWhatWasWrittenAndAsksAgain) {
  test::WhenModal([](QWidget* w) {
    Commit(Child<QLineEdit>(w, "IDEdit"), Q("ABC12345"));
    QTest::keyClick(Child<QLineEdit>(w, "IDEdit"), Qt::Key_Return);  // Enter presses "次へ"
    Click(Child<QPushButton>(w, "NoButton"));
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_FALSE(RunFirstConfig(form, loop));
  EXPECT_EQ(Stored("ID", "ID0"), "ABC12345");
  EXPECT_EQ(Stored("Forum", "ForumCount"), "(none)");
  EXPECT_TRUE(TFirstConfigForm::Needed(settings));

  TFirstConfigForm again(settings, {Sj("従量コース")});
  test::WhenModal([](QWidget* w) {
    Commit(Child<QLineEdit>(w, "IDEdit"), Q("ABC12345"));
    Click(Child<QPushButton>(w, "Next1"));
    Click(Child<QPushButton>(w, "NoButton"));
    Click(Child<QPushButton>(w, "Next3"));
    Commit(Child<QLineEdit>(w, "Handlename"), Q("Corvel"));
    Click(Child<QPushButton>(w, "Next4"));
    Click(Child<QPushButton>(w, "FinishButton"));
  });
  EXPECT_TRUE(RunFirstConfig(again, loop));
  EXPECT_EQ(Stored("Forum", "ForumCount"), "3");
}

}  // namespace
}  // namespace corvel
