// The fonts and colours, display and special effects windows on the screen: the sample follows
// an edited colour, and OK repaints the open windows with a new font and colour; the display
// switches hide the input window's parts; a sound row is typed, its views chosen and its file
// browsed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <fstream>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "app/ConfigFormWidget.h"
#include "input/InputFormWidget.h"
#include "views/CorvelViewWidget.h"
#include "views/ListGridWidget.h"
#include "views/TerminalFormWidget.h"

namespace corvel {
namespace {

using test::Child;
using test::Click;
using test::Settle;

class ConfigLookWindowsTest : public test::TAppWindowsFixture {
 protected:
  // The colour of a chat view's empty area, bottom left of its text area.
  static QColor Ground(CorvelViewWidget& view) {
    Settle();
    const QImage shot = view.grab().toImage();
    return shot.pixelColor(view.ClientOrigin().x() + 4, shot.height() - 8);
  }
  // Whether the handle at the start of the sample's second line is drawn in green.
  static bool GreenHandle(CorvelViewWidget& sample) {
    Settle();
    const QImage shot = sample.grab().toImage();
    const TCorvelView& view = sample.View();
    const QPoint origin = sample.ClientOrigin();
    for (int y = origin.y() + view.LineHeight(); y < origin.y() + 2 * view.LineHeight(); ++y)
      for (int x = origin.x(); x < origin.x() + 8 * view.CharWidth(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.green() > c.red() + 60 && c.green() > c.blue() + 60) return true;
      }
    return false;
  }
  // The page of the window whose tab has this caption.
  static void ShowPage(ConfigFormWidget* w, const char* caption) {
    QTabWidget* tabs = w->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == test::Q(caption)) tabs->setCurrentIndex(i);
    Settle();
  }
};

TEST_F(ConfigLookWindowsTest, TheSampleFollowsTheEditAndOkRepaintsTheOpenWindows) {
  ConfigFormWidget* w = OpenConfig("ConfigFont");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "ﾌｫﾝﾄと色の設定");
  auto* sample = Child<CorvelViewWidget>(w, "Sample");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(Ground(*sample), QColor(Qt::white));
  test::Shoot(w, "config-font.png");
  EXPECT_FALSE(GreenHandle(*sample));
  ui.QueueAnswer("0x00C000");
  Click(Child<QPushButton>(w, "View\\MainH-Color"));
  EXPECT_TRUE(GreenHandle(*sample)) << "the handles in the edited colour";

  // The upper panel with the main view is shown by the input window; the auxiliary view is
  // always there.
  ShowPage(w, "補助画面");
  ui.QueueAnswer("0x203040");  // 0x00BBGGRR
  Click(Child<QPushButton>(w, "View\\TE-Color"));
  EXPECT_EQ(Child<QPushButton>(w, "View\\TE-Color")->text(), QStringLiteral("#403020"))
      << "written red first";
  EXPECT_EQ(Ground(*sample), QColor(0x40, 0x30, 0x20)) << "the sample shows the edit";
  CorvelViewWidget& etc = windows->Terminal().ViewWidget(TTerminalView::Etc);
  EXPECT_EQ(Ground(etc), QColor(Qt::white)) << "the terminal window waits for OK";

  const int oldHeight = app->Terminal().TerminalViewer().LineHeight();
  auto* users = Child<ListGridWidget>(&windows->Users(), "UserList");
  ASSERT_NE(users, nullptr);
  const int oldPixels = QFontInfo(users->font()).pixelSize();
  TFontChoice big{TFontSpec{}.name, 18, false, false, 0};
  ShowPage(w, "メイン画面");
  ui.QueueAnswer(FontChoiceText(big));
  Click(Child<QPushButton>(w, "MainTerminal"));
  ShowPage(w, "一覧");
  ui.QueueAnswer(FontChoiceText(big));
  Click(Child<QPushButton>(w, "User"));
  Click(Child<QPushButton>(w, "OK"));
  Settle();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Ground(etc), QColor(0x40, 0x30, 0x20));
  EXPECT_GT(app->Terminal().TerminalViewer().LineHeight(), oldHeight)
      << "the main view measures with the new font";
  EXPECT_GT(QFontInfo(users->font()).pixelSize(), oldPixels);
}

TEST_F(ConfigLookWindowsTest, TheDisplaySwitchesHideTheInputWindowsParts) {
  ConfigFormWidget* w = OpenConfig("ConfigView");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "表示設定");
  test::Shoot(w, "config-view.png");
  auto* status = Child<QStatusBar>(&windows->Input(), "StatusBar");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isHidden());
  ShowPage(w, "ステータスバー");
  auto* box = Child<QCheckBox>(w, "View\\I-Status");
  EXPECT_TRUE(box->isChecked());
  Click(box);
  Click(Child<QPushButton>(w, "OK"));
  Settle();
  EXPECT_TRUE(status->isHidden());
  EXPECT_FALSE(app->Input().Settings().status);
}

TEST_F(ConfigLookWindowsTest, ASoundRowIsTypedGivenItsViewsAndItsFileBrowsed) {
  const std::string wav = dir.File("home/chime.wav");
  std::ofstream(wav) << "RIFF";
  ConfigFormWidget* w = OpenConfig("ConfigEffect");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "特殊効果の設定");
  ShowPage(w, "サウンド");
  QWidget* sounds = Child<QWidget>(w, "Accent\\SoundStringNum");
  ASSERT_NE(sounds, nullptr);
  Click(Child<QPushButton>(sounds, "AddRow"));
  auto* table = Child<QTableWidget>(sounds, "Rows");
  ASSERT_EQ(table->rowCount(), 1);
  table->setCurrentCell(0, 0);
  table->editItem(table->item(0, 0));
  Settle();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  test::Commit(editor, test::Q("チャイム"));
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  auto* views = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
  ASSERT_NE(views, nullptr);
  views->setCurrentIndex(2);  // the monitor view
  table->setCurrentCell(0, 2);
  ui.QueueAnswer(wav);
  Click(Child<QPushButton>(sounds, "Browse"));
  EXPECT_EQ(table->item(0, 2)->text().toStdString(), wav);
  test::Shoot(w, "config-effect.png");
  Click(Child<QPushButton>(w, "OK"));
  const std::vector<TSoundEntry>& table2 = app->Terminal().SoundTable();
  ASSERT_EQ(table2.size(), 1u);
  EXPECT_EQ(table2[0].text, test::Sj("チャイム"));
  EXPECT_EQ(table2[0].mask, 2);
  EXPECT_EQ(table2[0].file, wav);
}

}  // namespace
}  // namespace corvel
