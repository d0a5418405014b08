#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "app/CorvelApp.h"
#include "platform/FakeEventLoop.h"
#include "platform/Ipc.h"
#include "platform/ScriptedUiServices.h"
#include "views/CorvelLineStore.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {

// The application as the console assembles it: a fixed-cell measure and no widgets.
TEST(CorvelApp, WithoutWidgetsTheChatViewsWrapAsAnEightyColumnWindow) {
  test::TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TIpcHub hub(loop, dir.Path());
  THive hive(dir.File("registry.reg"));
  TFixedCellMeasure measure(8, 16);
  TCorvelApp app(
      TAppPlatform{loop, ui, hub, hive, TProgramFolder(dir.Path()), dir.Path(), measure, {}},
      TCommandLine(std::vector<std::string>{"-nocheck"}), {});
  app.Activate();
  app.Input().State().CurrentChannel = 1;
  const std::string head = "(1,ABC00001,taro)";
  const std::string fits = head + std::string(80 - head.size(), 'x');
  app.Link().OnReceive(fits);
  app.Link().OnReceive(fits + "yy");
  loop.ProcessPending();
  for (TTerminalView which : {TTerminalView::Main, TTerminalView::Log}) {
    std::vector<std::string> pieces;
    app.Terminal().View(which).GetLines(pieces);
    // One piece for 80 bytes; a longer line is cut after 80, its first piece marked as going on.
    EXPECT_EQ(pieces, (std::vector<std::string>{fits, fits + kContinuation, "yy"}))
        << static_cast<int>(which);
  }
}

}  // namespace
}  // namespace corvel
