// The tray icon over the assembled program, offscreen (where the desktop has no tray): its
// picture and tooltip follow the engine link, its menu works the windows, and a page notices
// the user only while the input window is not the active one.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWindow>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "app/TrayIconWidget.h"
#include "input/InputFormWidget.h"
#include "views/TerminalFormWidget.h"

namespace corvel {
namespace {
using test::Sj;

class TrayWidgetTest : public test::TAppWindowsFixture {
 protected:
  QAction* Entry(const char* name) {
    windows->Tray().FillMenu();
    for (QAction* a : windows->Tray().Menu().actions())
      if (a->objectName() == QLatin1String(name)) return a;
    ADD_FAILURE() << name;
    return nullptr;
  }
  size_t Notices() const {
    size_t n = 0;
    for (const TUiRecord& r : ui.Records()) n += r.kind == TUiRecord::Notice;
    return n;
  }
};

// The colour at the left edge of the icon's square, outside the bubble.
QColor Edge(const QIcon& icon) {
  return icon.pixmap(64, 64).toImage().pixelColor(6, 32);
}

TEST_F(TrayWidgetTest, WithoutATrayNothingIsShownAndTheIconFollowsTheLink) {
  EXPECT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  EXPECT_FALSE(windows->Tray().ShowIfAvailable());
  EXPECT_FALSE(windows->Tray().Icon().isVisible());
  QSystemTrayIcon& icon = windows->Tray().Icon();
  EXPECT_EQ(icon.toolTip(), test::QSj(Sj("コルベル - 通信エンジン未接続")));
  const QColor grey = Edge(icon.icon());
  EXPECT_EQ(grey.red(), grey.blue());

  app->Link().Engine()->DoConnected();
  EXPECT_EQ(icon.toolTip(), test::QSj(Sj("コルベル - 通信エンジンと接続中")));
  const QColor blue = Edge(icon.icon());
  EXPECT_GT(blue.blue(), blue.red() + 100);
  // The bubble is white in both.
  EXPECT_EQ(icon.icon().pixmap(64, 64).toImage().pixelColor(32, 20), QColor(Qt::white));
}

TEST_F(TrayWidgetTest, MenuEntriesWorkTheWindowsAndEndTheProgram) {
  const bool shown = app->Main().Menu().Find("TerminalFormVisible")->checked;
  QAction* terminal = Entry("TerminalFormVisible");
  ASSERT_NE(terminal, nullptr);
  EXPECT_EQ(terminal->isChecked(), shown);
  terminal->trigger();
  test::Settle();
  EXPECT_EQ(app->Main().Menu().Find("TerminalFormVisible")->checked, !shown);
  EXPECT_EQ(windows->Terminal().isVisible(), !shown);

  for (QWidget* w :
       {static_cast<QWidget*>(&windows->Input()), static_cast<QWidget*>(&windows->Main())})
    w->showMinimized();
  test::Settle();
  QAction* all = Entry("ShowAll");
  ASSERT_NE(all, nullptr);
  all->trigger();
  test::Settle();
  EXPECT_FALSE(windows->Input().isMinimized());
  EXPECT_FALSE(windows->Main().isMinimized());
  // A click on the icon does the same.
  windows->Input().showMinimized();
  test::Settle();
  Q_EMIT windows->Tray().Icon().activated(QSystemTrayIcon::Trigger);
  test::Settle();
  EXPECT_FALSE(windows->Input().isMinimized());

  QAction* exit = Entry("Exit1");
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  test::Settle();
  EXPECT_TRUE(windows->Closed());
}

TEST_F(TrayWidgetTest, PagesNotifyOnlyWhileTheInputWindowIsNotActive) {
  app->Input().State().CurrentChannel = 3;
  const std::string page = Sj("  ABC12345  のユーザーからのメッセージです－");
  auto focusOn = [](QWidget& w) {
    w.activateWindow();
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == w.windowHandle(); });
  };
  ASSERT_TRUE(focusOn(windows->Input()));
  EXPECT_TRUE(app->PageNotice().InputActive());
  app->Link().OnReceive(page);
  app->Link().OnReceive("while looking");
  loop.ProcessPending();
  EXPECT_EQ(Notices(), 0u);

  QWidget& terminal = windows->Terminal();
  terminal.show();
  ASSERT_TRUE(focusOn(terminal));
  EXPECT_FALSE(app->PageNotice().InputActive());
  app->Link().OnReceive(page);
  app->Link().OnReceive("while away from it");
  loop.ProcessPending();
  EXPECT_EQ(Notices(), 1u);
}

}  // namespace
}  // namespace corvel
