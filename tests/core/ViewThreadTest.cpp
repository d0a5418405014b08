#include <gtest/gtest.h>

#include "HostForms.h"
#include "Sjis.h"
#include "core/ViewThread.h"
#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {

using test::HostForm;
using test::Sj;

// Records every batch the terminal window receives, as "View:line|line".
struct TRecordingViews : ITerminalViews {
  std::vector<std::string> calls;
  static std::string Join(const char* view, const std::vector<std::string>& lines) {
    std::string s = std::string(view) + ":";
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? "|" : "") + lines[i];
    return s;
  }
  void TerminalViewerAddLines(const std::vector<std::string>& l) override {
    calls.push_back(Join("Terminal", l));
  }
  void LogViewerAddLines(const std::vector<std::string>& l) override {
    calls.push_back(Join("Log", l));
  }
  void MonitorViewerAddLines(const std::vector<std::string>& l) override {
    calls.push_back(Join("Monitor", l));
  }
  void EtcViewerAddLines(const std::vector<std::string>& l, const std::vector<int>& k) override {
    std::string s = Join("Etc", l);
    for (int kind : k) s += "#" + std::to_string(kind);
    calls.push_back(s);
  }
};

// Records each line it is given; optionally runs a step of its own on the viewer.
struct TRecordingDispatcher : ILineDispatcher {
  std::vector<std::string> lines;
  std::vector<bool> hadAnalysis;
  std::function<void(VIEWER&)> step;
  void Dispatch(VIEWER& v) override {
    lines.push_back(v.Line);
    hadAnalysis.push_back(v.Analysis != nullptr);
    if (step) step(v);
  }
};

struct ViewerFixture : ::testing::Test {
  TRecordingViews views;
  TRecordingDispatcher dispatcher;
  int channel = 0;
  VIEWER viewer{views, [this] { return channel; }};
  ViewerFixture() { viewer.SetDispatcher(&dispatcher); }
  std::vector<std::string> Pieces(const std::string& line) {
    dispatcher.lines.clear();
    viewer.Process(line);
    return dispatcher.lines;
  }
};

// 80 bytes of ordinary talk.
const std::string kText80 =
    Sj("今日は皆さんと楽しくお話しできてとても嬉しいです。また明日もここで会いましょうね");

TEST_F(ViewerFixture, SplitsAtColumn80OnlyWhenTheTailIsAHostLine) {
  ASSERT_EQ(kText80.size(), 80u);
  const std::string talk = HostForm("talk").line;
  struct {
    const char* name;
    std::string line;
    std::vector<std::string> pieces;
  } cases[] = {
      {"85 bytes, tail a talk line", kText80 + "(1,x)", {kText80 + "(1,x)"}},
      {"86 bytes, tail a talk line", kText80 + "(1,xy)", {kText80, "(1,xy)"}},
      {"glued talk line", kText80 + talk, {kText80, talk}},
      {"tail ordinary text", kText80 + kText80, {kText80 + kText80}},
      {"long ordinary text",
       kText80 + kText80 + kText80 + "(1",
       {kText80 + kText80 + kText80 + "(1"}},
      {"tail a listing row",
       kText80 + HostForm("user list row B").line,
       {kText80, HostForm("user list row B").line}},
      {"short line", "(1,x)", {"(1,x)"}},
      {"empty line", "", {}},
  };
  for (auto& c : cases) EXPECT_EQ(Pieces(c.line), c.pieces) << c.name;
}

