// Starting programs, waiting for their first window, and the process watch thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "TempDir.h"
#include "engine/CheckProcessThread.h"
#include "engine/CustomEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/PollEventLoop.h"
#include "platform/Process.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

std::string MakeRunFolder(const test::TTempDir& d) {
  mkdir(d.File("run").c_str(), 0700);
  return d.File("run");
}

// A program that runs until it is killed, and makes no window.
struct TSleeper {
  std::optional<pid_t> pid = StartProcess({"/bin/sleep", "60"});
  ~TSleeper() {
    if (pid) kill(*pid, SIGKILL);
  }
};

// A message of the test's own, posted to `window` the way the watch posts its message: through
// the loop, then the hub. Runs the loop until it has arrived (`arrived` counts them), by when
// whatever the watch had posted before has arrived too.
constexpr std::uint32_t kSentinel = 0x7F00;
bool PostSentinel(TEventLoop& loop, TIpcHub& hub, THwnd window, const int& arrived) {
  const int before = arrived;
  loop.Post([&hub, window] { hub.Post(window, kSentinel, 0, 0); });
  for (int i = 0; i < 1000 && arrived == before; ++i) loop.Wait(10);
  return arrived > before;
}

TEST(ProcessTest, CommandLineIsSplitAtBlanksOutsideQuotes) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"/e/Emterm.exe NIFTY.Emt /r TAV_Login.mac",
       {"/e/Emterm.exe", "NIFTY.Emt", "/r", "TAV_Login.mac"}},
      {"a  \"b c\" d\"e f\"", {"a", "b c", "de f"}},
      {"x \"\" y", {"x", "", "y"}},
      {"   ", {}},
  };
  for (auto& [line, args] : cases) EXPECT_EQ(SplitCommandLine(line), args) << line;
}

TEST(ProcessTest, ProgramThatCannotStartGivesNoProcess) {
  test::TTempDir dir;
  test::WriteFile(dir.File("not-a-program"), "text");
  EXPECT_FALSE(StartProcess({}));
  EXPECT_FALSE(StartProcess({""}));
  EXPECT_FALSE(StartProcess({dir.File("missing")}));
  EXPECT_FALSE(StartProcess({dir.File("not-a-program")}));
  EXPECT_FALSE(TProcessHandle::Open(0));
}

TEST(ProcessTest, WaitForInputIdleGivesUpAtItsTime) {
  test::TTempDir dir;
  FakeEventLoop loop;
  TIpcHub hub(loop, MakeRunFolder(dir));
  TSleeper sleeper;
  ASSERT_TRUE(sleeper.pid);
  EXPECT_FALSE(WaitForInputIdle(hub, loop, *sleeper.pid, 10000));
  EXPECT_GE(loop.Now(), 10000u);
  EXPECT_LT(loop.Now(), 10100u) << "no longer than the time allowed";

  // A window of the process ends the wait at once (here: this process's own).
  auto w = hub.CreateWindow("Mine", "", nullptr);
  const auto before = loop.Now();
  EXPECT_TRUE(WaitForInputIdle(hub, loop, getpid(), 10000));
  EXPECT_EQ(loop.Now(), before);
}

TEST(ProcessTest, WaitForInputIdleEndsWithTheProcess) {
  test::TTempDir dir;
  FakeEventLoop loop;
  TIpcHub hub(loop, MakeRunFolder(dir));
  TSleeper sleeper;
  ASSERT_TRUE(sleeper.pid);
  TProcessHandle handle = TProcessHandle::Open(*sleeper.pid);
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle.Ended());
  kill(*sleeper.pid, SIGKILL);
  PollEventLoop real;
  for (int i = 0; i < 1000 && !handle.Ended(); ++i) real.Wait(10);
  ASSERT_TRUE(handle.Ended());
  EXPECT_FALSE(WaitForInputIdle(hub, loop, *sleeper.pid, 10000));
  EXPECT_LT(loop.Now(), 10000u);
}

