// The settings windows on the screen: opened from the main menu, their controls edit the model's
// copy, OK hands it to the windows (logging switched on opens the day's log), Cancel changes
// nothing; the colour and font buttons show what they hold.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "app/ConfigFormWidget.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Settle;

class ConfigWindowsTest : public test::TAppWindowsFixture {
 protected:
  ConfigFormWidget* Open(const char* item) {
    Choose(item);
    ConfigFormWidget* w = windows->Config().Widget(item);
    EXPECT_NE(w, nullptr) << item;
    if (w) {
      EXPECT_TRUE(w->isVisible()) << item;
    }
    return w;
  }
};

TEST_F(ConfigWindowsTest, TheLogWindowSwitchesLoggingOnWithOk) {
  ConfigFormWidget* w = Open("ConfigLog");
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
  ConfigFormWidget* w = Open("ConfigSimple");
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
  ConfigFormWidget* w = Open("ConfigLog");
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

}  // namespace
}  // namespace corvel
