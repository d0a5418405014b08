// The input window with every window around it recorded in one journal, on a fake clock, over
// a registry hive in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingInputWindows.h"
#include "Sjis.h"
#include "TempDir.h"
#include "input/InputForm.h"
#include "input/Kakin.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/ScriptedUiServices.h"

namespace corvel::test {

class InputFormTest : public ::testing::Test {
 protected:
  InputFormTest() : hive(dir.File("registry.reg")), reg(hive), charges(dir.File("rate.txt")) {
    SeedFirstRun(reg, dir.Path());
  }
  // Creates the window (with the given page queue) and activates it.
  TInputForm& Open(IPageQueue* queue = nullptr, bool clear = false, bool activate = true) {
    form = std::make_unique<TInputForm>(
        TInputLinks{loop, ui, reg, dir.Path(), mainState, forums, charges, w,
                    queue ? *queue : static_cast<IPageQueue&>(w), w, w, w, w, w, w},
        clear);
    if (activate) form->FormActivate([](const std::string&) {});
    w.calls.clear();
    return *form;
  }
  // Types a line and presses Enter.
  void Type(const std::string& line) {
    form->Box().SetText(line);
    form->InputBoxKeyPress();
  }
  TRecordingInputWindows w;
  TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  THive hive;
  TRegSettings reg;
  TMainState mainState;
  TForumData forums;
  TChargeRate charges;
  std::unique_ptr<TInputForm> form;
};

}  // namespace corvel::test
