// The terminal window's binding to the real engine link (apart: the link's headers and the
// receive pipeline's both name the first user message number).
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/LinkEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/Ipc.h"
#include "platform/ScriptedUiServices.h"
#include "views/TerminalLinks.h"

namespace corvel::test {
namespace {

TEST(TerminalFormEngine, TheBindingSetsTheLinksModeAndQueuesLines) {
  TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  THive hive(dir.File("registry.reg"));
  TIpcHub hub(loop, dir.Path());
  TEngineEnv env{loop, hub, hive, ui, dir.Path()};
  TEngineLink link(env);
  TTerminalEngineLink binding(link);
  binding.SetBinMode(true);
  EXPECT_TRUE(link.BinMode());
  EXPECT_TRUE(binding.BinMode());
  binding.SendLine("a");
  binding.SendLine("b");
  EXPECT_EQ(link.QueuedLines(), 2u);
}

}  // namespace
}  // namespace corvel::test
