// The assembled application in-process, without windows: a temporary program folder and
// settings file, the fake clock and scripted dialogs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/CorvelApp.h"
#include "platform/FakeEventLoop.h"
#include "platform/Ipc.h"
#include "platform/ScriptedUiServices.h"
#include "views/TextMeasure.h"

namespace corvel::test {

class THeadlessAppFixture : public ::testing::Test {
 protected:
  THeadlessAppFixture() {
    for (const char* f : {"run", "home", "Windows"}) mkdir(dir.File(f).c_str(), 0700);
  }
  // The application over the folder and file, first activated unless told otherwise.
  std::unique_ptr<TCorvelApp> MakeApp(bool activate = true) {
    auto app = std::make_unique<TCorvelApp>(
        TAppPlatform{loop, ui, hub, hive, TProgramFolder(dir.File("home")), dir.File("Windows"),
                     measure, {}},
        TCommandLine(std::vector<std::string>{"-nocheck"}), TAppObserver{});
    if (activate) app->Activate();
    return app;
  }

  TTempDir dir;
  const std::string path = dir.File("registry.reg");
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TIpcHub hub{loop, dir.File("run")};
  THive hive{path};
  TFixedCellMeasure measure{8, 16};
};

}  // namespace corvel::test
