// The assembled program with its windows shown, on the fake clock, with what it sends to the
// host recorded and its main menu at hand.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WidgetTesting.h"
#include "app/AppWidgets.h"
#include "app/ConfigFormWidget.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "views/MainFormWidget.h"
#include "views/MainMenuBarWidget.h"
#include "views/UserFormWidget.h"

namespace corvel::test {

class TAppWindowsFixture : public ::testing::Test {
 protected:
  TAppWindowsFixture() {
    for (const char* f : {"run", "home", "Windows"}) mkdir(dir.File(f).c_str(), 0700);
    THive seed(dir.File("registry.reg"));
    TRegSettings settings(seed);
    settings.WriteRegBool("Etc", "StartConfig2", false);  // no navigation window at start
    settings.WriteRegBool("Etc", "PageQueue", false);     // pages go out at once, without "/who"
  }
  void SetUp() override {
    app = std::make_unique<TCorvelApp>(TAppPlatform{loop,
                                                    ui,
                                                    hub,
                                                    hive,
                                                    TProgramFolder(dir.File("home")),
                                                    dir.File("Windows"),
                                                    measure,
                                                    {}},
                                       TCommandLine{},
                                       TAppObserver{nullptr,
                                                    [this](const std::string& text, bool) {
                                                      sent.push_back(text);
                                                      if (onSent) onSent(text);
                                                    },
                                                    nullptr});
    windows = std::make_unique<TAppWidgets>(*app, loop);
    windows->Show();
    Settle();
  }
  void TearDown() override {
    windows.reset();
    app.reset();
  }
  // The main menu as the frame that carries it shows it.
  MainMenuBarWidget& MenuBar() {
    return app->Main().Settings().MainFormVisible ? windows->Main().MenuBar()
                                                  : windows->Users().MenuBar();
  }
  void Choose(const char* item) {
    QAction* action = MenuBar().Action(item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
    Settle();
  }
  // Opens the settings window of a menu item; its widget, shown.
  ConfigFormWidget* OpenConfig(const char* item) {
    Choose(item);
    ConfigFormWidget* w = windows->Config().Widget(item);
    EXPECT_NE(w, nullptr) << item;
    if (w) {
      EXPECT_TRUE(w->isVisible()) << item;
    }
    return w;
  }
    std::string LastSent() const { return sent.empty() ? std::string() : sent.back(); }

  TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TIpcHub hub{loop, dir.File("run")};
  THive hive{dir.File("registry.reg")};
  TFixedCellMeasure measure{8, 16};
  std::unique_ptr<TCorvelApp> app;
  std::unique_ptr<TAppWidgets> windows;
  std::vector<std::string> sent;  // the lines the program sent to the host
  std::function<void(const std::string&)> onSent;
};

}  // namespace corvel::test
