// The application's windows over one assembly: the input window's close is the program's close
// request, a failure in a window's handler reaches the error handler (Error.log, a message) and
// the windows go on, and the main menu's shortcuts work from the input window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCloseEvent>
#include <QTest>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Sjis.h"
#include "TempDir.h"
#include "WidgetTesting.h"
#include "app/AppWidgets.h"
#include "input/InputBoxWidget.h"
#include "input/InputFormWidget.h"
#include "input/InputTexts.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "views/MainFormWidget.h"
#include "views/MainMenuBarWidget.h"
#include "views/TerminalFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel {
namespace {

class AppWindowsTest : public ::testing::Test {
 protected:
  AppWindowsTest() {
    for (const char* f : {"run", "home", "Windows"}) mkdir(dir.File(f).c_str(), 0700);
    THive seed(dir.File("registry.reg"));
    TRegSettings settings(seed);
    settings.WriteRegBool("Etc", "StartConfig2", false);  // no navigation window at start
    app = std::make_unique<TCorvelApp>(
        TAppPlatform{loop, ui, hub, hive, TProgramFolder(dir.File("home")), dir.File("Windows"),
                     measure, {}},
        TCommandLine{}, TAppObserver{});
    windows = std::make_unique<TAppWidgets>(*app, loop);
    windows->OnClosed = [this] { ++closed; };
    windows->Show();
    test::Settle();
  }
  ~AppWindowsTest() override {
    windows.reset();
    app.reset();
  }
  // The main menu as the frame that carries it shows it.
  MainMenuBarWidget& MenuBar() {
    return app->Main().Settings().MainFormVisible ? windows->Main().MenuBar()
                                                  : windows->Users().MenuBar();
  }

  test::TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TIpcHub hub{loop, dir.File("run")};
  THive hive{dir.File("registry.reg")};
  TFixedCellMeasure measure{8, 16};
  std::unique_ptr<TCorvelApp> app;
  std::unique_ptr<TAppWidgets> windows;
  int closed = 0;
};

TEST_F(AppWindowsTest, ClosingTheInputWindowInAChatAsksAndEndsOnlyOnOk) {
  app->Input().State().CurrentChannel = 1;
  ui.QueueAnswer("Cancel");
  QCloseEvent refused;
  QApplication::sendEvent(&windows->Input(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(windows->Input().isVisible());
  ASSERT_EQ(ui.BoxTexts().size(), 1u);

  ui.QueueAnswer("OK");
  windows->Input().close();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(windows->Closed());
  EXPECT_FALSE(windows->Input().isVisible());
  EXPECT_EQ(ui.BoxTexts().size(), 2u);
}

TEST_F(AppWindowsTest, ATerminationSignalClosesWithoutWaitingForTheQuestion) {
  app->Input().State().CurrentChannel = 1;
  ui.QueueAnswer("Cancel");  // nobody is there to give it
  windows->CloseUnattended();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(AppWindowsTest, AFailureInAWindowsHandlerIsLoggedShownAndTheWindowsGoOn) {
  ASSERT_TRUE(windows->Router().Bind("ConnectMenu", [] { throw std::runtime_error("broken"); }));
  QAction* connect = MenuBar().Action("ConnectMenu");
  ASSERT_NE(connect, nullptr);
  ASSERT_TRUE(connect->isEnabled());
  connect->trigger();
  std::ifstream log(dir.File("home") + "/Error.log", std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("broken"), std::string::npos) << text.str();
  ASSERT_FALSE(ui.BoxTexts().empty());
  EXPECT_NE(ui.BoxTexts().back().find(test::Sj("でエラーが発生しました")), std::string::npos);

  // The windows go on: a line typed is still entered.
  InputBoxWidget* box = windows->Input().InputBox();
  box->setFocus();
  QTest::keyClicks(box, "/c 12");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(app->Input().Box().Text(), "");
  ASSERT_FALSE(app->Input().History().Lines().empty());
  EXPECT_EQ(app->Input().History().Lines().back(), "/c 12");
}

TEST_F(AppWindowsTest, TheMainMenusShortcutsWorkFromTheInputWindow) {
  const bool shown = app->Main().Settings().TerminalFormVisible;
  windows->Input().activateWindow();
  QTest::keyClick(windows->Input().InputBox(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_NE(app->Main().Settings().TerminalFormVisible, shown);
  EXPECT_EQ(windows->Terminal().isVisible(), !shown);
  QTest::keyClick(windows->Input().InputBox(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(app->Main().Settings().TerminalFormVisible, shown);
}

}  // namespace
}  // namespace corvel

namespace corvel {
namespace {

// The frames the windows get when they are shown do not move them: a start and an end leave
// every stored window position as it was.
TEST_F(AppWindowsTest, AStartAndAnEndLeaveTheWindowPositionsAsTheyWere) {
  auto positions = [this] {
    windows.reset();
    app.reset();
    THive file(dir.File("registry.reg"));
    std::map<std::string, std::string> values;
    const std::string key = "Software\\tav\\Corvel\\Window";
    for (const std::string& name : file.ValueNames(THiveRoot::CurrentUser, key))
      values[name] = file.ReadValue(THiveRoot::CurrentUser, key, name)->data;
    return values;
  };
  const auto first = positions();
  ASSERT_TRUE(first.count("NT-Left"));
  app = std::make_unique<TCorvelApp>(
      TAppPlatform{loop, ui, hub, hive, TProgramFolder(dir.File("home")), dir.File("Windows"),
                   measure, {}},
      TCommandLine{}, TAppObserver{});
  windows = std::make_unique<TAppWidgets>(*app, loop);
  windows->Show();
  test::Settle();
  EXPECT_EQ(positions(), first);
}

}  // namespace
}  // namespace corvel
