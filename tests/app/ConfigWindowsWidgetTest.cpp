// The settings windows on the screen: opened from the main menu, their controls edit the model's
// copy, OK hands it to the windows (logging switched on opens the day's log), Cancel changes
// nothing; the colour and font buttons show what they hold.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "app/ConfigFormWidget.h"
#include "platform/QtText.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Settle;

using ConfigWindowsTest = test::TAppWindowsFixture;

TEST_F(ConfigWindowsTest, TheLogWindowSwitchesLoggingOnWithOk) {
  ConfigFormWidget* w = OpenConfig("ConfigLog");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "ﾛｸﾞﾌｧｲﾙの設定");
  EXPECT_FALSE(app->Log().IsOpen());
  test::Shoot(w, "config-log.png");
  auto* active = Child<QCheckBox>(w, "Log\\Active");
  Click(active);
  EXPECT_TRUE(active->isChecked());
  EXPECT_FALSE(app->Log().Settings().Active) << "nothing is handed over before OK";
  Click(Child<QPushButton>(w, "OK"));
  Settle();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(app->Log().Settings().Active);
  EXPECT_TRUE(app->Log().IsOpen());
}

TEST_F(ConfigWindowsTest, CancelLeavesTheWindowsAsTheyWereAndReopeningShowsTheirValues) {
  ConfigFormWidget* w = OpenConfig("ConfigSimple");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Tabs()->tabBar()->isVisible());  // two pages
  test::Shoot(w, "config-simple.png");
  auto* enter = Child<QComboBox>(w, "Etc\\EnterEvent");
  EXPECT_EQ(enter->currentIndex(), app->Main().Settings().EnterEvent);
  enter->setCurrentIndex(7);  // "/who"
  Click(Child<QPushButton>(w, "Cancel"));
  Settle();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(app->Main().Settings().EnterEvent, 6);

  app->Main().Settings().EnterEvent = 2;
  Choose("ConfigSimple");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(enter->currentIndex(), 2);
  enter->setCurrentIndex(7);
  Click(Child<QPushButton>(w, "OK"));
  EXPECT_EQ(app->Main().Settings().EnterEvent, 7);
}

TEST_F(ConfigWindowsTest, BrowseTakesTheFolderChosenAndARefusedTextShowsTheValueKept) {
  ConfigFormWidget* w = OpenConfig("ConfigLog");
  ASSERT_NE(w, nullptr);
  QWidget* folder = Child<QWidget>(w, "Log\\folder");
  ui.QueueAnswer(dir.File("home"));
  Click(Child<QPushButton>(folder, "Browse"));
  EXPECT_EQ(folder->findChild<QLineEdit*>()->text().toStdString(), dir.File("home"));

  auto* prefix = Child<QLineEdit>(w, "Log\\preName");
  test::Commit(prefix, test::Q("/"));
  EXPECT_EQ(prefix->text(), test::Q("Nif")) << "a prefix holds no folder";
  test::Commit(prefix, test::Q("ログ"));
  EXPECT_EQ(prefix->text(), test::Q("Nifログ"));
  Click(Child<QPushButton>(w, "OK"));
  EXPECT_EQ(app->Log().Settings().folder, dir.File("home"));
  EXPECT_EQ(app->Log().Settings().preName, test::Sj("Nifログ"));
}

// The general window: a forum added through its name prompt, its data set chosen from the data
// sets of the table; a refused deletion is shown and the row stays.
TEST_F(ConfigWindowsTest, TheGeneralWindowEditsTheForumsAndShowsARefusal) {
  app->Forums().forums.AddRow("CB");
  app->Forums().dataSets.AddRow("Set2", 1, "", "");
  ConfigFormWidget* w = OpenConfig("ConfigGeneral");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "一般設定");
  test::Shoot(w, "config-general.png");
  QWidget* forums = Child<QWidget>(w, "Forum\\ForumCount");
  w->Tabs()->setCurrentWidget(forums->parentWidget());
  auto* rows = Child<QTableWidget>(forums, "Rows");
  ASSERT_EQ(rows->rowCount(), 1);
  ui.QueueAnswer("Forum2");
  Click(Child<QPushButton>(forums, "AddRow"));
  ASSERT_EQ(rows->rowCount(), 2);
  EXPECT_EQ(rows->item(1, 0)->text().toStdString(), "Forum2");
  auto* dataSet = qobject_cast<QComboBox*>(rows->cellWidget(1, 2));
  ASSERT_NE(dataSet, nullptr);
  ASSERT_EQ(dataSet->count(), 2);
  dataSet->setCurrentIndex(1);
  rows->setCurrentCell(0, 0);
  ui.ClearRecords();
  Click(Child<QPushButton>(forums, "DeleteRow"));
  EXPECT_EQ(rows->rowCount(), 2) << "the first forum stays";
  EXPECT_EQ(ui.BoxTexts().size(), 1u);
  test::Shoot(w, "config-general-forums.png");
  w->Tabs()->setCurrentWidget(Child<QWidget>(w, "DataSet\\DataSetCount")->parentWidget());
  test::Shoot(w, "config-general-datasets.png");
  Click(Child<QPushButton>(w, "OK"));
  Settle();
  EXPECT_TRUE(app->Forums().forums.SelectRow("Forum2"));
  EXPECT_EQ(app->Forums().forums.DataSetName(), "Set2");
}