// Only what an adapter needs to look for the window of an engine it started.
class TProbeEngine : public TWrappedCustomEngine {
 public:
  using TWrappedCustomEngine::TWrappedCustomEngine;
  using TWrappedCustomEngine::WaitForEngineWindow;
  bool Execute(const std::string&) override { return false; }
  bool Connect() override { return false; }
  void Disconnect() override {}
  void GetAccessList(std::vector<std::string>&) override {}
  bool SendData(const std::string&) override { return false; }
  std::string GetEngineName() override { return "probe"; }
};

TEST(ProcessTest, TheEnginesWindowMayComeAfterItsFirstOne) {
  test::TTempDir dir;
  FakeEventLoop loop;
  TIpcHub hub(loop, MakeRunFolder(dir));
  THive hive(dir.File("registry.reg"));
  TScriptedUiServices ui;
  TEngineEnv env{loop, hub, hive, ui, dir.File("Windows")};
  TProbeEngine probe(env);
  auto first = hub.CreateWindow("TApplication", "", nullptr);
  std::unique_ptr<TIpcWindow> form;
  loop.SingleShot(300, [&] { form = hub.CreateWindow("TTessaroForm", "", nullptr); });
  const THwnd found = probe.WaitForEngineWindow(getpid(), "TTessaroForm");
  ASSERT_TRUE(form);
  EXPECT_EQ(found, form->Handle());
  EXPECT_LT(loop.Now(), 400u);
  const auto start = loop.Now();
  EXPECT_EQ(probe.WaitForEngineWindow(getpid(), "MopFrameWnd"), 0u);
  EXPECT_LT(loop.Now() - start, 10100u) << "gives up within the time allowed";
}

TEST(CheckProcessThreadTest, PostsOneMessageWhenTheProcessEnds) {
  test::TTempDir dir;
  PollEventLoop loop;
  TIpcHub hub(loop, MakeRunFolder(dir));
  std::vector<TIpcMessage> got;
  int sentinels = 0;
  auto w = hub.CreateWindow("Watcher", "", [&](const TIpcMessage& m) {
    if (m.msg == kSentinel)
      ++sentinels;
    else
      got.push_back(m);
    return TIpcReply{};
  });
  TSleeper sleeper;
  ASSERT_TRUE(sleeper.pid);
  TProcessHandle process = TProcessHandle::Open(*sleeper.pid);

  TCheckProcessThread none(loop, hub);
  none.Start(0, 0, process);
  EXPECT_FALSE(none.Running()) << "no window: nothing to do";
  none.Start(w->Handle(), 0, TProcessHandle());
  EXPECT_FALSE(none.Running()) << "no process: nothing to do";

  TCheckProcessThread watch(loop, hub);
  watch.Start(w->Handle(), 0, process);
  EXPECT_TRUE(watch.Running());
  ASSERT_TRUE(PostSentinel(loop, hub, w->Handle(), sentinels));
  EXPECT_TRUE(got.empty());
  kill(*sleeper.pid, SIGKILL);
  for (int i = 0; i < 1000 && got.empty(); ++i) loop.Wait(10);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].msg, TCheckProcessThread::kDefaultMessage);
  EXPECT_EQ(got[0].wparam, 0);
  EXPECT_EQ(got[0].lparam, 0);
  ASSERT_TRUE(PostSentinel(loop, hub, w->Handle(), sentinels));
  EXPECT_EQ(got.size(), 1u);
}

TEST(CheckProcessThreadTest, DestroyedWhileWaitingStopsAndPostsNothing) {
  test::TTempDir dir;
  PollEventLoop loop;
  TIpcHub hub(loop, MakeRunFolder(dir));
  int got = 0, sentinels = 0;
  auto w = hub.CreateWindow("Watcher", "", [&](const TIpcMessage& m) {
    ++(m.msg == kSentinel ? sentinels : got);
    return TIpcReply{};
  });
  TSleeper sleeper;
  ASSERT_TRUE(sleeper.pid);
  {
    TCheckProcessThread watch(loop, hub);
    watch.Start(w->Handle(), 1026, TProcessHandle::Open(*sleeper.pid));
    ASSERT_TRUE(watch.Running());
  }  // joins without the process ending
  kill(*sleeper.pid, SIGKILL);
  sleeper.pid.reset();
  ASSERT_TRUE(PostSentinel(loop, hub, w->Handle(), sentinels));
  EXPECT_EQ(got, 0);
}

}  // namespace
}  // namespace corvel
