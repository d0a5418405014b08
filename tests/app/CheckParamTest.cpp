#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "TempDir.h"
#include "app/CheckParam.h"
#include "platform/InstanceLock.h"

namespace corvel {
namespace {

TEST(CommandLine, SwitchesMatchWithoutRegardToCase) {
  TCommandLine cmd({"-NoCheck", "-TRACE=EmA", "-trace=X", "-time"});
  EXPECT_TRUE(cmd.SwitchPresent("-nocheck"));
  EXPECT_TRUE(cmd.SwitchPresent("-time"));
  EXPECT_FALSE(cmd.SwitchPresent("-trace"));  // only "-trace=..." was given
  EXPECT_FALSE(cmd.SwitchPresent("-nosplash"));
  EXPECT_EQ(cmd.SwitchValue("-trace"), "EmA");  // the first, with its case as typed
  EXPECT_EQ(cmd.SwitchValue("-time"), "");
}

TEST(CommandLine, TraceWithAnEmptyValueGivesNothing) {
  TCommandLine cmd({"-tracex=AB", "-trace="});  // "-tracex" is another switch
  EXPECT_EQ(cmd.SwitchValue("-trace"), "");
}

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstEnds) {
  test::TTempDir dir;
  setenv("CORVEL_RUNTIME_DIR", dir.Path().c_str(), 1);
  auto first = std::make_unique<TInstanceLock>("Tav-Corvel");
  ASSERT_TRUE(first->Held());
  // Another process: flock locks belong to the open file, so a child sees the lock as taken.
  pid_t child = fork();
  if (child == 0) {
    TInstanceLock second("Tav-Corvel");
    _exit(!second.Held() && second.HeldElsewhere() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  first.reset();
  TInstanceLock again("Tav-Corvel");
  EXPECT_TRUE(again.Held());
  unsetenv("CORVEL_RUNTIME_DIR");
}

}  // namespace
}  // namespace corvel