// The key window: the chosen key map's 48 keys, a slot's text edited reaches the function-key
// bar on OK; the shortcut page lists the menu items.
TEST_F(ConfigWindowsTest, TheKeyWindowEditsTheSlotsOfTheChosenKeyMap) {
  ConfigFormWidget* w = OpenConfig("ConfigKey");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "ｷｰ割り当て");
  QWidget* maps = Child<QWidget>(w, "KeyMap\\MapCount");
  auto* keys = Child<QTableWidget>(maps, "Rows");
  EXPECT_EQ(keys->rowCount(), 48);
  EXPECT_EQ(keys->verticalHeaderItem(24)->text().toStdString(), "Ctrl+F1");
  test::Shoot(w, "config-key.png");
  keys->item(24, 1)->setText(QStringLiteral("/mchk^m"));
  auto* kind = qobject_cast<QComboBox*>(keys->cellWidget(0, 0));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->currentText().toStdString(), "PAGE/SEND");
  kind->setCurrentIndex(2);  // a string slot
  ui.QueueAnswer("Night");
  Click(Child<QPushButton>(maps, "AddRow"));
  auto* chooser = Child<QComboBox>(maps, "Record");
  EXPECT_EQ(chooser->count(), 2);
  EXPECT_EQ(chooser->currentText().toStdString(), "Night");
  EXPECT_EQ(keys->item(24, 1)->text(), QtText(std::string(TFunctionData::DefaultValue(24))));
  chooser->setCurrentIndex(0);
  EXPECT_EQ(keys->item(24, 1)->text().toStdString(), "/mchk^m");

  QWidget* shortcuts = Child<QWidget>(w, "Etc");
  w->Tabs()->setCurrentIndex(1);
  test::Shoot(w, "config-key-shortcuts.png");
  EXPECT_EQ(Child<QTableWidget>(shortcuts, "Rows")->rowCount(), TMainMenu::kShortCutCount);
  Click(Child<QPushButton>(w, "OK"));
  Settle();
  EXPECT_NE(app->Forums().keyMaps.Find("Night"), nullptr);
  EXPECT_EQ(app->Input().Keys().Keys()[24].value, "/mchk^m");
  EXPECT_EQ(app->Input().Keys().Keys()[0].type, TSlotType::String);
}

TEST_F(ConfigWindowsTest, TheAwayAndTimerWindowsHandTheirValuesToTheInputWindow) {
  ConfigFormWidget* away = OpenConfig("ConfigAway");
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(away->windowTitle().toStdString(), "離席ﾓｰﾄﾞの設定");
  test::Shoot(away, "config-away.png");
  auto* reply = Child<QLineEdit>(away, "Etc\\AutoPageMessage");
  reply->selectAll();
  test::Commit(reply, test::Q("席を外しています"));
  Click(Child<QPushButton>(away, "OK"));
  EXPECT_EQ(app->Input().Settings().autoPageMessage, test::Sj("席を外しています"));

  ConfigFormWidget* timer = OpenConfig("ConfigTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->windowTitle().toStdString(), "定期送信の設定");
  test::Shoot(timer, "config-timer.png");
  auto* rows = Child<QTableWidget>(timer, "Rows");
  ASSERT_EQ(rows->rowCount(), 10);
  EXPECT_EQ(Child<QWidget>(timer, "Etc")->findChild<QPushButton*>("AddRow"), nullptr);
  rows->item(0, 0)->setText(QStringLiteral("/mchk"));
  rows->item(0, 1)->setText(QStringLiteral("0"));
  EXPECT_EQ(rows->item(0, 1)->text().toStdString(), "60") << "an interval is 1 minute at least";
  rows->item(0, 2)->setCheckState(Qt::Checked);
  Click(Child<QPushButton>(timer, "OK"));
  EXPECT_EQ(app->Input().Settings().periodic[0].command, "/mchk");
  EXPECT_TRUE(app->Input().Settings().periodic[0].checked);
}

}  // namespace
}  // namespace corvel