TEST_F(ViewerFixture, ThreeGluedLinesAreSplitTwice) {
  std::string second = test::PadRight(HostForm("talk").line, 80);
  ASSERT_EQ(second.size(), 80u);
  const std::string third = HostForm("talk three-digit channel").line;
  EXPECT_EQ(Pieces(kText80 + second + third), (std::vector<std::string>{kText80, second, third}));
  EXPECT_EQ(dispatcher.hadAnalysis, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(viewer.Analysis, nullptr);
}

TEST_F(ViewerFixture, TheTailIsClassifiedWithTheCurrentChannel) {
  const std::string tail = HostForm("send notice > outside a channel").line;
  channel = 12;
  EXPECT_EQ(Pieces(kText80 + tail).size(), 1u);
  channel = 0;
  EXPECT_EQ(Pieces(kText80 + tail), (std::vector<std::string>{kText80, tail}));
}

TEST_F(ViewerFixture, EachPieceReachesTheViewsInOneBatchPerView) {
  dispatcher.step = [](VIEWER& v) {
    v.AddMain();
    v.Line = "[" + v.Line + "]";  // the dispatcher may rewrite the line before output
    v.AddMain();
    if (v.Line.find("(1") != std::string::npos) {
      v.AddMonitor();
      v.EtcKind = 2;
      v.AddEtc();
      v.EtcKind = 4;
      v.AddEtc();
    }
  };
  viewer.Process("hello " + std::string(74, '.') + "(1,xy)");
  const std::string first = "hello " + std::string(74, '.');
  const std::string second = "(1,xy)";
  EXPECT_EQ(views.calls, (std::vector<std::string>{
                             "Terminal:" + first + "|[" + first + "]",
                             "Log:" + first + "|[" + first + "]",
                             "Terminal:" + second + "|[" + second + "]",
                             "Log:" + second + "|[" + second + "]",
                             "Monitor:[" + second + "]",
                             "Etc:[" + second + "]|[" + second + "]#2#4",
                         }));
}

TEST_F(ViewerFixture, WithoutADispatcherNothingReachesTheViews) {
  viewer.SetDispatcher(nullptr);
  viewer.Process("(1,x)");
  EXPECT_TRUE(views.calls.empty());
}

struct TRecordingTargets : ICorvelWndTargets {
  std::vector<std::string> calls;
  void RestoreRequested() override { calls.push_back("Restore"); }
  void UserListRefreshRequested() override { calls.push_back("UserListRefresh"); }
  void EnterChatRequested() override { calls.push_back("EnterChat"); }
  void ChannelSelectRequested() override { calls.push_back("ChannelSelect"); }
};

TEST_F(ViewerFixture, PostedRequestsRunFromTheLoopAfterTheLineInOrder) {
  FakeEventLoop loop;
  TRecordingTargets targets;
  TCorvelWndProc window(loop, targets);
  viewer.NotifyWindow = &window;
  std::vector<std::string> seenDuringLine;
  dispatcher.step = [&](VIEWER& v) {
    v.PostChannelSelect();
    v.PostRestore();
    v.PostEnterChat();
    v.PostUserListRefresh();
    seenDuringLine = targets.calls;
  };
  viewer.Process("(1,x)");
  EXPECT_TRUE(seenDuringLine.empty());
  EXPECT_TRUE(targets.calls.empty()) << "posted, never sent";
  loop.Advance(0);
  EXPECT_EQ(targets.calls,
            (std::vector<std::string>{"ChannelSelect", "Restore", "EnterChat", "UserListRefresh"}));
}

TEST_F(ViewerFixture, WithoutANotifyWindowThePostsDoNothing) {
  FakeEventLoop loop;
  TRecordingTargets targets;
  TCorvelWndProc window(loop, targets);
  viewer.PostRestore();
  viewer.PostUserListRefresh();
  viewer.PostEnterChat();
  viewer.PostChannelSelect();
  EXPECT_EQ(loop.PendingPosts(), 0u);
  loop.Advance(100);
  EXPECT_TRUE(targets.calls.empty());
}

TEST(CorvelWndProc, UnknownMessagesGetDefaultHandlingAndAClosedWindowDropsItsQueue) {
  FakeEventLoop loop;
  TRecordingTargets targets;
  EXPECT_FALSE(TCorvelWndProc(loop, targets).WndProc(kWmChannelSelect + 1, 0, 0));
  {
    TCorvelWndProc window(loop, targets);
    window.PostMessage(kWmRestore);
  }
  loop.Advance(0);
  EXPECT_TRUE(targets.calls.empty());
}

}  // namespace
}  // namespace corvel
